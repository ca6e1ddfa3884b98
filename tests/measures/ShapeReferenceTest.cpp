// SPDX-License-Identifier: MIT
// The shape measures of random objects against plain computations over every
// pixel and every pixel corner: a gift-wrapped hull, all corner pairs, every
// hull edge against every corner, per-pixel moments, and the boundary's pixel
// edges linked into loops whose smoothed midpoints are measured point by point.
#include "MaskObjects.h"
#include "SameMeasures.h"

#include "measures/ObjectShapes.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>

namespace {

using Corner = std::pair<int64_t, int64_t>;  // x, y upwards (the stored row)

// Twice the signed area of triangle o, a, b: positive when b lies to the left of the line from o
// to a, 0 when the three are collinear. For (0, 0), (1, 0), (0, 1) it is 1. Integers keep the sign
// exact, which the hull and the width comparison below rely on.
int64_t CrossOf(Corner o, Corner a, Corner b)
{
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
}

double Angle180(double dx, double dy)
{
    // Folds a direction into [0, 180), so a line gets one angle whichever end it is taken from:
    // (−1, 0) gives 180 and then 0, (0, −1) gives −90 and then 90. The upper fold comes second
    // because a tiny negative angle plus 180 can round to exactly 180.
    double a = std::atan2(dy, dx) * 180 / M_PI;
    while (a < 0) a += 180;
    while (a >= 180) a -= 180;
    return a;
}

struct Reference {
    std::vector<Corner> hull;  // counter-clockwise
    double hullArea = 0;
    double feretMax = 0, feretMaxAngle = 0, feretMin = 0, feretMinAngle = 0;
    double l1 = 0, l2 = 0, orientation = 0;
    double boundary = 0;
};

// Gift wrapping: from the lowest-leftmost corner, always the corner with every other
// corner on its left, the farthest of collinear ones.
std::vector<Corner> GiftWrap(const std::vector<Corner>& points)
{
    // The leftmost of the lowest corners is a true hull vertex. The wrap ends only on meeting the
    // start again, so a start inside the shape or in the middle of an edge would not do.
    const Corner start = *std::min_element(points.begin(), points.end(), [](Corner a, Corner b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    std::vector<Corner> hull{start};
    Corner current = start;
    for (;;) {
        // Any corner but the current one serves as the first candidate. This needs at least two
        // points, which one pixel's four corners already provide.
        Corner next = points[0] == current ? points[1] : points[0];
        for (const Corner& p : points) {
            if (p == current) continue;
            const int64_t c = CrossOf(current, next, p);
            auto d2 = [&](Corner q) {
                return (q.first - current.first) * (q.first - current.first) +
                       (q.second - current.second) * (q.second - current.second);
            };
            // A negative cross product means p lies to the right of the candidate edge, so p
            // replaces the candidate. Taking the farthest of collinear corners keeps points in the
            // middle of an edge out of the hull.
            if (c < 0 || (c == 0 && d2(p) > d2(next))) next = p;
        }
        if (next == start) break;
        hull.push_back(next);
        current = next;
    }
    return hull;
}

// The boundary length: every pixel side without a neighbour of the object becomes
// an edge directed with the object on its left; at a corner where two edges leave,
// the one turning right is taken (it keeps two pixels that touch only there
// joined). Each loop's midpoints are averaged three at a time and the polygon
// through the means is measured.
double BoundaryReference(const std::set<Corner>& pixels)
{
    auto in = [&](int64_t x, int64_t y) { return pixels.count({x, y}) > 0; };
    std::multimap<Corner, Corner> leaving;  // start → end
    for (const Corner& p : pixels) {
        const int64_t x = p.first, y = p.second;
        if (!in(x, y - 1)) leaving.insert({{x, y}, {x + 1, y}});
        if (!in(x + 1, y)) leaving.insert({{x + 1, y}, {x + 1, y + 1}});
        if (!in(x, y + 1)) leaving.insert({{x + 1, y + 1}, {x, y + 1}});
        if (!in(x - 1, y)) leaving.insert({{x, y + 1}, {x, y}});
    }
    std::set<std::pair<Corner, Corner>> used;
    double total = 0;
    for (const auto& [from, to] : leaving) {
        if (used.count({from, to})) continue;
        std::vector<std::pair<double, double>> mids;
        Corner a = from, b = to;
        while (used.insert({a, b}).second) {
            mids.push_back({(a.first + b.first) / 2.0, (a.second + b.second) / 2.0});
            // Of the edges leaving b, the rightmost turn: the smallest cross product.
            const auto range = leaving.equal_range(b);
            Corner next = range.first->second;
            for (auto it = range.first; it != range.second; ++it)
                if (CrossOf(a, b, it->second) < CrossOf(a, b, next)) next = it->second;
            a = b;
            b = next;
        }
        const size_t n = mids.size();
        std::vector<std::pair<double, double>> means(n);
        for (size_t i = 0; i < n; ++i) {
            for (size_t k = 0; k < 3; ++k) {
                means[i].first += mids[(i + k) % n].first / 3;
                means[i].second += mids[(i + k) % n].second / 3;
            }
        }
        for (size_t i = 0; i < n; ++i)
            total += std::hypot(means[(i + 1) % n].first - means[i].first, means[(i + 1) % n].second - means[i].second);
    }
    return total;
}

Reference ComputeReference(const std::set<Corner>& pixels)
{
    Reference r;
    std::set<Corner> cornerSet;
    for (const Corner& p : pixels)
        for (int dx = 0; dx <= 1; ++dx)
            for (int dy = 0; dy <= 1; ++dy) cornerSet.insert({p.first + dx, p.second + dy});
    const std::vector<Corner> corners(cornerSet.begin(), cornerSet.end());
    r.hull = GiftWrap(corners);
    int64_t area2 = 0;
    for (size_t i = 0; i < r.hull.size(); ++i) {
        const Corner a = r.hull[i], b = r.hull[(i + 1) % r.hull.size()];
        area2 += a.first * b.second - b.first * a.second;
    }
    r.hullArea = area2 / 2.0;

    int64_t best = -1;
    for (const Corner& a : corners)
        for (const Corner& b : corners) {
            const int64_t dx = b.first - a.first, dy = b.second - a.second, d2 = dx * dx + dy * dy;
            if (d2 == 0) continue;
            const double angle = Angle180(double(dx), double(dy));
            if (d2 > best || (d2 == best && angle < r.feretMaxAngle)) {
                best = d2;
                r.feretMaxAngle = angle;
            }
        }
    r.feretMax = std::sqrt(double(best));

    // The narrowest width lies across a hull edge: height² / edge² compared exactly.
    int64_t bestH = -1, bestE2 = 1;
    for (size_t i = 0; i < r.hull.size(); ++i) {
        const Corner a = r.hull[i], b = r.hull[(i + 1) % r.hull.size()];
        int64_t h = 0;
        for (const Corner& p : corners) h = std::max(h, CrossOf(a, b, p));
        const int64_t ex = b.first - a.first, ey = b.second - a.second, e2 = ex * ex + ey * ey;
        const double angle = Angle180(double(-ey), double(ex));
        if (bestH < 0 || h * h * bestE2 < bestH * bestH * e2 ||
            (h * h * bestE2 == bestH * bestH * e2 && angle < r.feretMinAngle)) {
            bestH = h;
            bestE2 = e2;
            r.feretMinAngle = angle;
        }
    }
    r.feretMin = double(bestH) / std::sqrt(double(bestE2));

    double mx = 0, my = 0;
    for (const Corner& p : pixels) {
        mx += p.first + 0.5;
        my += p.second + 0.5;
    }
    const double n = double(pixels.size());
    mx /= n;
    my /= n;
    double sxx = 0, syy = 0, sxy = 0;
    for (const Corner& p : pixels) {
        const double dx = p.first + 0.5 - mx, dy = p.second + 0.5 - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    sxx /= n;
    syy /= n;
    sxy /= n;
    const double mean = (sxx + syy) / 2, spread = std::sqrt((sxx - syy) * (sxx - syy) / 4 + sxy * sxy);
    r.l1 = mean + spread;
    r.l2 = std::max(0.0, mean - spread);
    // The eigenvector of λ1.
    r.orientation = std::abs(sxy) > 1e-12 ? Angle180(sxy, r.l1 - sxx) : (sxx >= syy ? 0 : 90);

    r.boundary = BoundaryReference(pixels);
    return r;
}

// Random blobs: pixels sprinkled around a few seeds, then grown, so that objects
// have holes, corner contacts, spurs and pieces merged in every order.
MaskPicture RandomPicture(std::mt19937& rng, int32_t size)
{
    MaskPicture picture(size, size);
    std::uniform_int_distribution<int32_t> pos(0, size - 1);
    std::uniform_real_distribution<double> chance(0, 1);
    // One density between 0.25 and 0.65 for the whole picture; each pixel is then set
    // independently with that chance.
    const double fill = 0.25 + 0.4 * chance(rng);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            if (chance(rng) < fill) picture.Set(x, y);
    return picture;
}

// One object's runs in one stretch on one thread, or cut into stretches on several;
// the objects of a list measured together on the pool's threads.
struct ThreadCase {
    const char* name;
    size_t threads;
    size_t tasks;  // stretches of one object
};
void PrintTo(const ThreadCase& c, std::ostream* os) { *os << c.name; }

class ShapeReference : public testing::TestWithParam<ThreadCase> {};

TEST_P(ShapeReference, RandomObjectsMatchThePlainComputations)
{
    const PoolSize pool(GetParam().threads);
    std::mt19937 rng(20240611);
    ShapeScratch scratch;
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const int32_t size = 4 + round % 29;
        const MaskPicture picture = RandomPicture(rng, size);
        const ObjectList objects = picture.Objects();
        const std::vector<ShapeMeasures> together = MeasureShapes(objects, size, size);
        ASSERT_EQ(together.size(), objects.size());
        for (const CRally& o : objects) {
            std::set<Corner> pixels;
            for (const CLine& run : o.runs)
                for (int32_t x = run.firstX; x <= run.lastX; ++x) pixels.insert({x, run.row});
            const Reference ref = ComputeReference(pixels);
            const ShapeMeasures m = MeasureShape(o, size, size, scratch, GetParam().tasks);
            SCOPED_TRACE("round " + std::to_string(round) + ", object " + std::to_string(o.objectIndex));
            EXPECT_TRUE(SameMeasures(together[static_cast<size_t>(o.objectIndex)], m));

            // The hull corners themselves, shifted back from the box's lower left corner.
            std::vector<Corner> hull;
            for (const GridPoint& g : scratch.hull)
                hull.push_back({g.x + m.bboxX, g.y + (size - m.bboxY - m.bboxHeight)});
            ASSERT_EQ(hull.size(), ref.hull.size());
            const auto first = std::find(hull.begin(), hull.end(), ref.hull[0]);
            ASSERT_NE(first, hull.end());
            std::rotate(hull.begin(), first, hull.end());
            EXPECT_EQ(hull, ref.hull);

            EXPECT_NEAR(m.feretMax, ref.feretMax, 1e-12);
            EXPECT_NEAR(m.feretMaxAngle, ref.feretMaxAngle, 1e-9);
            EXPECT_NEAR(m.feretMin, ref.feretMin, 1e-12);
            EXPECT_NEAR(m.feretMinAngle, ref.feretMinAngle, 1e-9);
            EXPECT_NEAR(m.solidity, pixels.size() / ref.hullArea, 1e-12);
            EXPECT_NEAR(m.majorAxis, 4 * std::sqrt(ref.l1), 1e-7);
            EXPECT_NEAR(m.minorAxis, 4 * std::sqrt(ref.l2), 1e-6);
            if (ref.l1 - ref.l2 > 1e-9) { EXPECT_NEAR(m.orientation, ref.orientation, 1e-6); }
            const double p = ref.boundary;
            EXPECT_NEAR(m.circularity, std::min(1.0, 4 * M_PI * pixels.size() / (p * p)), 1e-12);
            ++compared;
        }
    }
    EXPECT_GT(compared, 3000);
}

// Thin objects across a large picture, whose box holds many more pixels than they
// do: a walk that heads up and to the right, with holes where it crosses itself.
TEST(ShapeReference, ThinObjectsInLargeBoxesMatchThePlainBoundary)
{
    std::mt19937 rng(20250103);
    constexpr int32_t kSize = 4000;
    const int steps[][2] = {{1, 0}, {1, 1}, {0, 1}, {1, -1}, {-1, 1}, {1, 1}};
    std::uniform_int_distribution<int> pick(0, 5);
    for (int walk = 0; walk < 3; ++walk) {
        MaskPicture picture(kSize, kSize);
        int32_t x = 2, y = kSize - 3;
        for (int i = 0; i < 7000; ++i) {
            picture.Set(x, y);
            const int* step = steps[pick(rng)];
            x = std::min(kSize - 3, std::max(2, x + step[0]));
            y = std::min(kSize - 3, std::max(2, y - step[1]));
        }
        const ObjectList objects = picture.Objects();
        ASSERT_EQ(objects.size(), 1u);
        std::set<Corner> pixels;
        for (const CLine& run : objects[0].runs)
            for (int32_t px = run.firstX; px <= run.lastX; ++px) pixels.insert({px, run.row});
        const double p = BoundaryReference(pixels);
        for (size_t tasks : {size_t{1}, size_t{4}}) {
            ShapeScratch scratch;
            const ShapeMeasures m = MeasureShape(objects[0], kSize, kSize, scratch, tasks);
            // More than the box kept whole holds: in tiles.
            ASSERT_GT(double(m.bboxWidth) * m.bboxHeight, std::max(double(1 << 22), 16.0 * pixels.size()));
            EXPECT_NEAR(m.circularity, std::min(1.0, 4 * M_PI * pixels.size() / (p * p)), 1e-12)
                << "walk " << walk << ", " << tasks << " tasks";
        }
    }
}

// With 64 stretches small objects have fewer runs than stretches; a single pixel has just one run.
INSTANTIATE_TEST_SUITE_P(Cases, ShapeReference,
                         testing::Values(ThreadCase{"OneThread", 1, 1}, ThreadCase{"EightThreadsThreeStretches", 8, 3},
                                         ThreadCase{"FourThreadsManyStretches", 4, 64}),
                         RowName());

}  // namespace
