// SPDX-License-Identifier: MIT
// Shape measures of objects whose values can be worked out by hand.
#include "MaskObjects.h"

#include "measures/ShapeMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace {

struct HandCase {
    const char* name;
    std::vector<ImagePixel> pixels;  // drawn from (10, 10) on
    int32_t bboxWidth, bboxHeight;
    double equivalentDiameter, majorAxis, minorAxis, orientation;
    double feretMax, feretMaxAngle, feretMin, feretMinAngle;
    double solidity, circularity;
};
void PrintTo(const HandCase& row, std::ostream* os) { *os << row.name; }

std::vector<ImagePixel> Shifted(std::vector<ImagePixel> pixels)
{
    for (ImagePixel& p : pixels) {
        p.x += 10;
        p.y += 10;
    }
    return pixels;
}

class HandMeasures : public testing::TestWithParam<HandCase> {};

TEST_P(HandMeasures, MatchTheWorkedOutValues)
{
    const HandCase& c = GetParam();
    MaskPicture picture(40, 40);
    picture.Set(Shifted(c.pixels));
    const ObjectList objects = picture.Objects();
    ASSERT_EQ(objects.size(), 1u);
    ShapeScratch scratch;
    const ShapeMeasures m = MeasureShape(objects[0], 40, 40, scratch);
    EXPECT_EQ(m.bboxX, 10);
    EXPECT_EQ(m.bboxY, 10);
    EXPECT_EQ(m.bboxWidth, c.bboxWidth);
    EXPECT_EQ(m.bboxHeight, c.bboxHeight);
    EXPECT_FALSE(m.touchesEdge);
    constexpr double kTol = 1e-4;
    EXPECT_NEAR(m.equivalentDiameter, c.equivalentDiameter, kTol);
    EXPECT_NEAR(m.majorAxis, c.majorAxis, kTol);
    EXPECT_NEAR(m.minorAxis, c.minorAxis, kTol);
    EXPECT_NEAR(m.orientation, c.orientation, kTol);
    EXPECT_NEAR(m.feretMax, c.feretMax, kTol);
    EXPECT_NEAR(m.feretMaxAngle, c.feretMaxAngle, kTol);
    EXPECT_NEAR(m.feretMin, c.feretMin, kTol);
    EXPECT_NEAR(m.feretMinAngle, c.feretMinAngle, kTol);
    EXPECT_NEAR(m.solidity, c.solidity, kTol);
    EXPECT_NEAR(m.circularity, c.circularity, kTol);
}

const double kAtan3Over5 = std::atan(0.6) * 180 / 3.14159265358979323846;  // 30.96°

struct Chords {
    int count;
    double dx, dy;
};
// The circularity of `area` pixels whose boundary has these chords between edge
// midpoints three edges apart: the boundary length is a third of their sum.
double CircularityOfChords(double area, std::initializer_list<Chords> chords)
{
    double sum = 0;
    for (const Chords& c : chords) sum += c.count * std::hypot(c.dx, c.dy);
    const double boundary = sum / 3;
    return std::min(1.0, 4 * M_PI * area / (boundary * boundary));
}

// Pictures with y downwards; angles with y upwards. Values worked out on paper:
// the hull corners, the widths across each hull edge, the pixel-centre covariance
// and the chords around the boundary (along a straight side 3 long, across a
// corner (0.5, 2.5), (1.5, 1.5), (2.5, 0.5)).
INSTANTIATE_TEST_SUITE_P(
    Cases, HandMeasures,
    testing::Values(
        // One pixel: both diagonals √2 (45° before 135°), width 1 both ways (0° first).
        HandCase{"Pixel", {{0, 0}}, 1, 1, std::sqrt(4 / M_PI), 0, 0, 0, std::sqrt(2.0), 45, 1, 0, 1, 1},
        // 5 × 3: diagonal √34, width 3 across the long sides; var x = (25 − 1) / 12.
        // Circularity just above 1.
        HandCase{"WideRectangle", RectOf(0, 0, 5, 3), 5, 3, std::sqrt(60 / M_PI), 4 * std::sqrt(2.0),
                 4 * std::sqrt(8.0 / 12), 0, std::sqrt(34.0), kAtan3Over5, 3, 90, 1,
                 CircularityOfChords(15, {{4, 0, 3}, {8, 0.5, 2.5}, {4, 1.5, 1.5}})},
        // The two short sides' chords cross both corners: (0, 2).
        HandCase{"TallRectangle", RectOf(0, 0, 2, 6), 2, 6, std::sqrt(48 / M_PI), 4 * std::sqrt(35.0 / 12),
                 4 * std::sqrt(3.0 / 12), 90, std::sqrt(40.0), 90 - std::atan(1.0 / 3) * 180 / M_PI, 2, 0, 1,
                 CircularityOfChords(12, {{6, 0, 3}, {4, 0.5, 2.5}, {4, 1.5, 1.5}, {2, 0, 2}})},
        // ┗ of 5 pixels: hull (0,0) (3,0) (3,1) (1,3) (0,3) of area 7; narrowest across
        // the slanted edge, 8 / √8; covariance [[0.64, −0.36], [−0.36, 0.64]].
        HandCase{"LShape",
                 {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}},
                 3,
                 3,
                 std::sqrt(20 / M_PI),
                 4,
                 4 * std::sqrt(0.28),
                 135,
                 std::sqrt(18.0),
                 135,
                 std::sqrt(8.0),
                 45,
                 5.0 / 7,
                 CircularityOfChords(5, {{4, 1, 1}, {4, 0.5, 2.5}, {2, 1, 2}, {2, 1.5, 1.5}})},
        // Four pixels up to the right: hull of area 7, width √2 across the line;
        // all three covariances 1.25. Its boundary passes each of the three corner
        // contacts twice: 16 edges.
        HandCase{"DiagonalLine",
                 {{0, 3}, {1, 2}, {2, 1}, {3, 0}},
                 4,
                 4,
                 std::sqrt(16 / M_PI),
                 4 * std::sqrt(2.5),
                 0,
                 45,
                 std::sqrt(32.0),
                 45,
                 std::sqrt(2.0),
                 135,
                 4.0 / 7,
                 CircularityOfChords(4, {{10, 1.5, 1.5}, {4, 0.5, 1.5}, {2, 0.5, 0.5}})},
        // 3 × 3 without its middle: moments equal both ways; the hole's four edges
        // have chords (0.5, 0.5).
        HandCase{"Ring",
                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
                 3,
                 3,
                 std::sqrt(32 / M_PI),
                 4 * std::sqrt(0.75),
                 4 * std::sqrt(0.75),
                 0,
                 std::sqrt(18.0),
                 45,
                 3,
                 0,
                 8.0 / 9,
                 CircularityOfChords(8, {{8, 0.5, 2.5}, {4, 1.5, 1.5}, {4, 0.5, 0.5}})},
        // Rows of 3, 5, 5, 5, 3: the octagon hull of area 23; its four long diagonals
        // √34, the one at 30.96° first; var x = 34 / 21 both ways. Circularity above 1.
        HandCase{"SmallDisc", DiscOf(2.5, 2.5, 2.6), 5, 5, std::sqrt(84 / M_PI), 4 * std::sqrt(34.0 / 21),
                 4 * std::sqrt(34.0 / 21), 0, std::sqrt(34.0), kAtan3Over5, 5, 0, 21.0 / 23,
                 CircularityOfChords(21, {{8, 0.5, 2.5}, {8, 1, 2}, {4, 1.5, 1.5}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeMeasures, RectangleFormulasHoldForManySizes)
{
    for (int32_t n = 1; n <= 9; ++n)
        for (int32_t m = 1; m <= n; ++m) {
            MaskPicture picture(14, 14);
            picture.Set(RectOf(2, 3, n, m));
            ShapeScratch scratch;
            const ShapeMeasures s = MeasureShape(picture.Objects().at(0), 14, 14, scratch);
            SCOPED_TRACE(std::to_string(n) + " x " + std::to_string(m));
            EXPECT_NEAR(s.feretMax, std::sqrt(double(n * n + m * m)), 1e-12);
            EXPECT_NEAR(s.feretMin, m, 1e-12);
            EXPECT_NEAR(s.majorAxis, 4 * std::sqrt((n * n - 1) / 12.0), 1e-9);
            EXPECT_NEAR(s.minorAxis, 4 * std::sqrt((m * m - 1) / 12.0), 1e-9);
            EXPECT_DOUBLE_EQ(s.solidity, 1);
            // Sides of 3 and more: no chord crosses two corners.
            if (m >= 3) {
                const double corner = 2 * std::hypot(0.5, 2.5) + std::hypot(1.5, 1.5);
                const double boundary = (3 * (2 * (n + m) - 12) + 4 * corner) / 3;
                EXPECT_NEAR(s.circularity, std::min(1.0, 4 * M_PI * n * m / (boundary * boundary)), 1e-12);
            }
        }
}

// The outermost ring of the image, and only it, makes an object touch the edge.
TEST(ShapeMeasures, TouchesEdgeOnlyOnTheOuterRing)
{
    struct Case {
        ImagePixel at;
        bool touches;
    };
    for (const Case& c : {Case{{0, 5}, true}, Case{{11, 5}, true}, Case{{5, 0}, true}, Case{{5, 9}, true},
                          Case{{1, 1}, false}, Case{{10, 8}, false}}) {
        MaskPicture picture(12, 10);
        picture.Set(c.at.x, c.at.y);
        ShapeScratch scratch;
        const ShapeMeasures s = MeasureShape(picture.Objects().at(0), 12, 10, scratch);
        EXPECT_EQ(s.touchesEdge, c.touches) << c.at.x << "," << c.at.y;
        EXPECT_EQ(s.bboxX, c.at.x);
        EXPECT_EQ(s.bboxY, c.at.y);
    }
}

// Merged pieces give an object whose runs are out of row order; the measures don't
// depend on that order. The U opens downwards, so its second leg is a later piece.
TEST(ShapeMeasures, ObjectOfMergedPiecesMeasuresAsItsPixels)
{
    MaskPicture picture(20, 20);
    picture.Set(RectOf(3, 3, 7, 2));
    picture.Set(RectOf(3, 5, 2, 6));
    picture.Set(RectOf(8, 5, 2, 6));
    const ObjectList objects = picture.Objects();
    ASSERT_EQ(objects.size(), 1u);
    ShapeScratch scratch;
    const ShapeMeasures s = MeasureShape(objects[0], 20, 20, scratch);
    EXPECT_EQ(s.bboxWidth, 7);
    EXPECT_EQ(s.bboxHeight, 8);
    EXPECT_NEAR(s.feretMax, std::sqrt(49.0 + 64.0), 1e-12);
    EXPECT_NEAR(s.feretMin, 7, 1e-12);
    EXPECT_NEAR(s.solidity, 38.0 / 56, 1e-12);
}

TEST(ShapeMeasures, ObjectWithoutRunsHasNoMeasures)
{
    ShapeScratch scratch;
    const ShapeMeasures s = MeasureShape(CRally{}, 10, 10, scratch);
    EXPECT_EQ(s.bboxWidth, 0);
    EXPECT_EQ(s.feretMax, 0);
    EXPECT_EQ(s.circularity, 0);
}

}  // namespace
