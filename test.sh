#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything with the tests and runs them headless through CTest.
#   ./test.sh              the normal build, in build/
#   ./test.sh --sanitize   AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--sanitize" ]; then
  build="$here/build-asan"
  "$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DDIMEN_SANITIZE=ON -DDIMEN_BUILD_FUZZ=OFF
else
  build="$here/build"
  "$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)" --timeout 600
