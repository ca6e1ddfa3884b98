// SPDX-License-Identifier: MIT
#pragma once
// The two steps from inflated PNG rows to the block's rows: undoing each row's filter, and
// turning its samples into the block's layout (indices, 8-bit gray, or blue, green, red).
#include <cstddef>
#include <cstdint>

namespace imagelib {

// Undoes filter `type` (0 to 4) on the `n` bytes of `row` in place, `above` being the row
// before it as already unfiltered (zeros for the first); false for a type beyond 4.
// `pixelBytes` is the distance to the byte of the pixel on the left (1 below 8 bits).
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* above, size_t n, size_t pixelBytes);

// One unfiltered row of `width` pixels into a block row, as libpng's transforms give it:
// 1-bit rows as they are (bits beyond the last pixel clear), other palette depths one index a
// byte, gray of 2 and 4 bits expanded to 8, 16-bit samples scaled to 8, alpha dropped, colour
// as blue, green, red.
struct RowConverter {
    void (*convert)(const uint8_t* in, uint8_t* out, uint32_t width);
    uint32_t width;
    void operator()(const uint8_t* in, uint8_t* out) const { convert(in, out, width); }
};
RowConverter ConverterFor(int colourType, int depth, uint32_t width);

}  // namespace imagelib
