#!/usr/bin/env bash
# A program's manual page against the program itself: the same
# options as its --help, and the same version as its --version.
#     check-manpage.sh PROGRAM PAGE
set -euo pipefail
program=$1
page=$2
failed=0

# Long options named in a text, one a line, sorted; "--" alone is one too.
options_of() {
    grep -oE -- '(^|[^A-Za-z0-9-])--([a-z][a-z0-9-]*)?' | sed -E 's/^[^-]+//' | sort -u
}
in_help=$("$program" --help | options_of)
in_page=$(sed 's/\\-/-/g' "$page" | options_of)
if [[ "$in_help" != "$in_page" ]]; then
    echo "$page and $program --help name different options (< help, > page):"
    diff <(echo "$in_help") <(echo "$in_page") || true
    failed=1
fi

version=$("$program" --version | awk '{ print $NF }')
if ! head -n 1 "$page" | grep -qF " $version\""; then
    echo "$page is not of version $version: $(head -n 1 "$page")"
    failed=1
fi

exit $failed
