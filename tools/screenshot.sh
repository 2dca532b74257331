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
    whose="The virtual display $DISPLAY that tools/run.sh started"
    gone="It has ended; ./tools/run.sh starts another (and replaces $state)."
elif [[ -n "${DISPLAY:-}" ]]; then
    whose="The display $DISPLAY"
    gone="Is its X server running, and is XAUTHORITY the one it uses?"
else
    echo "No display to take a picture of: start ./tools/run.sh first." >&2
    exit 1
fi
for tool in xdpyinfo import; do
    if ! command -v "$tool" >/dev/null; then
        echo "The picture needs $tool: $top/tools/install-packages.sh display" >&2
        exit 1
    fi
done
# A display that is gone would leave ImageMagick to say so in its own words.
if ! xdpyinfo >/dev/null 2>&1; then
    echo "$whose does not answer: no picture taken. $gone" >&2
    exit 1
fi
import -window root "png:$output"
echo "Wrote $output (display $DISPLAY)"
