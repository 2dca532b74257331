#!/usr/bin/env bash
# Whole processes side by side: typeglass-thumbnailer against GNOME Fonts'
# thumbnailer (gnome-thumbnail-font, Debian's gnome-font-viewer) on the same
# font files at the same size, as a file manager runs them: time (hyperfine)
# and peak memory (GNU time's maximum resident set size).
#
#     bench/compare_thumbnailer.sh [TYPEGLASS-THUMBNAILER]
#
# TYPEGLASS-THUMBNAILER defaults to build/bench/thumbnailer/typeglass-thumbnailer.
# SIZE (default 256, the "large" thumbnail) sets the size asked; RUNS
# (default 30) and WARMUP (default 5) set hyperfine's counts.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
thumbnailer=${1:-$here/../build/bench/thumbnailer/typeglass-thumbnailer}
size=${SIZE:-256}
runs=${RUNS:-30}
warmup=${WARMUP:-5}
files=(
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf
    /usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf
    /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf
    /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
)

fail() {
    echo "compare_thumbnailer.sh: $*" >&2
    exit 1
}

command -v hyperfine >/dev/null || fail "hyperfine is not installed (apt-get install hyperfine)"
[ -x /usr/bin/time ] || fail "GNU time is not installed (apt-get install time)"
command -v gnome-thumbnail-font >/dev/null || fail "gnome-thumbnail-font is not installed (apt-get install gnome-font-viewer)"
[ -x "$thumbnailer" ] || fail "$thumbnailer is not built (cmake --build build/bench)"
for file in "${files[@]}"; do
    [ -r "$file" ] || fail "$file is missing (fonts-dejavu-core, fonts-cantarell, fonts-noto-core, fonts-noto-color-emoji, fonts-noto-cjk)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/typeglass-thumbnail-compare-XXXXXX")
trap 'rm -rf -- "$work"' EXIT

echo "== hyperfine: $warmup warm-up runs, $runs runs each, $size pixels (the first command is the reference)"
for file in "${files[@]}"; do
    name=$(basename -- "$file")
    hyperfine -N --warmup "$warmup" --runs "$runs" \
        -n "typeglass-thumbnailer $name" "$thumbnailer -s $size $file $work/typeglass.png" \
        -n "gnome-thumbnail-font $name" "gnome-thumbnail-font --size $size $file $work/gnome.png"
done

# The largest resident set of five runs, in KiB.
peak_of() {
    local most=0 kib
    for _ in 1 2 3 4 5; do
        kib=$(/usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1)
        (( kib > most )) && most=$kib
    done
    echo "$most"
}

echo
echo "== peak memory (maximum resident set size of five runs, KiB), $size pixels"
printf '%-32s %22s %22s\n' file typeglass-thumbnailer gnome-thumbnail-font
for file in "${files[@]}"; do
    ours=$(peak_of "$thumbnailer" -s "$size" "$file" "$work/typeglass.png")
    theirs=$(peak_of gnome-thumbnail-font --size "$size" "$file" "$work/gnome.png")
    printf '%-32s %22s %22s\n' "$(basename -- "$file")" "$ours" "$theirs"
done
