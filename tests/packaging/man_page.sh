#!/bin/sh
# SPDX-License-Identifier: MIT
# A generated man page must say all that the program's --help says, word for word and in the same order, and
# format without a single groff warning. A "Label:" of the help may become the page's heading LABEL, so words
# compare without regard to case and to a trailing colon.
#   man_page.sh PROGRAM PAGE(.1 or .1.gz)
set -u
program=$1
page=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/dimen-man.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

case $page in
    *.gz) gzip -dc "$page" >"$work/page.1" ;;
    *) cp "$page" "$work/page.1" ;;
esac

if ! command -v groff >/dev/null; then
    echo "groff is not installed" >&2
    exit 1
fi
# No hyphenation and no overstriking, so every word comes out whole and plain.
groff -man -Tascii -rHY=0 -P-cbou -ww "$work/page.1" >"$work/page.txt" 2>"$work/warnings" || exit 1
if [ -s "$work/warnings" ]; then
    echo "groff warns:" >&2
    cat "$work/warnings" >&2
    exit 1
fi

words() {
    tr -s ' \t' '\n\n' | sed '/^$/d; s/:$//' | tr '[:upper:]' '[:lower:]'
}
"$program" --help | sed '1s/^Usage: //' | words >"$work/help.words"
words <"$work/page.txt" >"$work/page.words"
[ -s "$work/help.words" ] || { echo "$program --help printed nothing" >&2; exit 1; }

# Every word of the help, in order, as a subsequence of the page's words; the first one missing is reported.
awk 'NR == FNR { want[++n] = $0; next }
     k < n && $0 == want[k + 1] { ++k }
     END {
         if (k < n) { printf "the man page lacks word %d of the help, \"%s\" (after \"%s\")\n", k + 1, want[k + 1], want[k]; exit 1 }
     }' "$work/help.words" "$work/page.words" >&2 || exit 1

grep -q '^NAME' "$work/page.txt" && grep -q '^SYNOPSIS' "$work/page.txt" && grep -q '^DESCRIPTION' "$work/page.txt" ||
    { echo "the man page lacks NAME, SYNOPSIS or DESCRIPTION" >&2; exit 1; }
echo "$page carries all $(wc -l <"$work/help.words") words of $program --help"
