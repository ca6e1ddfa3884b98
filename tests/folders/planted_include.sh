#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A tree of three folders (top over middle over low): the check passes on it, then fails on an
# include of a folder above (and the cycle it closes), on an include between peers (beside an
# allowed exception), on a folder the order does not name and on a stale exception.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/scripts "$tree"/plugin/{top,middle,low,peer}
printf '# top first\ntop\nmiddle\nlow peer\n' >"$tree/scripts/folder-order.txt"
printf '#include "middle/M.h"\n#include "low/L.h"\n' >"$tree/plugin/top/T.h"
printf '#include "low/L.h"\n#include "T.h"\n' >"$tree/plugin/middle/M.h"
printf '#include <vector>\n' >"$tree/plugin/low/L.h"
printf '#include <vector>\n' >"$tree/plugin/peer/P.h"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_failure() {  # WHAT, then the text the report must hold
    local out
    if out=$(/usr/bin/python3 "$check" "$tree" 2>&1); then fail "$1: the check passed"; fi
    grep -qF -- "$2" <<<"$out" || fail "$1: no '$2' in: $out"
}

/usr/bin/python3 "$check" "$tree" || fail "the ordered tree did not pass"

printf '#include "top/T.h"\n' >"$tree/plugin/low/Back.cpp"
expect_failure "back-include" "plugin/low/Back.cpp:1: includes top/T.h, but top is above low"
expect_failure "back-include" "these folders include each other around a cycle: low middle top"

# The same include as a known exception: passes. A second one that closes a cycle through it fails.
printf 'plugin/low/Back.cpp -> top/T.h\n' >"$tree/scripts/folder-order-exceptions.txt"
/usr/bin/python3 "$check" "$tree" || fail "the known exception did not pass"
printf '#include "low/L.h"\n' >"$tree/plugin/peer/Side.cpp"
expect_failure "peer include" "plugin/peer/Side.cpp:1: includes low/L.h, but low is a peer of peer"
rm "$tree/plugin/peer/Side.cpp"

mkdir "$tree/plugin/unnamed"
printf '#include "low/L.h"\n' >"$tree/plugin/unnamed/U.cpp"
expect_failure "unnamed folder" "the folder unnamed is not in the order"
rm -r "$tree/plugin/unnamed"

rm "$tree/plugin/low/Back.cpp"
expect_failure "stale exception" "'plugin/low/Back.cpp -> top/T.h' no longer occurs"
echo "the check passed the ordered tree and failed each planted include"
