// SPDX-License-Identifier: MIT
#include "measures/ObjectHoles.h"

#include <algorithm>
#include <climits>
#include <cstddef>

// Counts an object's holes by painting its runs into a grid, flooding the background from outside,
// and then flooding whatever is left, one group at a time. The final marks give the area. The
// caller's grid is overwritten on each call that gets past the early return.
ObjectHoleCount CountHoles(const CRally& object, std::vector<uint8_t>& grid)
{
    ObjectHoleCount holes;
    const RunRecord* first = object.runs.records();
    const RunRecord* end = first + object.runs.size();
    int32_t minRow = INT32_MAX, maxRow = INT32_MIN, minX = INT32_MAX, maxX = INT32_MIN;
    for (const RunRecord* r = first; r != end; ++r) {
        minRow = std::min(minRow, r->row);
        maxRow = std::max(maxRow, r->row);
        minX = std::min(minX, r->firstX);
        maxX = std::max(maxX, r->lastX);
    }
    // A hole lies between two runs of one row: with one run a row there is none.
    if (first == end || object.runs.size() == static_cast<size_t>(maxRow - minRow + 1)) return holes;

    // The bounding box with a ring of background: 1 object, 0 not yet reached, 2 outside.
    const size_t w = static_cast<size_t>(maxX - minX) + 3, h = static_cast<size_t>(maxRow - minRow) + 3;
    grid.assign(w * h, 0);
    for (const RunRecord* r = first; r != end; ++r)
        std::fill_n(grid.begin() + static_cast<std::ptrdiff_t>((r->row - minRow + 1) * w + (r->firstX - minX + 1)),
                    r->lastX - r->firstX + 1, uint8_t{1});
    std::vector<size_t> stack;
    // Cells are marked when pushed, so none enters the stack twice. At the grid's border a missing
    // neighbour is replaced by the cell itself, which is already marked and so skipped.
    auto flood = [&](size_t start, uint8_t mark) {
        grid[start] = mark;
        stack.assign(1, start);
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            const size_t x = i % w;
            for (const size_t j :
                 {x > 0 ? i - 1 : i, x + 1 < w ? i + 1 : i, i >= w ? i - w : i, i + w < grid.size() ? i + w : i})
                if (grid[j] == 0) {
                    grid[j] = mark;
                    stack.push_back(j);
                }
        }
    };
    // Cell 0 lies in the background ring, which joins all the outside around the object.
    flood(0, 2);
    for (size_t i = 0; i < grid.size(); ++i) {
        // A 0 left here belongs to a hole not yet counted; the flood marks its whole group 3.
        if (grid[i] != 0) continue;
        ++holes.count;
        flood(i, 3);
    }
    holes.area = static_cast<int32_t>(std::count(grid.begin(), grid.end(), uint8_t{3}));
    return holes;
}
