#!/usr/bin/env bash
# Installs a build tree into a throw-away root and checks what a desktop and a
# distribution look for: the programs, with no RUNPATH; their manual pages;
# the desktop entry and the AppStream metadata, each valid and named after the
# AppStream ID, each with its German words; the icon at every hicolor size;
# the window program's translations; the copyright and the changelog; the
# thumbnailer entry and the program it runs.
#     check-installation.sh BUILD-DIR VERSION APPSTREAM-ID PROGRAM...
set -euo pipefail
build=$1
version=$2
id=$3
shift 3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/usr"
failed=0
fail() {
    echo "$*"
    failed=1
}

for program in "$@"; do
    [[ -x "$usr/bin/$program" ]] || fail "bin/$program is not installed"
    page="$usr/share/man/man1/$program.1.gz"
    if [[ -f "$page" ]]; then
        warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
        [[ -z "$warnings" ]] || fail "groff warns about man1/$program.1.gz: $warnings"
    else
        fail "its manual page man1/$program.1.gz is not installed"
    fi
    if [[ -x "$usr/bin/$program" ]] && readelf -d "$usr/bin/$program" | grep -qE 'R(UN)?PATH'; then
        fail "bin/$program has a search path for libraries: $(readelf -d "$usr/bin/$program" | grep -E 'R(UN)?PATH')"
    fi
done

for size in 16 22 24 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x$size/apps/typeglass.png"
    if [[ ! -f "$icon" ]]; then
        fail "no ${size}x$size icon"
        continue
    fi
    # The width and height of a PNG are the first two fields of its header.
    shown=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [[ "$shown" == "${size}x$size" ]] || fail "the ${size}x$size icon is $shown"
done
[[ -f "$usr/share/icons/hicolor/scalable/apps/typeglass.svg" ]] || fail "no scalable icon"

desktop="$usr/share/applications/$id.desktop"
if [[ -f "$desktop" ]]; then
    output=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $output"
    [[ -z "$output" ]] || fail "desktop-file-validate: $output"
    for key in 'Name[de]' 'GenericName[de]' 'Comment[de]'; do
        grep -qF "$key=" "$desktop" || fail "the desktop entry has no $key"
    done
else
    fail "no desktop entry applications/$id.desktop: $(ls "$usr/share/applications" 2>&1)"
fi

thumbnailer="$usr/share/thumbnailers/typeglass.thumbnailer"
if [[ -f "$thumbnailer" ]]; then
    tryexec=$(sed -n 's/^TryExec=//p' "$thumbnailer")
    [[ -n "$tryexec" && -x "$usr/bin/$tryexec" ]] || fail "the thumbnailer entry's TryExec=$tryexec is not in bin/"
    grep -qE "^Exec=$tryexec -s %s %i %o$" "$thumbnailer" || fail "the thumbnailer entry does not run $tryexec -s %s %i %o"
else
    fail "no thumbnailer entry in share/thumbnailers"
fi

metainfo="$usr/share/metainfo/$id.metainfo.xml"
if [[ -f "$metainfo" ]]; then
    output=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "$output"
    # AppStream 1.0 names the developer in <developer>, which older validators
    # (Debian 12's is 0.16) do not know yet; they read <developer_name>.
    output=$(grep -vE '^I: [^ ]+ unknown-tag developer$' <<<"$output" || true)
    # Its status counts errors and warnings only; infos and pedantic hints too.
    ! grep -qE '^[EWIP]: ' <<<"$output" || fail "appstreamcli validate --pedantic: $output"
    grep -qF "<id>$id</id>" "$metainfo" || fail "the AppStream metadata's ID is not $id"
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the AppStream metadata does not launch $id.desktop"
    grep -qF '<summary xml:lang="de">' "$metainfo" || fail "the AppStream metadata has no German summary"
    newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
    [[ "$newest" == "$version" ]] || fail "the newest release in the AppStream metadata is $newest, not $version"
else
    fail "no AppStream metadata metainfo/$id.metainfo.xml: $(ls "$usr/share/metainfo" 2>&1)"
fi

for language in en de; do
    [[ -s "$usr/share/typeglass/translations/typeglass_$language.qm" ]] ||
        fail "no translation typeglass/translations/typeglass_$language.qm"
done

doc="$usr/share/doc/typeglass"
[[ -f "$doc/copyright" ]] || fail "no doc/typeglass/copyright"
if [[ -f "$doc/changelog.gz" ]]; then
    newest=$(zcat "$doc/changelog.gz" | head -n 1)
    [[ "$newest" == "typeglass ($version) "* ]] || fail "the changelog's newest entry is not $version: $newest"
else
    fail "no doc/typeglass/changelog.gz"
fi
exit $failed
