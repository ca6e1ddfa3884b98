// SPDX-License-Identifier: MIT
#include "measures/ObjectGap.h"

#include <algorithm>
#include <cmath>

namespace {

// Finds the closest pair of pixels between two pixel sets by walking two trees of boxes together.
// Runs or single pixels are first grouped into sorted, joined rows and cut down to their boundary
// pixels; BuildNode then reorders those pixels in place into nested ranges, down to leaves of at
// most this many. GapBetween starts at both roots, and every closer pair found lowers the bound
// that prunes later box pairs. Distances stay squared integers until Length takes the root.
constexpr uint32_t kLeafSize = 8;

// Counts the whole pixels between two inclusive ranges: 2 … 4 and 7 … 9 give d = 3 and a gap of 2
// (pixels 5 and 6). Ranges that overlap or are adjacent give 0.
int64_t AxisGap(int64_t lowA, int64_t highA, int64_t lowB, int64_t highB)
{
    const int64_t d = std::max<int64_t>({0, lowA - highB, lowB - highA});
    return d > 0 ? d - 1 : 0;
}

// No pair of pixels from the two boxes is closer than this.
int64_t SquaredBoxGap(const GapOutline::Box& a, const GapOutline::Box& b)
{
    const int64_t ex = AxisGap(a.minX, a.maxX, b.minX, b.maxX);
    const int64_t er = AxisGap(a.minRow, a.maxRow, b.minRow, b.maxRow);
    return ex * ex + er * er;
}

struct Search {
    const GapOutline& a;
    const GapOutline& b;
    ObjectGap best;
    int64_t bound;

    void Visit(uint32_t na, uint32_t nb)
    {
        const GapOutline::Node& x = a.Nodes()[na];
        const GapOutline::Node& y = b.Nodes()[nb];
        // A box gap equal to the bound is dropped too, so among equally close pairs the first one
        // found stays.
        if (SquaredBoxGap(x.box, y.box) >= bound) return;
        // Node 0 is the root and so nobody's child, which leaves 0 free to mark a leaf.
        const bool leafX = x.left == 0, leafY = y.left == 0;
        if (leafX && leafY) {
            for (uint32_t i = x.begin; i < x.end; ++i)
                for (uint32_t j = y.begin; j < y.end; ++j) {
                    const int64_t s = SquaredPixelGap(a.Pixels()[i], b.Pixels()[j]);
                    if (s < bound) {
                        bound = s;
                        best = ObjectGap{s, a.Pixels()[i], b.Pixels()[j]};
                    }
                }
            return;
        }
        // Split the bigger node, nearer child first.
        if (leafY || (!leafX && x.end - x.begin >= y.end - y.begin)) {
            const uint32_t l = x.left, r = x.right;
            // The nearer child is likely to lower `bound` first, and then the visit to the other
            // one can end at its box test.
            if (SquaredBoxGap(a.Nodes()[l].box, y.box) <= SquaredBoxGap(a.Nodes()[r].box, y.box)) {
                Visit(l, nb);
                Visit(r, nb);
            } else {
                Visit(r, nb);
                Visit(l, nb);
            }
        } else {
            const uint32_t l = y.left, r = y.right;
            if (SquaredBoxGap(x.box, b.Nodes()[l].box) <= SquaredBoxGap(x.box, b.Nodes()[r].box)) {
                Visit(na, l);
                Visit(na, r);
            } else {
                Visit(na, r);
                Visit(na, l);
            }
        }
    }
};

// Pixels of `row` (sorted, disjoint runs [first, last]) whose eight neighbours are
// all inside: not in the first or last column of a run, and with the rows above and
// below covering x − 1 … x + 1.
using Runs = std::vector<std::pair<int32_t, int32_t>>;

// A pixel x is in the result just when x − 1 … x + 1 lies in one run: 3 … 7 becomes 4 … 6, and
// runs of one or two pixels vanish. This needs touching runs joined beforehand, as GroupRows does.
Runs Shrunk(const Runs& runs)
{
    Runs out;
    for (const auto& r : runs)
        if (r.second - r.first >= 2) out.emplace_back(r.first + 1, r.second - 1);
    return out;
}

// Walks both lists once, leaving behind whichever run ends first, since no later run of the other
// list can reach it. Both must be sorted and disjoint, and so is the result.
Runs Intersect(const Runs& a, const Runs& b)
{
    Runs out;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int32_t lo = std::max(a[i].first, b[j].first), hi = std::min(a[i].second, b[j].second);
        if (lo <= hi) out.emplace_back(lo, hi);
        if (a[i].second < b[j].second) ++i;
        else ++j;
    }
    return out;
}

// One row's runs, sorted and disjoint; the rows sorted.
struct RowRuns {
    int32_t row;
    Runs runs;
};

std::vector<GapPixel> BoundaryOfRows(const std::vector<RowRuns>& rows)
{
    std::vector<GapPixel> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are neighbours by number, not by place in the list. Where either neighbour is
        // missing, `inner` stays empty and the whole row is boundary.
        const bool above = i + 1 < rows.size() && rows[i + 1].row == rows[i].row + 1;
        const bool below = i > 0 && rows[i - 1].row == rows[i].row - 1;
        Runs inner;
        if (above && below)
            inner = Intersect(Intersect(Shrunk(rows[i].runs), Shrunk(rows[i + 1].runs)), Shrunk(rows[i - 1].runs));
        // `k` isn't reset from run to run: x only grows along the row, so inner stretches already
        // passed can't matter again.
        size_t k = 0;
        // Inner stretches are stepped over whole: a disc's work is its boundary, not its area.
        for (const auto& run : rows[i].runs)
            for (int32_t x = run.first; x <= run.second;) {
                while (k < inner.size() && inner[k].second < x) ++k;
                if (k < inner.size() && inner[k].first <= x) {
                    x = inner[k].second + 1;
                    continue;
                }
                // Boundary pixels go up to the next inner stretch or the run's end. With run 0 … 4
                // and inner 1 … 3, x = 0 is written, x jumps to 4, and 4 is written.
                const int32_t stop = k < inner.size() ? std::min(run.second, inner[k].first - 1) : run.second;
                for (; x <= stop; ++x) out.push_back(GapPixel{x, rows[i].row});
            }
    }
    return out;
}

// Runs given as (row, first, last) in any order, grouped into sorted rows of
// sorted runs, joined where they touch or overlap.
std::vector<RowRuns> GroupRows(std::vector<RunRecord> runs)
{
    std::sort(runs.begin(), runs.end(), [](const RunRecord& a, const RunRecord& b) {
        return a.row < b.row || (a.row == b.row && a.firstX < b.firstX);
    });
    std::vector<RowRuns> rows;
    for (const RunRecord& r : runs) {
        if (rows.empty() || rows.back().row != r.row) rows.push_back(RowRuns{r.row, {}});
        Runs& row = rows.back().runs;
        // The + 1 joins adjacent runs: 3 … 5 and 6 … 8 become 3 … 8, otherwise Shrunk would take 5
        // and 6 for edge columns. The maximum keeps the longer end when a run lies inside the one
        // before.
        if (!row.empty() && r.firstX <= row.back().second + 1) row.back().second = std::max(row.back().second, r.lastX);
        else row.emplace_back(r.firstX, r.lastX);
    }
    return rows;
}

}  // namespace

GapOutline::GapOutline(const CRally& object)
    : GapOutline(std::vector<RunRecord>(object.runs.records(), object.runs.records() + object.runs.size()))
{
}

GapOutline::GapOutline(std::vector<RunRecord> runs) { Build(BoundaryOfRows(GroupRows(std::move(runs)))); }

// Each pixel becomes a run of one; GroupRows joins neighbours and absorbs duplicates.
GapOutline::GapOutline(const std::vector<GapPixel>& pixels)
{
    std::vector<RunRecord> runs;
    runs.reserve(pixels.size());
    for (const GapPixel& p : pixels) runs.push_back(RunRecord{p.row, p.x, p.x});
    Build(BoundaryOfRows(GroupRows(std::move(runs))));
}

void GapOutline::Build(std::vector<GapPixel> boundary)
{
    pixels_ = std::move(boundary);
    nodes_.clear();
    if (pixels_.empty()) return;
    // An estimate, not a limit: halving can leave leaves of four or five pixels, and then the
    // vector grows.
    nodes_.reserve(2 * pixels_.size() / kLeafSize + 2);
    BuildNode(0, static_cast<uint32_t>(pixels_.size()));
}

// Needs begin < end. The node is stored before its children, so the root gets index 0 and children
// get larger ones. Children reorder pixels within their own halves, which keeps the parent's range
// and box valid.
uint32_t GapOutline::BuildNode(uint32_t begin, uint32_t end)
{
    const uint32_t index = static_cast<uint32_t>(nodes_.size());
    Box box{pixels_[begin].x, pixels_[begin].x, pixels_[begin].row, pixels_[begin].row};
    for (uint32_t i = begin + 1; i < end; ++i) {
        box.minX = std::min(box.minX, pixels_[i].x);
        box.maxX = std::max(box.maxX, pixels_[i].x);
        box.minRow = std::min(box.minRow, pixels_[i].row);
        box.maxRow = std::max(box.maxRow, pixels_[i].row);
    }
    nodes_.push_back(Node{box, begin, end, 0, 0});
    if (end - begin <= kLeafSize) return index;
    // Split across the box's longer side.
    const bool byX = int64_t(box.maxX) - box.minX >= int64_t(box.maxRow) - box.minRow;
    const uint32_t middle = begin + (end - begin) / 2;
    // Ties on the chosen axis are settled by the other, so pixels of one column can still be
    // divided. Halving by count keeps both sides filled: nine pixels become four and five.
    std::nth_element(pixels_.begin() + begin, pixels_.begin() + middle, pixels_.begin() + end,
                     [byX](const GapPixel& p, const GapPixel& q) {
                         return byX ? (p.x < q.x || (p.x == q.x && p.row < q.row))
                                    : (p.row < q.row || (p.row == q.row && p.x < q.x));
                     });
    const uint32_t left = BuildNode(begin, middle);
    const uint32_t right = BuildNode(middle, end);
    // Reached by index because the recursive calls may have moved the vector's storage.
    nodes_[index].left = left;
    nodes_[index].right = right;
    return index;
}

double ObjectGap::Length() const { return squared < 0 ? std::nan("") : std::sqrt(static_cast<double>(squared)); }

ObjectGap GapBetween(const GapOutline& a, const GapOutline& b, int64_t bound)
{
    if (a.Empty() || b.Empty()) return {};
    // `best` starts with squared −1 and keeps it if no pair comes below the caller's bound.
    Search search{a, b, {}, bound};
    search.Visit(0, 0);
    return search.best;
}

GapPoints ClosestPoints(GapPixel p, GapPixel q)
{
    // For a = 2 and b = 5 the facing edges are 3 and 5, 2 apart as in SquaredPixelGap; for a = b =
    // 4 both points lie at 4.5.
    const auto axis = [](int32_t a, int32_t b, double& onA, double& onB) {
        if (a < b) {
            onA = a + 1.0;
            onB = b;
        } else if (a > b) {
            onA = a;
            onB = b + 1.0;
        } else {
            onA = onB = a + 0.5;
        }
    };
    GapPoints g{};
    axis(p.x, q.x, g.firstX, g.secondX);
    axis(p.row, q.row, g.firstRow, g.secondRow);
    return g;
}
