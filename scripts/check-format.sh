#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ source under plugin/, host/, cli/, tests/, bench/ or fuzz/ differs from what
# clang-format makes of it with the root's .clang-format; prints each such file.
#   scripts/check-format.sh          check every tracked source
#   scripts/check-format.sh --fix    format them in place instead
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${CLANG_FORMAT:-clang-format}
command -v "$formatter" >/dev/null || { echo "check-format: $formatter is not installed (apt-get install clang-format)" >&2; exit 1; }
mapfile -t files < <(git ls-files -- 'plugin/*.cpp' 'plugin/*.h' 'host/*.cpp' 'host/*.h' 'cli/*.cpp' 'cli/*.h' \
    'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${1:-}" = "--fix" ]; then
    "$formatter" -i "${files[@]}"
    exit 0
fi
bad=0
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if ! "$formatter" --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f (scripts/check-format.sh --fix)" >&2
        bad=1
    fi
done
exit $bad
