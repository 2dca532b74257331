#!/usr/bin/env bash
# typeglass-info on hostile files against DejaVu Sans, whole processes side by
# side: time (hyperfine) and peak memory (GNU time's maximum resident set
# size), for the text and for --json. The hostile files are the ones the
# tests build (tests/support/craftedfonts.cpp): 65,535 name records naming the
# same 64 KB; 18,149 name records whose long strings slide over each other;
# 65,535 directory records each naming the whole file, of 1 MiB and of 4 MB;
# a collection of 65,535 faces, each with a directory of its own, that are
# all the first of these; and one whose 65,535 faces all name one offset
# table, which holds no face and fails at once (hyperfine runs it with -i).
#
#     bench/info_crafted.sh [BUILD]
#
# BUILD defaults to build/bench (cmake -DTYPEGLASS_BENCH=ON, see README.md).
# RUNS (default 20) and WARMUP (default 3) set hyperfine's counts.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/bench}
info=$build/cli/typeglass-info
writer=$build/bench/write_crafted_fonts
runs=${RUNS:-20}
warmup=${WARMUP:-3}
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

fail() {
    echo "info_crafted.sh: $*" >&2
    exit 1
}

command -v hyperfine >/dev/null || fail "hyperfine is not installed (apt-get install hyperfine)"
[ -x /usr/bin/time ] || fail "GNU time is not installed (apt-get install time)"
[ -x "$info" ] && [ -x "$writer" ] || fail "$info or $writer is not built (cmake --build $build)"
[ -r "$dejavu" ] || fail "$dejavu is missing (apt-get install fonts-dejavu-core)"

work=$(mktemp -d "${TMPDIR:-/tmp}/typeglass-info-crafted-XXXXXX")
trap 'rm -rf -- "$work"' EXIT
"$writer" "$work"
cp -- "$dejavu" "$work/DejaVuSans.ttf"
files=("$work/DejaVuSans.ttf" "$work/names-sharing-one-string.ttf" "$work/names-sliding.ttf"
       "$work/tables-whole-file-1MiB.ttf" "$work/tables-whole-file-4MB.ttf" "$work/directories-sharing-one-font.ttc"
       "$work/faces-sharing-one-font.ttc")

echo "== hyperfine: $warmup warm-up runs, $runs runs each (the first command is the reference)"
for form in text json; do
    args=()
    for file in "${files[@]}"; do
        flag=""
        [ "$form" = json ] && flag="--json "
        args+=(-n "$(basename -- "${file%.tt[fc]}") $form" "$info $flag$file")
    done
    hyperfine -N -i --warmup "$warmup" --runs "$runs" --output=null "${args[@]}"
done

echo
echo "== file size, output size and peak memory (maximum resident set size)"
printf '%-30s %10s %10s %10s %12s %12s\n' file bytes text json "text RSS KB" "json RSS KB"
for file in "${files[@]}"; do
    size=$(stat -c %s -- "$file")
    text=$("$info" "$file" 2>/dev/null | wc -c)
    json=$("$info" --json "$file" 2>/dev/null | wc -c)
    # The program's own standard error (a collection's note) is not the figure.
    /usr/bin/time -f '%M' -o "$work/rss" "$info" "$file" >/dev/null 2>&1
    rss_text=$(cat -- "$work/rss")
    /usr/bin/time -f '%M' -o "$work/rss" "$info" --json "$file" >/dev/null 2>&1
    rss_json=$(cat -- "$work/rss")
    printf '%-30s %10s %10s %10s %12s %12s\n' "$(basename -- "$file")" "$size" "$text" "$json" "$rss_text" "$rss_json"
done
