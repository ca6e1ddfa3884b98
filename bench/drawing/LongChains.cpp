// SPDX-License-Identifier: MIT
#include "LongChains.h"

#include "shared/DibHeader.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kRadius = 7;

// The one point fills both coordinate pairs of the element.
ChainElement ElementAt(PickedPoint c) { return {c.x, c.y, c.x, c.y}; }

}  // namespace

Chain RevisitingChain(const DiscGrid& grid, size_t clicks)
{
    Chain chain;
    chain.reserve(clicks);
    // A fixed seed makes each run draw the same sequence, so timings of separate runs cover the
    // same chain.
    uint32_t state = 12345;
    int32_t previous = -1;
    while (chain.size() < clicks) {
        state = state * 1664525u + 1013904223u;  // a linear congruential sequence
        // The low bits of such a sequence repeat quickly: with 128 discs, the unshifted remainder
        // would cycle after 128 steps. The shift takes the index from higher bits.
        const auto k = static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(grid.Count()));
        // A repeat is redrawn without growing the chain, so a chain of more than one click needs a
        // grid of at least two discs.
        if (k == previous) continue;
        previous = k;
        chain.push_back(ElementAt(grid.Centre(k)));
    }
    return chain;
}

Chain SerpentineChain(const DiscGrid& grid)
{
    Chain chain;
    chain.reserve(static_cast<size_t>(grid.Count()));
    for (int32_t r = 0; r < grid.rows; ++r)
        for (int32_t c = 0; c < grid.columns; ++c) {
            // Odd rows run backwards. With 16 columns, row 1 starts at column 15, disc 31, right
            // below disc 15 where row 0 ended.
            const int32_t column = r % 2 ? grid.columns - 1 - c : c;
            chain.push_back(ElementAt(grid.Centre(r * grid.columns + column)));
        }
    return chain;
}

ImageBlock DiscGridBlock(const DiscGrid& grid)
{
    DibHeader header;
    header.width = grid.Width();
    header.height = grid.Height();
    header.planes = 1;
    header.bitCount = 24;
    const int64_t stride = DibStride(24, header.width);
    ImageBlock block;
    block.length = DibHeader::kSize + static_cast<size_t>(stride) * static_cast<size_t>(header.height);
    // The zeroed memory is already the black background, so the loops below write only the white
    // pixels.
    block.data = static_cast<uint8_t*>(std::calloc(1, block.length));
    if (!block.data) return {};
    header.Write(block.data);
    for (int32_t y = 0; y < header.height; ++y) {
        uint8_t* row = block.data + DibHeader::kSize + stride * (header.height - 1 - y);  // bottom-up rows
        for (int32_t x = 0; x < header.width; ++x) {
            // Offsets from the cell's centre, the same point that Centre gives: in a cell of 32, x
            // = 16 gives 0, and the disc spans 9 to 23.
            const int32_t dx = x % grid.cell - grid.cell / 2;
            const int32_t dy = y % grid.cell - grid.cell / 2;
            if (dx * dx + dy * dy <= kRadius * kRadius) std::memset(row + 3 * x, 255, 3);
        }
    }
    return block;
}
