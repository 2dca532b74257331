#!/usr/bin/env bash
# Writes a PNG of the whole screen: of the virtual display tools/run.sh opened
# when there was no display to show the window on, or else of $DISPLAY.
#     tools/screenshot.sh [FILE.png]        (default: typeglass-screen.png)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-typeglass-screen.png}
state="$top/build/virtual-display"
if [[ -f "$state" ]]; then
    DISPLAY=$(sed -n 's/^DISPLAY=//p' "$state")
    XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$state")
    export DISPLAY XAUTHORITY
elif [[ -z "${DISPLAY:-}" ]]; then
    echo "No display to take a picture of: start ./tools/run.sh first." >&2
    exit 1
fi
if ! command -v import >/dev/null; then
    echo "The picture is taken by ImageMagick's import: $top/tools/install-packages.sh display" >&2
    exit 1
fi
import -window root "png:$output"
echo "Wrote $output (display $DISPLAY)"
