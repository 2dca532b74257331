#!/usr/bin/env bash
# Whole processes side by side: typeglass-list against fc-scan over one folder
# holding every TrueType file under /usr/share/fonts/truetype (as symbolic
# links), start-up and installed lookups included; then the system calls
# typeglass-list makes per font file, start-up left out.
#
#     bench/compare_list.sh [TYPEGLASS-LIST]
#
# TYPEGLASS-LIST defaults to build/bench/cli/typeglass-list. RUNS (default 30)
# and WARMUP (default 5) set hyperfine's counts.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
list=${1:-$here/../build/bench/cli/typeglass-list}
runs=${RUNS:-30}
warmup=${WARMUP:-5}
fonts_root=/usr/share/fonts/truetype

fail() {
    echo "compare_list.sh: $*" >&2
    exit 1
}

for tool in hyperfine strace fc-scan; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (apt-get install $tool; fc-scan is in fontconfig)"
done
[ -x "$list" ] || fail "$list is not built (cmake --build build/bench)"

work=$(mktemp -d "${TMPDIR:-/tmp}/typeglass-compare-XXXXXX")
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/fonts" "$work/one" "$work/empty"

# One link per file; a name met twice is kept apart by its folder's name.
while IFS= read -r -d '' font; do
    name=$(basename -- "$font")
    [ -e "$work/fonts/$name" ] && name="$(basename -- "$(dirname -- "$font")")-$name"
    ln -s -- "$font" "$work/fonts/$name"
done < <(find "$fonts_root" \( -type f -o -type l \) -iname '*.ttf' -print0 | sort -z)
count=$(find "$work/fonts" -mindepth 1 -maxdepth 1 | wc -l)
(( count > 1 )) || fail "no TrueType files under $fonts_root"
ln -s -- "$(find "$work/fonts" -mindepth 1 -maxdepth 1 | sort | head -n 1)" "$work/one/"
echo "$count font files in $work/fonts"
(( count >= 300 )) || echo "warning: fewer than 300 font files; the comparison is weaker" >&2

listed=$("$list" "$work/fonts" | wc -l)
scanned=$(fc-scan --format '%{file}\n' "$work/fonts" | wc -l)
echo "lines: typeglass-list $listed, fc-scan $scanned"

echo
echo "== hyperfine: $warmup warm-up runs, $runs runs each"
hyperfine -N --warmup "$warmup" --runs "$runs" \
    -n typeglass-list "$list $work/fonts" \
    -n fc-scan "fc-scan --format '%{file}\t%{fullname}\n' $work/fonts"

# Calls of each kind: "NAME COUNT" lines from strace's summary.
calls_by_kind() {
    strace -f -c -o "$work/strace" "$list" "$1" >/dev/null
    awk '$1 ~ /^[0-9.]+$/ && NF >= 5 && $NF != "total" { print $NF, $4 }' "$work/strace" | sort
}

total_of() {
    awk '{ sum += $2 } END { print sum + 0 }' "$1"
}

calls_by_kind "$work/empty" >"$work/calls.empty"
calls_by_kind "$work/one" >"$work/calls.one"
calls_by_kind "$work/fonts" >"$work/calls.fonts"
empty=$(total_of "$work/calls.empty")
one=$(total_of "$work/calls.one")
all=$(total_of "$work/calls.fonts")

echo
echo "== system calls of typeglass-list (strace -f -c)"
echo "empty folder: $empty; one font: $one; $count fonts: $all"
# An empty folder never asks fontconfig anything, so its start-up lacks
# fontconfig's; the one-font folder has all of the start-up.
awk -v all="$all" -v empty="$empty" -v one="$one" -v n="$count" 'BEGIN {
    printf "per font file, beyond the one-font run: %.2f\n", (all - one) / (n - 1)
    printf "per font file, beyond the empty-folder run: %.2f (fontconfig start-up included)\n", (all - empty) / n
}'
echo "per font file by call, beyond the one-font run:"
join -a 1 -a 2 -e 0 -o 0,1.2,2.2 "$work/calls.one" "$work/calls.fonts" |
    awk -v n="$count" '$3 != $2 { printf "  %-12s %5.2f  (%+d)\n", $1, ($3 - $2) / (n - 1), $3 - $2 }'
