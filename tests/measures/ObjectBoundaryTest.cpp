// SPDX-License-Identifier: MIT
// Boundaries along pixel corners: exact rings of small shapes, and on random pictures
// the rings hold exactly the object's pixels (even-odd at each pixel's centre), their
// areas add up to the object's and their lengths to its perimeter.
#include "measures/ObjectBoundary.h"

#include "segmentation/MaskPicture.h"
#include "segmentation/Segment.h"

#include <gtest/gtest.h>

#include <random>

namespace {

ObjectList Objects(const std::vector<std::string>& rows)
{
    TestImage image(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), 8);
    DrawPicture(image, rows);
    CNum set;
    set.params.grayMin = 180;
    set.params.grayMax = 255;
    set.params.areaMax = set.params.perimeterMax = 1 << 30;
    Segment(set, image.Descriptor());
    return set.objects;
}

using Rings = std::vector<CornerRing>;

struct BoundaryCase {
    const char* name;
    std::vector<std::string> picture;
    Rings rings;  // of the only object
};
void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name; }

class Boundary : public ::testing::TestWithParam<BoundaryCase> {};

std::string Text(const Rings& rings)
{
    std::string s;
    for (const CornerRing& r : rings) {
        s += "[";
        for (const PixelCorner& c : r) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
        s += "]";
    }
    return s;
}

// Even-odd crossings of a horizontal ray from (px, py) to the right.
bool Inside(const Rings& rings, double px, double py)
{
    bool in = false;
    for (const CornerRing& r : rings)
        for (size_t i = 0; i + 1 < r.size(); ++i) {
            const PixelCorner a = r[i], b = r[i + 1];
            if (a.x != b.x) continue;  // horizontal pieces never cross a ray at a half row
            if ((a.y < py) != (b.y < py) && a.x > px) in = !in;
        }
    return in;
}

}  // namespace

TEST_P(Boundary, RingsOfSmallShapes)
{
    const BoundaryCase& c = GetParam();
    const ObjectList objects = Objects(c.picture);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(Text(ObjectBoundaryRings(objects[0], static_cast<int32_t>(c.picture.size()))), Text(c.rings));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Boundary,
    ::testing::Values(
        BoundaryCase{"OnePixel", {"...", ".#.", "..."}, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}}},
        BoundaryCase{"Rectangle", {"....", ".##.", ".##.", ".##."}, {{{1, 1}, {3, 1}, {3, 4}, {1, 4}, {1, 1}}}},
        BoundaryCase{"LShape", {"#..", "#..", "##."}, {{{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 3}, {0, 3}, {0, 0}}}},
        // The 3 × 3 ring: the hole runs the other way round.
        BoundaryCase{"Ring",
                     {"###", "#.#", "###"},
                     {{{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}}},
        // Two pixels meeting at a corner: one ring through that corner twice.
        BoundaryCase{
            "Diagonal", {"#.", ".#"}, {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}, {0, 0}}}},
        // A hole that touches the outer boundary only at a corner stays a hole.
        BoundaryCase{"HoleAtACorner",
                     {"###.", "#.#.", "##.#", "...."},
                     {{{0, 0}, {3, 0}, {3, 2}, {4, 2}, {4, 3}, {3, 3}, {3, 2}, {2, 2}, {2, 3}, {0, 3}, {0, 0}},
                      {{1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}}}),
    [](const ::testing::TestParamInfo<BoundaryCase>& info) { return std::string(info.param.name); });

TEST(BoundaryRandom, RingsHoldExactlyTheObjectsPixels)
{
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const int w = 5 + static_cast<int>(random() % 30), h = 5 + static_cast<int>(random() % 30);
        const unsigned density = 30 + random() % 50;
        std::vector<std::string> picture(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
        for (std::string& row : picture)
            for (char& c : row) c = random() % 100 < density ? '#' : '.';
        const ObjectList objects = Objects(picture);
        for (size_t k = 0; k < objects.size(); ++k) {
            const CRally& o = objects[k];
            const Rings rings = ObjectBoundaryRings(o, h);
            ASSERT_FALSE(rings.empty());
            int64_t twiceArea = 0, length = 0;
            for (size_t r = 0; r < rings.size(); ++r) {
                const int64_t a = TwiceRingArea(rings[r]);
                EXPECT_EQ(a > 0, r == 0) << "ring " << r << " of object " << k;
                twiceArea += a;
                for (size_t i = 0; i + 1 < rings[r].size(); ++i)
                    length += std::abs(rings[r][i + 1].x - rings[r][i].x) + std::abs(rings[r][i + 1].y - rings[r][i].y);
            }
            EXPECT_EQ(twiceArea, 2 * int64_t(o.area));
            EXPECT_EQ(length, o.perimeter);
            std::vector<std::string> mine(picture.size(), std::string(static_cast<size_t>(w), '.'));
            for (const CLine& run : o.runs)
                for (int32_t x = run.firstX; x <= run.lastX; ++x) mine[static_cast<size_t>(h - 1 - run.row)][x] = '#';
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(Inside(rings, x + 0.5, y + 0.5), mine[y][x] == '#')
                        << "round " << round << " object " << k << " pixel " << x << "," << y;
        }
    }
}
