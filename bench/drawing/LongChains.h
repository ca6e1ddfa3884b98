// SPDX-License-Identifier: MIT
#pragma once
// Long centre-distance chains for the drawing benchmarks: white discs of radius 7 on black,
// one in each square cell of a grid, and chains through their centres.
#include <cstddef>
#include <cstdint>

#include "document/DimensionModel.h"
#include "image/ImageBlock.h"

struct DiscGrid {
    int32_t columns = 16;
    int32_t rows = 8;
    int32_t cell = 32;  // pixels

    int32_t Width() const { return columns * cell; }
    int32_t Height() const { return rows * cell; }
    int32_t Count() const { return columns * rows; }
    // The centre of disc k, counted row by row from the top-left.
    PickedPoint Centre(int32_t k) const { return {(k % columns) * cell + cell / 2, (k / columns) * cell + cell / 2}; }
};

// `clicks` clicks on discs chosen at random (a fixed sequence), never the same twice in a
// row: the chain that a long session of clicking over the same few objects makes.
Chain RevisitingChain(const DiscGrid& grid, size_t clicks);

// Every disc once, row by row, the rows in alternating directions: no segment, circle or
// angle repeats.
Chain SerpentineChain(const DiscGrid& grid);

// The grid as a 24-bit bitmap block (malloc'd; free with std::free).
ImageBlock DiscGridBlock(const DiscGrid& grid);
