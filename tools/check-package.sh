#!/usr/bin/env bash
# Builds the Debian package of a release build tree and tries it: lintian
# finds nothing to report, its dependencies were found (dpkg-shlibdeps), its
# desktop entry and AppStream metadata are valid, and its programs, unpacked
# into a throw-away root, start: typeglass-list prints its version, typeglass
# opens its window on Qt's offscreen platform and is still running after a
# few seconds, and typeglass-thumbnailer draws a real font and writes nothing
# for a file cut short.
#     tools/check-package.sh BUILD-DIR
set -euo pipefail
build=$(cd "$1" && pwd)
"$(dirname "$0")/install-packages.sh" package
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package="$build/typeglass_${version}_$(dpkg --print-architecture).deb"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# Infos too, so that a hardening flag lost from the build is caught. CPack
# strips the programs with strip, which leaves the compiler's version note
# (.comment) that Debian's own tools also remove: a few bytes, no harm.
lintian --fail-on error,warning,info --suppress-tags binary-has-unneeded-section "$package"

depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libfontconfig1 libfreetype6 libraqm0 libqt6widgets6 libqt6printsupport6; do
    if ! grep -qE "(^|, )$library( |,|$)" <<<"$depends"; then
        echo "$package does not depend on $library: $depends" >&2
        exit 1
    fi
done

dpkg -x "$package" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
output=$(appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml) || { echo "$output" >&2; exit 1; }
"$root/usr/bin/typeglass-list" --version
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$root/usr/bin/typeglass" || status=$?
if [[ $status -ne 124 ]]; then
    echo "typeglass from the package ended at once, with status $status" >&2
    exit 1
fi
thumbnailer="$root/usr/bin/typeglass-thumbnailer"
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
"$thumbnailer" -s 128 "$dejavu" "$root/thumbnail.png"
# The width and height of a PNG are the first two fields of its header.
drawn=$(od -An -tu1 -j16 -N8 "$root/thumbnail.png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
if [[ "$drawn" != 128x128 ]]; then
    echo "typeglass-thumbnailer from the package drew $drawn, not 128x128" >&2
    exit 1
fi
head -c 4096 "$dejavu" >"$root/cut.ttf"
if "$thumbnailer" -s 128 "$root/cut.ttf" "$root/cut.png" 2>/dev/null || [[ -e "$root/cut.png" ]]; then
    echo "typeglass-thumbnailer from the package drew a file cut short" >&2
    exit 1
fi
echo "$(basename "$package"): depends on $depends; its programs start"
