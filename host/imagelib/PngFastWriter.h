// SPDX-License-Identifier: MIT
#pragma once
// PNG at the fast level: rows filtered and deflated with ISA-L's fastest level in bands on
// several threads, the bands' streams joined into the one zlib stream of the image data.
#include <cstdint>
#include <string>
#include <vector>

#include "SourceDib.h"

namespace imagelib {

struct PngLayout {
    int colourType;            // PNG_COLOR_TYPE_RGB, _GRAY or _PALETTE
    int depth;                 // bits per sample
    std::vector<Rgb> palette;  // for palette images
};

// Writes the whole file (signature, header, palette, resolution, image data, end) into `out`.
// `threads` 0 takes one for each core the process may run on (at most 8).
bool WritePngFast(const SourceDib& dib, const PngLayout& layout, unsigned threads, std::vector<uint8_t>& out,
                  std::string& error);

}  // namespace imagelib
