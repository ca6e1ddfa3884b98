// SPDX-License-Identifier: MIT
#pragma once
// Whether the segmentation's loops use SSE2. Every such loop has a plain fallback
// beside it; building with DIMEN_NO_SIMD (the CMake option of that name) compiles
// the fallbacks instead, so that they are built and tested too.
#if defined(__SSE2__) && !defined(DIMEN_NO_SIMD)
#define DIMEN_SSE2 1
#include <emmintrin.h>
#else
#define DIMEN_SSE2 0
#endif
