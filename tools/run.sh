#!/usr/bin/env bash
# Builds Typeglass and starts it. Safe to run again: only what changed is
# rebuilt. With no display to show it on, it runs on a virtual one (Xvfb) and
# says where that is and how to look at it: tools/screenshot.sh, or a VNC
# viewer when x11vnc is installed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-packages.sh" program
build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build"
program="$build/app/typeglass"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$program" "$@"
fi

"$top/tools/install-packages.sh" display
# Where tools/screenshot.sh finds the virtual display while it is up.
state="$top/build/virtual-display"
work=""
server=""
viewer=""
window=""

# Stops a process started here and reaps it.
stop() {
    [[ -n "$1" ]] || return 0
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# Runs whole however the script ends: by itself, by Ctrl+C (INT), kill
# (TERM) or a closed terminal (HUP). Nothing in it may stop it half-way, so
# errexit is off, and a second signal waits until it is done.
finish() {
    local status=$1
    set +e
    trap '' INT TERM HUP
    trap - EXIT
    # The window first, and gone before its display goes.
    stop "$window"
    stop "$viewer"
    stop "$server"
    if [[ -n "$work" && -f "$state" ]] && grep -qxF "XAUTHORITY=$work/Xauthority" "$state"; then
        rm -f "$state"
    fi
    [[ -n "$work" ]] && rm -rf "$work"
    exit "$status"
}
trap 'finish $?' EXIT
trap 'finish 130' INT
trap 'finish 143' TERM
trap 'finish 129' HUP
work=$(mktemp -d "${TMPDIR:-/tmp}/typeglass-display.XXXXXX")

# The first free display from 99 up, with a cookie of its own so that only
# this user's programs reach it; no TCP.
start_server() {
    local number
    for ((number = 99; number < 200; ++number)); do
        [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
        rm -f "$work/Xauthority"
        (umask 077 && : >"$work/Xauthority")
        xauth -q -f "$work/Xauthority" add ":$number" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
        Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -auth "$work/Xauthority" 2>"$work/Xvfb.log" &
        server=$!
        local tries
        for ((tries = 0; tries < 100; ++tries)); do
            # Ours once its lock names it: another server may have taken the
            # number since it was found free.
            if [[ -S /tmp/.X11-unix/X$number && "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$number-lock")" == "$server" ]]; then
                display=":$number"
                return 0
            fi
            kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
        stop "$server" || true
        server=""
    done
    echo "Could not start a virtual display (Xvfb); its last words:" >&2
    cat "$work/Xvfb.log" >&2
    return 1
}

# A VNC server on localhost only, with a password of its own. Prints the port.
start_viewer() {
    local password
    password=$(od -An -N4 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s\n' "$password" >"$work/vncpassword"
    chmod 600 "$work/vncpassword"
    x11vnc -display "$display" -auth "$work/Xauthority" -localhost -forever -shared \
        -passwdfile "$work/vncpassword" >"$work/x11vnc.out" 2>"$work/x11vnc.log" &
    viewer=$!
    local tries port=""
    for ((tries = 0; tries < 100; ++tries)); do
        port=$(sed -n 's/^PORT=//p' "$work/x11vnc.out")
        [[ -n "$port" ]] && break
        kill -0 "$viewer" 2>/dev/null || return 1
        sleep 0.1
    done
    [[ -n "$port" ]] || return 1
    echo "    a VNC viewer on localhost:$port, password $password"
    echo "    (from another machine: ssh -L $port:localhost:$port THIS-MACHINE, then the same)"
}

start_server
printf 'DISPLAY=%s\nXAUTHORITY=%s\n' "$display" "$work/Xauthority" >"$state"
echo "There is no display here: Typeglass runs on the virtual display $display"
echo "(authority file $work/Xauthority). To see it:"
echo "    $top/tools/screenshot.sh shot.png    writes a picture of it"
if command -v x11vnc >/dev/null; then
    start_viewer || echo "    (x11vnc did not start: $(tail -n 1 "$work/x11vnc.log"))"
else
    echo "    (install x11vnc to watch and drive it live with a VNC viewer)"
fi
echo "It ends when the window is closed, or with Ctrl+C here."
# In the background, waited for: a TERM to this script then ends the window
# and the display at once, instead of after the window has closed.
DISPLAY="$display" XAUTHORITY="$work/Xauthority" "$program" "$@" &
window=$!
status=0
wait "$window" || status=$?
# Reaped: its number may be another process's now.
window=""
exit "$status"
