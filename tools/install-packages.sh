#!/usr/bin/env bash
# Installs the missing Debian packages of the groups named on the command line
# (program, display, tests; see tools/debian-packages.txt), as root or through
# sudo. Does nothing when all are there. Waits for another package manager
# (unattended upgrades on a freshly booted machine) to finish first.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list="$here/debian-packages.txt"
[[ $# -gt 0 ]] || { echo "usage: $0 GROUP..." >&2; exit 2; }

# How long to wait for the package manager's lock, in seconds.
lock_wait=900

# The packages of the groups asked for, in the order the list names them,
# each once though two groups need it.
packages_of() {
    awk -v groups=" $* " '
        { sub(/#.*/, "") }
        /^[[:space:]]*\[[a-z]+\][[:space:]]*$/ { gsub(/[][[:space:]]/, ""); group = $0; known[group] = 1; next }
        NF && index(groups, " " group " ") && !seen[$1]++ { print $1 }
        END {
            count = split(groups, asked, " ")
            for (i = 1; i <= count; ++i)
                if (!(asked[i] in known)) { print "no such group: " asked[i] > "/dev/stderr"; exit 2 }
        }' "$list"
}

wanted_text=$(packages_of "$@")
mapfile -t wanted <<<"$wanted_text"
missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "There is no sudo here; as root (su -), run:" >&2
        echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
        echo "then run this command again." >&2
        exit 1
    fi
    as_root=(sudo)
fi
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o "DPkg::Lock::Timeout=$lock_wait")

# apt-get update does not wait for the package lists' lock as install waits
# for dpkg's, so it is tried again while another package manager holds it.
update_lists() {
    local waited=0 output
    until output=$("${apt_get[@]}" update 2>&1); do
        if ! grep -q "Could not get lock" <<<"$output" || ((waited >= lock_wait)); then
            echo "$output" >&2
            return 1
        fi
        ((waited == 0)) && echo "Waiting for another package manager to finish..."
        sleep 5
        ((waited += 5))
    done
}

echo "Installing: ${missing[*]}"
update_lists
"${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
