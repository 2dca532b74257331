#!/usr/bin/env bash
# tools/run.sh on a virtual display, ended each way it can end: the window
# closed, kill (TERM), Ctrl+C (INT to its whole process group) and a closed
# terminal (HUP). Each time it ends with the status that says how, and leaves
# nothing of the display behind: no Xvfb, no window, no folder with the
# cookie, no record for tools/screenshot.sh, which then says so in its own
# words. The build and the window are stand-ins, so that only the script is
# tried: a copy of tools/ in a folder of the test's own.
#     check-run-clean-up.sh SOURCE-DIR
set -euo pipefail
source=$1
sandbox=$(mktemp -d)
running=""
cleanup() {
    if [[ -n "$running" ]]; then
        kill -TERM "$running" 2>/dev/null
        wait "$running" 2>/dev/null
    fi
    rm -rf "$sandbox"
}
trap cleanup EXIT
failed=0
fail() {
    echo "$case: $*"
    failed=1
}

top="$sandbox/top"
mkdir -p "$top/tools" "$top/build/release/app" "$sandbox/bin" "$sandbox/tmp"
cp "$source/tools/run.sh" "$source/tools/screenshot.sh" "$top/tools/"
printf '#!/bin/sh\nexit 0\n' >"$top/tools/install-packages.sh"
printf '#!/bin/sh\nexit 0\n' >"$sandbox/bin/cmake"
# The window: says it reached its display, then holds it until the test
# closes it or it is killed.
cat >"$top/build/release/app/typeglass" <<'EOF'
#!/bin/sh
xdpyinfo >/dev/null || exit 3
here=$(dirname "$0")
echo $$ >"$here/window"
while [ ! -e "$here/close" ]; do sleep 0.1; done
EOF
chmod +x "$top/tools/"*.sh "$sandbox/bin/cmake" "$top/build/release/app/typeglass"
export PATH="$sandbox/bin:$PATH" TMPDIR="$sandbox/tmp"
unset DISPLAY WAYLAND_DISPLAY
state="$top/build/virtual-display"
window_file="$top/build/release/app/window"
close_file="$top/build/release/app/close"
# Background jobs in a group of their own, which take INT as from a terminal.
set -m

# Waits up to ten seconds for `$1` to exist.
await() {
    local tries
    for ((tries = 0; tries < 100; ++tries)); do
        [[ -e "$1" ]] && return 0
        sleep 0.1
    done
    return 1
}

# Runs run.sh until it is up, ends it with `$2` (a signal to `$3`, the
# script or its group; "none" lets the window close), and checks what is left.
try() {
    case=$1
    local signal=$2 target=$3 expected=$4
    rm -f "$window_file" "$close_file"
    "$top/tools/run.sh" >"$sandbox/out" 2>&1 &
    running=$!
    if ! await "$window_file"; then
        fail "the window did not start: $(cat "$sandbox/out")"
        return
    fi
    local display xvfb work window
    display=$(sed -n 's/^DISPLAY=://p' "$state")
    work=$(dirname "$(sed -n 's/^XAUTHORITY=//p' "$state")")
    xvfb=$(tr -d ' \n' <"/tmp/.X$display-lock")
    window=$(cat "$window_file")
    shot=$("$top/tools/screenshot.sh" "$sandbox/shot.png" 2>&1) || fail "no picture of the live display: $shot"

    if [[ "$signal" == none ]]; then
        touch "$close_file"
    else
        if [[ "$target" == group ]]; then
            kill "-$signal" -- "-$running"
        else
            kill "-$signal" "$running"
        fi
    fi
    local status=0
    wait "$running" || status=$?
    running=""
    [[ $status -eq $expected ]] || fail "run.sh ended with $status, not $expected: $(cat "$sandbox/out")"
    ! kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ($xvfb) is still running"
    ! kill -0 "$window" 2>/dev/null || fail "the window ($window) is still running"
    [[ ! -e "$work" ]] || fail "its folder $work is left"
    [[ ! -e "$state" ]] || fail "build/virtual-display is left"
    shot=$("$top/tools/screenshot.sh" "$sandbox/shot.png" 2>&1) && fail "a picture of no display"
    [[ "$shot" == "No display to take a picture of: start ./tools/run.sh first." ]] || fail "screenshot.sh said: $shot"

    # A record run.sh could not clear (it was killed with KILL) names a
    # display that no longer answers.
    printf 'DISPLAY=:%s\nXAUTHORITY=%s\n' "$display" "$work/Xauthority" >"$state"
    shot=$("$top/tools/screenshot.sh" "$sandbox/shot.png" 2>&1) && fail "a picture of a display that is gone"
    [[ "$shot" == "The virtual display :$display that tools/run.sh started does not answer: no picture taken."* ]] ||
        fail "screenshot.sh said of a display that is gone: $shot"
    rm -f "$state"
}

try "the window closed" none script 0
try "kill" TERM script 143
try "Ctrl+C" INT group 130
try "a closed terminal" HUP script 129
exit $failed
