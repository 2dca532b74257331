#!/usr/bin/env bash
# Builds Typeglass and starts it. Safe to run again: only what changed is
# rebuilt. Arguments are passed to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-packages.sh"
build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
# Until the window exists, the program is its console companion on the
# folders of the system's font folder.
if [[ $# -eq 0 ]]; then
    mapfile -t folders < <(find /usr/share/fonts -type d | sort)
    set -- "${folders[@]}"
fi
exec "$build/cli/typeglass-list" "$@"
