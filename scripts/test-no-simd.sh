#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The segmentation's plain fallbacks of its vector loops: a build with DIMEN_NO_SIMD, in
# build-nosimd/, of the segmentation tests alone (the comparison with the reference
# extraction among them), run there.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-nosimd"
generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIMEN_NO_SIMD=ON >/dev/null
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" --target segmentation_tests
"$build/bin/segmentation_tests" --gtest_brief=1
