// SPDX-License-Identifier: MIT
#pragma once
// How a 16-bit sample is shown through a display range: the host maps its images with it and
// the plug-in reads the value shown beside the sample; header-only, as the host links no core.
#include <cstdint>

// A 16-bit sample shown through the display range low … high as 0 … 255, rounded; below
// low 0, at or above high 255.
inline uint8_t DisplayedSample(uint32_t value, int32_t low, int32_t high)
{
    const int64_t v = value;
    if (v >= high) return 255;
    if (v <= low) return 0;
    const int64_t span = int64_t(high) - low;
    return uint8_t(((v - low) * 255 + span / 2) / span);
}
