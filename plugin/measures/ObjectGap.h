// SPDX-License-Identifier: MIT
#pragma once
// The gap between two objects: the smallest Euclidean distance between the
// boundaries of their pixel squares (pixel (x, row) covers x … x + 1 and
// row … row + 1). Two objects one background pixel apart have gap 1; two
// 8-connected objects never touch, so between two objects it is positive.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/ObjectModel.h"

struct GapPixel {
    int32_t x = 0;
    int32_t row = 0;
};

// The squared gap between two pixel squares: whole, and exact.
inline int64_t SquaredPixelGap(GapPixel a, GapPixel b)
{
    const int64_t dx = a.x > b.x ? int64_t(a.x) - b.x : int64_t(b.x) - a.x;
    const int64_t dr = a.row > b.row ? int64_t(a.row) - b.row : int64_t(b.row) - a.row;
    const int64_t ex = dx > 0 ? dx - 1 : 0;
    const int64_t er = dr > 0 ? dr - 1 : 0;
    return ex * ex + er * er;
}

// The pixels of an object with one of their eight neighbours outside it (the
// only squares that can hold its point nearest to anything outside), kept in a
// tree of boxes for nearest searches.
class GapOutline {
public:
    GapOutline() = default;
    explicit GapOutline(const CRally& object);
    // The boundary of the pixels of runs given in any order (they may touch or overlap).
    explicit GapOutline(std::vector<RunRecord> runs);
    // The boundary of a set of pixels.
    explicit GapOutline(const std::vector<GapPixel>& pixels);

    bool Empty() const { return pixels_.empty(); }
    const std::vector<GapPixel>& Pixels() const { return pixels_; }  // in tree order

    struct Box {
        int32_t minX, maxX, minRow, maxRow;
    };
    struct Node {
        Box box;
        uint32_t begin, end;   // its pixels
        uint32_t left, right;  // children, 0 for a leaf (node 0 is the root)
    };
    const std::vector<Node>& Nodes() const { return nodes_; }

private:
    void Build(std::vector<GapPixel> boundary);
    uint32_t BuildNode(uint32_t begin, uint32_t end);

    std::vector<GapPixel> pixels_;
    std::vector<Node> nodes_;
};

struct ObjectGap {
    int64_t squared = -1;    // -1: an outline is empty
    GapPixel first, second;  // the two pixels whose squares are closest
    double Length() const;
};

// The gap between two outlines, searching both trees; pairs not closer than
// `bound` (squared) are not looked at, and then `squared` stays -1.
ObjectGap GapBetween(const GapOutline& a, const GapOutline& b, int64_t bound = INT64_MAX);

// The closest points of the two pixels' squares, in pixel-edge coordinates
// (x, row), as doubles: where the squares overlap on an axis, the middle of the
// overlap.
struct GapPoints {
    double firstX, firstRow, secondX, secondRow;
};
GapPoints ClosestPoints(GapPixel first, GapPixel second);
