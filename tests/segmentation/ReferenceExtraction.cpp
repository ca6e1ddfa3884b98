// SPDX-License-Identifier: MIT
#include "segmentation/ReferenceExtraction.h"

#include <algorithm>
#include <cstddef>

namespace {

// Finds the connected objects of a mask in which 255 is background, and measures them. The mask is
// cut into horizontal runs, and pieces grow upwards in row number from the first run not yet
// taken, merging with earlier objects they meet. The marks joined and objectPos on the shared run
// list say which runs are taken and by which object, so each merge must rewrite them along with
// the object list. Measuring, filtering, numbering and outlining follow in that order.
struct Interval {
    int32_t first, last;
};

struct RefObject {
    std::vector<size_t> runs;  // indices into the run list
    // Sum of the columns shared by touching runs in neighbouring rows; the perimeter is derived
    // from it.
    int64_t overlap = 0;
};

// The interval is widened by one column on either side, so runs meeting only at a corner touch:
// 5..6 against 3..4 passes because 5 <= 4 + 1.
bool Touch(const CLine& run, const Interval& f) { return run.firstX <= f.last + 1 && run.lastX >= f.first - 1; }

int32_t Shared(const CLine& run, const Interval& f)
{
    // Gives 0 for a corner contact: 5..6 against 3..4 is 4 - 5 + 1. It can't go below 0 as long as
    // Touch was true for the pair.
    return std::min(run.lastX, f.last) - std::max(run.firstX, f.first) + 1;
}

std::vector<CLine> CutRuns(const uint8_t* mask, int32_t width, int32_t height)
{
    std::vector<CLine> runs;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t x = 0; x < width;) {
            // Any value other than 255 counts as object. The runs come out sorted by row and then
            // x, which the growing loop relies on.
            if (mask[row * width + x] == 255) {
                ++x;
                continue;
            }
            CLine run;
            run.row = row;
            run.firstX = x;
            while (x < width && mask[row * width + x] != 255) run.pixels.push_back(PixelPos{row, x++});
            run.lastX = x - 1;
            // Outer sides of a strip one pixel high: three pixels give 2 * 2 + 4 = 8.
            run.runPerimeter = 2 * (run.lastX - run.firstX) + 4;
            runs.push_back(run);
        }
    }
    return runs;
}

}  // namespace

std::vector<ObjectParts> ReferenceExtraction(const uint8_t* mask, int32_t width, int32_t height,
                                             const SegmentationParams& limits, ReferenceStats* stats)
{
    std::vector<CLine> runs = CutRuns(mask, width, height);
    std::vector<RefObject> objects;

    for (;;) {
        size_t seed = 0;
        while (seed < runs.size() && runs[seed].joined != 0) ++seed;
        if (seed == runs.size()) break;

        // The index the piece will get if it stays on its own; a merge replaces it with the index
        // of the object it joins.
        int32_t position = static_cast<int32_t>(objects.size());
        bool merged = false;
        RefObject piece;
        size_t pieceRunsInObject = 0;  // after a merge: the piece's runs at the end of its object
        // Looks the object up anew on each call, so it stays right when position changes or an
        // erase shifts the list.
        auto owner = [&]() -> RefObject& { return merged ? objects[static_cast<size_t>(position)] : piece; };

        runs[seed].joined = 1;
        runs[seed].objectPos = position;
        piece.runs.push_back(seed);
        // The row the piece has reached; only runs in row c + 1 are tested against the frontier.
        int32_t c = runs[seed].row;
        std::vector<Interval> frontier{{runs[seed].firstX, runs[seed].lastX}}, next;

        // Runs before the seed are all taken already, so the scan can start behind it.
        for (size_t i = seed + 1; i < runs.size(); ++i) {
            CLine& run = runs[i];
            if (run.row == c + 1) {
                // No early exit: a run can touch several frontier runs. The first contact takes
                // it, and later ones only add their shared columns.
                for (const Interval& f : frontier) {
                    if (!Touch(run, f)) continue;
                    const int32_t k = Shared(run, f);
                    if (run.joined == 0) {
                        run.joined = 1;
                        run.objectPos = position;
                        owner().overlap += k;
                        owner().runs.push_back(i);
                        if (merged) ++pieceRunsInObject;
                        next.push_back({run.firstX, run.lastX});
                    } else if (run.objectPos == position) {
                        owner().overlap += k;
                    } else if (!merged) {
                        const int32_t into = run.objectPos;
                        RefObject& earlier = objects[static_cast<size_t>(into)];
                        earlier.overlap += k;
                        for (size_t r : piece.runs) {
                            // The met run is not put into next, because the earlier object has
                            // already grown on from it.
                            runs[r].objectPos = into;
                            earlier.runs.push_back(r);
                        }
                        earlier.overlap += piece.overlap;
                        // The piece's runs now form the tail of the earlier object's list. Their
                        // number is kept so that a second join can cut them off again.
                        pieceRunsInObject = piece.runs.size();
                        merged = true;
                        position = into;
                        if (stats) ++stats->merges;
                    } else {
                        // A second earlier object: both become one at the lower position, its runs
                        // the lower's, the higher's, then the growing piece's.
                        const int32_t other = run.objectPos;
                        // Added before the two overlaps are summed, so this contact is part of the
                        // total.
                        objects[static_cast<size_t>(other)].overlap += k;
                        const int32_t low = std::min(other, position), high = std::max(other, position);
                        RefObject& current = objects[static_cast<size_t>(position)];
                        const std::vector<size_t> pieceRuns(
                            current.runs.end() - static_cast<ptrdiff_t>(pieceRunsInObject), current.runs.end());
                        // The tail is cut first; otherwise the piece's runs would land between the
                        // two objects whenever the current one is the lower.
                        current.runs.resize(current.runs.size() - pieceRunsInObject);
                        RefObject joined;
                        joined.overlap =
                            objects[static_cast<size_t>(low)].overlap + objects[static_cast<size_t>(high)].overlap;
                        for (int32_t o : {low, high})
                            for (size_t r : objects[static_cast<size_t>(o)].runs) joined.runs.push_back(r);
                        joined.runs.insert(joined.runs.end(), pieceRuns.begin(), pieceRuns.end());
                        objects[static_cast<size_t>(low)] = joined;
                        objects.erase(objects.begin() + high);
                        // Erasing shifts the later objects down by one. With low 0 and high 1,
                        // runs marked 1 become 0 and runs marked 2 become 1.
                        for (CLine& r : runs) {
                            if (r.joined == 0) continue;
                            if (r.objectPos == high) r.objectPos = low;
                            else if (r.objectPos > high) --r.objectPos;
                        }
                        // The piece's runs are at the end again, so pieceRunsInObject still holds
                        // if a third object is met.
                        position = low;
                        if (stats) ++stats->twoObjectJoins;
                    }
                }
            }
            // With c = 4, row 5 is done once the next run lies in row 7 or beyond; the empty row 6
            // ends the piece.
            if (i + 1 == runs.size() || runs[i + 1].row > c + 2) break;
            // The next run opens row c + 2, so row c + 1 is complete and its newly taken runs
            // become the frontier.
            if (runs[i + 1].row == c + 2) {
                ++c;
                frontier = next;
                next.clear();
            }
        }
        if (!merged) objects.push_back(piece);
    }

    // Values.
    std::vector<ObjectParts> out;
    for (size_t k = 0; k < objects.size(); ++k) {
        ObjectParts rally;
        int64_t area = 0, runPerimeters = 0, rowSum = 0, xSum = 0;
        for (size_t r : objects[k].runs) {
            rally.runs.push_back(runs[r]);
            area += static_cast<int64_t>(runs[r].pixels.size());
            runPerimeters += runs[r].runPerimeter;
            for (const PixelPos& p : runs[r].pixels) {
                rowSum += p.row;
                xSum += p.x;
            }
        }
        rally.area = static_cast<int32_t>(area);
        // A shared side was counted in the perimeters of both runs, hence the factor 2. A 3 × 3
        // square gives 3 * 8 - 2 * 6 = 12.
        rally.perimeter = static_cast<int32_t>(runPerimeters - 2 * objects[k].overlap);
        rally.overlapCount = static_cast<int32_t>(objects[k].overlap);
        // An object holds at least its seed run, so area is never 0. The mean is a float and the
        // rounding is done in double; other types could move a centre by one.
        const float meanRow = static_cast<float>(rowSum) / static_cast<float>(area);
        const float meanX = static_cast<float>(xSum) / static_cast<float>(area);
        rally.centreRow = static_cast<int32_t>(static_cast<double>(meanRow) + 0.5);
        rally.centreX = static_cast<int32_t>(static_cast<double>(meanX) + 0.5);
        out.push_back(rally);
    }

    // Filter from the last object to the first, then number.
    for (size_t k = out.size(); k-- > 0;) {
        // Going backwards, an erase only shifts objects already checked. Values equal to a limit
        // are kept.
        const ObjectParts& o = out[k];
        if (o.area > limits.areaMax || o.area < limits.areaMin || o.perimeter > limits.perimeterMax ||
            o.perimeter < limits.perimeterMin)
            out.erase(out.begin() + static_cast<ptrdiff_t>(k));
    }
    // Only the object index is renumbered; objectPos in the runs keeps the position from before
    // the filter.
    for (size_t k = 0; k < out.size(); ++k) out[k].objectIndex = static_cast<int32_t>(k);

    // Outline.
    auto background = [&](int32_t row, int32_t x) { return mask[row * width + x] == 255; };
    // The test for the outer ring comes first, so the four neighbour reads stay inside the mask.
    // Pixels on the image edge never belong to the outline.
    for (ObjectParts& o : out)
        for (const CLine& run : o.runs)
            for (const PixelPos& p : run.pixels)
                if (p.row != 0 && p.row != height - 1 && p.x != 0 && p.x != width - 1 &&
                    (background(p.row, p.x + 1) || background(p.row, p.x - 1) || background(p.row + 1, p.x) ||
                     background(p.row - 1, p.x)))
                    o.outline.pixels.push_back(p);
    return out;
}
