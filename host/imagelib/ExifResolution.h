// SPDX-License-Identifier: MIT
#pragma once
// The resolution that an EXIF block (a JPEG's APP1 segment, from "Exif\0\0" on) records.
#include <cstddef>
#include <cstdint>

namespace imagelib {

// XResolution and YResolution of the first image directory in their ResolutionUnit (inch when
// absent, centimetre, or none), as pixels per metre; false and both 0 when the block holds none.
bool ExifResolution(const uint8_t* data, size_t size, int32_t& xPelsPerMeter, int32_t& yPelsPerMeter);

}  // namespace imagelib
