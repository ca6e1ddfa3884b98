// SPDX-License-Identifier: MIT
// The hull search against the described exhaustive search, on random shapes
// chosen to hit the hard cases: touching hulls, shared lines with many points,
// slopes whose double-precision test misjudges points exactly on the line,
// vertical tangents, objects inside holes, shuffled outline orders.
#include <gtest/gtest.h>

#include "dimension/HullTangentSearch.h"
#include "dimension/ObjectFixtures.h"
#include "dimension/ReferenceTangents.h"
#include "dimension/TangentSearch.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace {

using Points = std::vector<PixelPos>;
using Rng = std::mt19937;

// Generates random pairs of outlines, family by family, and requires the production search to
// return the same records in the same order as the exhaustive reference. MakePair draws the
// shapes, the test may shuffle their points, and both searches then run on one object set in both
// directions. The hull search is also called directly to check that it accepts or declines as
// expected for the family. All randomness comes from one seeded generator per test, so adding,
// removing or reordering a draw changes every case after it.
int32_t Uniform(Rng& rng, int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }

Points Translate(Points points, int32_t row, int32_t x)
{
    for (PixelPos& p : points) {
        p.row += row;
        p.x += x;
    }
    return points;
}

// A union of a few small discs and rectangles around the origin.
Points Blob(Rng& rng)
{
    // Parts may overlap, and the set merges common cells, because MakeObject expects each pixel
    // once.
    std::set<std::pair<int32_t, int32_t>> cells;
    const int parts = Uniform(rng, 1, 4);
    for (int k = 0; k < parts; ++k) {
        const int32_t r0 = Uniform(rng, -5, 5);
        const int32_t x0 = Uniform(rng, -5, 5);
        const Points part = Uniform(rng, 0, 1) ? DiscPixels(r0, x0, Uniform(rng, 0, 5))
                                               : RectPixels(r0, x0, Uniform(rng, 1, 8), Uniform(rng, 1, 8));
        for (const PixelPos& p : part) cells.insert({p.row, p.x});
    }
    Points pixels;
    for (const auto& [row, x] : cells) pixels.push_back({row, x});
    return pixels;
}

// The outline of a shape's pixels as the object model builds it.
Points OutlineOf(const Points& pixels)
{
    // Blobs reach below zero around the origin. The shift by 5000 puts them well inside the image,
    // where no boundary pixel is lost to the outermost ring. It is the same for every shape, so
    // relative positions survive.
    return MakeObject(Translate(pixels, 5000, 5000), ImageSize{20000, 20000}).outline.pixels.ToVector();
}

// Lattice points on a line of a small rational slope, with a few points on
// one side of it: long runs of points exactly on shared lines.
Points LatticeSet(Rng& rng, int32_t dr, int32_t dx, int32_t row0, int32_t x0)
{
    Points points;
    const int n = Uniform(rng, 1, 6);
    // With dr 1 and dx 3 the points are (0, 0), (1, 3), (2, 6) from the start point, all exactly
    // on one line although the slope 1/3 has no exact double.
    for (int k = 0; k < n; ++k) points.push_back({row0 + k * dr, x0 + k * dx});
    const int side = Uniform(rng, 0, 1) ? 1 : -1;
    const int extra = Uniform(rng, 0, 4);
    for (int k = 0; k < extra; ++k) {
        const int32_t t = Uniform(rng, 0, n);
        points.push_back({row0 + t * dr + side * Uniform(rng, 1, 6), x0 + t * dx + Uniform(rng, -3, 3)});
    }
    return points;
}

// A few random points in a tiny box: duplicates, collinear triples, single points.
Points Scatter(Rng& rng)
{
    Points points;
    const int n = Uniform(rng, 1, 7);
    for (int k = 0; k < n; ++k) points.push_back({Uniform(rng, 0, 5), Uniform(rng, 0, 5)});
    return points;
}

// Keeps the order of b and drops every point also in a, because the hull search is expected to
// decline outlines that share a point. The result can be empty, which the test loop skips.
Points RemoveShared(Points b, const Points& a)
{
    b.erase(std::remove_if(b.begin(), b.end(), [&](PixelPos p) { return std::find(a.begin(), a.end(), p) != a.end(); }),
            b.end());
    return b;
}

// The numeric value of a family enters its seed, so reordering the list changes the random cases.
enum class Family { Blobs, RingAndInside, AlignedRects, Lattice, Scatter, Far, Huge, Shared };

const char* FamilyName(Family f)
{
    switch (f) {
    case Family::Blobs: return "Blobs";
    case Family::RingAndInside: return "RingAndInside";
    case Family::AlignedRects: return "AlignedRects";
    case Family::Lattice: return "Lattice";
    case Family::Scatter: return "Scatter";
    case Family::Far: return "Far";
    case Family::Huge: return "Huge";
    case Family::Shared: return "Shared";
    }
    return "";
}
void PrintTo(Family f, std::ostream* os) { *os << FamilyName(f); }

std::pair<Points, Points> MakePair(Family family, Rng& rng)
{
    switch (family) {
    case Family::Blobs: {
        const Points a = OutlineOf(Blob(rng));
        // The offset is applied before the outline is built, so it only has to keep the shape
        // inside the enlarged image.
        const Points b = OutlineOf(Translate(Blob(rng), Uniform(rng, -14, 14), Uniform(rng, -14, 14)));
        return {a, RemoveShared(b, a)};
    }
    case Family::RingAndInside: {
        const int32_t outer = Uniform(rng, 4, 9);
        // The inner radius stays at least 2 below the outer one, so the ring never vanishes.
        const Points ring = OutlineOf(RingPixels(0, 0, Uniform(rng, 1, outer - 2), outer));
        // The blob sits near the hole but may reach into the ring, so its outline points that
        // coincide with the ring's are removed.
        const Points inside = OutlineOf(Translate(Blob(rng), Uniform(rng, -3, 3), Uniform(rng, -3, 3)));
        return {ring, RemoveShared(inside, ring)};
    }
    case Family::AlignedRects: {
        // Edges on common rows or columns, often a common leftmost column.
        const int32_t h = Uniform(rng, 1, 7);
        const Points a = OutlineOf(RectPixels(0, 0, h, Uniform(rng, 1, 7)));
        // One draw in three forces the offset to 0, so a common bottom row or leftmost column
        // comes up far more often than by chance.
        const int32_t row = Uniform(rng, 0, 2) == 0 ? 0 : Uniform(rng, -10, 12);
        const int32_t x = Uniform(rng, 0, 2) == 0 ? 0 : Uniform(rng, -10, 12);
        // Half of the time both heights are equal; together with row 0 this aligns the top edges
        // as well.
        const Points b = OutlineOf(RectPixels(row, x, Uniform(rng, 0, 1) ? h : Uniform(rng, 1, 7), Uniform(rng, 1, 7)));
        return {a, RemoveShared(b, a)};
    }
    case Family::Lattice: {
        const int32_t dr = Uniform(rng, -4, 4);
        const int32_t dx = Uniform(rng, 1, 60);
        const int32_t row0 = Uniform(rng, 0, 3) == 0 ? 0 : Uniform(rng, -2000, 2000000);
        // Large start columns and rows add rounding to the line test, which is where points
        // exactly on a line can be misjudged.
        const int32_t x0 = Uniform(rng, -2000, 2000000);
        const Points a = LatticeSet(rng, dr, dx, row0, x0);
        // The first set uses at most steps 0 to 5 on the line, so a shift of 7 or more keeps the
        // two collinear stretches apart.
        const int32_t shift = Uniform(rng, 7, 12);
        // On the same line further along, or on a crossing line through it.
        const Points b = Uniform(rng, 0, 1)
                             ? LatticeSet(rng, dr, dx, row0 + shift * dr, x0 + shift * dx)
                             : LatticeSet(rng, -dr + Uniform(rng, -1, 1), dx, row0 + 2 * dr, x0 + 2 * dx);
        return {a, RemoveShared(b, a)};
    }
    case Family::Scatter: {
        const Points a = Scatter(rng);
        return {a, RemoveShared(Translate(Scatter(rng), Uniform(rng, -6, 6), Uniform(rng, -6, 6)), a)};
    }
    case Family::Far: {
        const Points a = OutlineOf(Blob(rng));
        return {a, RemoveShared(OutlineOf(Translate(Blob(rng), Uniform(rng, -400, 400), Uniform(rng, -400, 400))), a)};
    }
    case Family::Huge: {
        // Beyond the range where the hull search's reasoning holds.
        const int32_t row = Uniform(rng, 1 << 24, 2000000000);
        const int32_t x = Uniform(rng, -2000000000, 2000000000);
        const Points a = Translate(Scatter(rng), row, x);
        // The first box spans columns x to x + 5 and the second x + 7 to x + 12, so they share no
        // point and the refusal stems from the size of the coordinates.
        return {a, RemoveShared(Translate(Scatter(rng), row + Uniform(rng, -6, 6), x + 7), a)};
    }
    case Family::Shared: {
        const Points a = Scatter(rng);
        Points b = Translate(Scatter(rng), Uniform(rng, -3, 3), Uniform(rng, -3, 3));
        // Copies one point of a into b, which guarantees a common point. RemoveShared is
        // deliberately absent here, and the shuffle moves the copy away from the end.
        b.push_back(a[static_cast<size_t>(Uniform(rng, 0, static_cast<int32_t>(a.size()) - 1))]);
        std::shuffle(b.begin(), b.end(), rng);
        return {a, b};
    }
    }
    return {};
}

// For the two excluded families the hull search must decline, while AddTangents must still match
// the reference.
bool HullSearchApplies(Family family) { return family != Family::Huge && family != Family::Shared; }

class TangentSearchAgainstReference : public testing::TestWithParam<Family> {};

TEST_P(TangentSearchAgainstReference, GivesTheSameRecordsInTheSameOrder)
{
    const Family family = GetParam();
    // Each family gets its own default seed. The environment variable replaces it entirely, so a
    // seed from a failure message can be replayed, ideally with only that family selected.
    uint32_t seed = 20240611u + static_cast<uint32_t>(family) * 7919u;
    if (const char* s = std::getenv("DIMEN_TANGENT_SEED")) seed = static_cast<uint32_t>(std::strtoul(s, nullptr, 10));
    Rng rng(seed);
    int withRecords = 0;
    int withFour = 0;
    const int cases = family == Family::Far ? 150 : 600;
    for (int c = 0; c < cases; ++c) {
        auto [a, b] = MakePair(family, rng);
        // Ties between collinear points are settled by index and records follow outline order, so
        // one outline in three is shuffled to test orders the object model would not produce.
        if (Uniform(rng, 0, 2) == 0) std::shuffle(a.begin(), a.end(), rng);
        if (Uniform(rng, 0, 2) == 0) std::shuffle(b.begin(), b.end(), rng);
        if (a.empty() || b.empty()) continue;
        // All four centre values differ, so records that swap row with column or first with second
        // cannot match by accident.
        const CNum set = MakeObjectSet({OutlineOnly(a, 3, 4), OutlineOnly(b, 5, 6)});
        // The tie rules treat the two outlines differently, so the swapped pair is a case of its
        // own and not a mirror image of the first.
        for (const auto& [i, j] : {std::pair{0, 1}, std::pair{1, 0}}) {
            std::vector<TangentRecord> expected;
            std::vector<TangentRecord> actual;
            const bool expectedResult = ReferenceTangents(set, i, j, expected);
            ASSERT_EQ(AddTangents(set, i, j, actual), expectedResult) << "seed " << seed << " case " << c;
            ASSERT_EQ(actual, expected) << "seed " << seed << " case " << c << " pair " << i << "," << j;
            withRecords += expectedResult ? 1 : 0;
            withFour += expected.size() == 4 ? 1 : 0;

            std::vector<TouchPair> found;
            const bool applied = HullTangentSearch(set.objects[size_t(i)].outline.pixels.ToVector(),
                                                   set.objects[size_t(j)].outline.pixels.ToVector(), found);
            // Only the decision to apply is checked here; the touch pairs it finds are not
            // compared.
            EXPECT_EQ(applied, HullSearchApplies(family)) << "seed " << seed << " case " << c;
        }
    }
    // The family must exercise the search, not only its refusals.
    if (family != Family::RingAndInside) { EXPECT_GT(withRecords, 0); }
    // Separate shapes, such as two discs apart, have two outer and two inner tangents. At least
    // one such pair must occur, or the limit of four records would go untested. Rings with
    // something inside are exempt from the check above, since an enclosed shape may have no common
    // tangent.
    if (family == Family::Blobs || family == Family::Far) { EXPECT_GT(withFour, 0); }
}

INSTANTIATE_TEST_SUITE_P(Families, TangentSearchAgainstReference,
                         testing::Values(Family::Blobs, Family::RingAndInside, Family::AlignedRects, Family::Lattice,
                                         Family::Scatter, Family::Far, Family::Huge, Family::Shared),
                         [](const auto& info) { return std::string(FamilyName(info.param)); });

}  // namespace
