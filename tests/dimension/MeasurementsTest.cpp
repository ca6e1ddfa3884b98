// SPDX-License-Identifier: MIT
#include "dimension/Measurements.h"

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include <clocale>
#include <string>

namespace {

// Table-driven checks of the measurement labels and of the angle geometry. The length and arc
// tables each feed one parameterized test, which passes a row's inputs to the measurement
// functions and compares the result with the row's expected values. Separate tests cover the
// numeric locale, the pixel distance and the rounding of angle labels. Resolutions are in pixels
// per metre and angles in degrees, and labels are compared character by character, so a change in
// decimals or unit text fails here.
struct LengthCase {
    double pixels;
    int32_t xPelsPerMeter;
    int32_t unitChoice;
    const char* label;
};
std::string LengthCaseName(const LengthCase& c)
{
    // Test names must be unique within the suite, so a new row needs its own combination of whole
    // pixels, resolution and unit. The cast drops any fraction, so 12.0 and 12.5 would collide.
    return NumberName(static_cast<long long>(c.pixels)) + "PixelsAt" + std::to_string(c.xPelsPerMeter) + "Unit" +
           NumberName(c.unitChoice);
}
void PrintTo(const LengthCase& c, std::ostream* os) { *os << LengthCaseName(c) << ": " << c.label; }
class LengthLabels : public testing::TestWithParam<LengthCase> {};

TEST_P(LengthLabels, ConvertWithTheResolutionAndAppendTheUnit)
{
    const LengthCase& c = GetParam();
    EXPECT_EQ(LengthLabel(c.pixels, c.xPelsPerMeter, c.unitChoice), c.label);
}

// 50 pixels at 10000 per metre are 0.005 m, hence 5.00mm, 0.50cm or 5000.00um. Choices outside 1
// to 3, here 0, 4 and -1, give micrometres once a resolution is known.
INSTANTIATE_TEST_SUITE_P(
    Cases, LengthLabels,
    testing::Values(LengthCase{12.0, 0, 0, "12.00px"}, LengthCase{12.0, 0, 1, "12.00px"},
                    LengthCase{12.0, 0, 9, "12.00px"},  // no resolution: pixels whatever the choice
                    LengthCase{50.0, 10000, 1, "5.00mm"}, LengthCase{50.0, 10000, 0, "5000.00um"},
                    LengthCase{50.0, 10000, 2, "0.50cm"}, LengthCase{300.0, 10000, 3, "0.03m"},
                    LengthCase{50.0, 10000, 4, "5000.00um"}, LengthCase{50.0, 10000, -1, "5000.00um"},
                    LengthCase{5.0, 3937, 0, "1270.00um"},  // 100 dpi: 5 px = 1.27 mm
                    LengthCase{0.0, 10000, 1, "0.00mm"}),
    [](const auto& info) { return LengthCaseName(info.param); });

TEST(LengthLabels, StayInTheCLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because a later setlocale call may overwrite the string that the query
    // returned.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    // German formatting would write 5,00mm. These checks are EXPECT, not ASSERT, so that a failure
    // still reaches the restore below; the locale is shared by the whole process.
    EXPECT_EQ(LengthLabel(50.0, 10000, 1), "5.00mm");
    EXPECT_EQ(AngleLabel(90.0), "90.000");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(PixelDistance, IsEuclidean)
{
    EXPECT_DOUBLE_EQ(PixelDistance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(PixelDistance(10, 7, 10, 7), 0.0);
    EXPECT_DOUBLE_EQ(PixelDistance(-2, 5, 10, 5), 12.0);
}

// B at (10, 10) on screen (y down); A and C around it.
struct ArcCase {
    const char* name;
    int32_t ax, ay, cx, cy;
    // The arc runs counter-clockwise from start through sweep degrees. RightThenUp starts at 360
    // and sweeps 90, ending at up.
    float start, sweep;
    const char* label;
};
void PrintTo(const ArcCase& row, std::ostream* os) { *os << row.name; }
class AngleArcs : public testing::TestWithParam<ArcCase> {};

TEST_P(AngleArcs, SpanTheSmallerAngleCounterClockwise)
{
    const ArcCase& c = GetParam();
    const AngleArc arc = ComputeAngleArc(c.ax, c.ay, 10, 10, c.cx, c.cy);
    EXPECT_NEAR(arc.start, c.start, 1e-4);
    EXPECT_NEAR(arc.sweep, c.sweep, 1e-4);
    EXPECT_EQ(AngleLabel(arc.value), c.label);
}

// Directions: right 360 (a point level with B counts as below it), up 90,
// left 180, down 270.
INSTANTIATE_TEST_SUITE_P(Cases, AngleArcs,
                         testing::Values(ArcCase{"StraightLeftToRight", 0, 10, 20, 10, 180, 180, "180.000"},
                                         ArcCase{"LeftThenUp", 0, 10, 10, 0, 90, 90, "90.000"},     // -180 <= diff < 0
                                         ArcCase{"UpThenLeft", 10, 0, 0, 10, 90, 90, "90.000"},     // 0 <= diff <= 180
                                         ArcCase{"RightThenUp", 20, 10, 10, 0, 360, 90, "90.000"},  // diff < -180
                                         ArcCase{"UpThenRight", 10, 0, 20, 10, 360, 90, "90.000"},  // diff > 180
                                         ArcCase{"RightThenDownRight", 20, 10, 20, 20, 315, 45, "45.000"},
                                         ArcCase{"UpRightThenUpLeft", 20, 0, 0, 0, 45, 90, "90.000"},
                                         ArcCase{"DownThenUpRight", 10, 20, 20, 0, 270, 135, "135.000"},
                                         ArcCase{"BackAlongTheSameLine", 0, 10, 5, 10, 180, 0, "0.000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AngleLabels, HaveThreeDecimals)
{
    EXPECT_EQ(AngleLabel(90.0), "90.000");
    // Rounds to the nearest thousandth: 89.99996 carries over into 90.000, while 12.3454 drops its
    // last digit.
    EXPECT_EQ(AngleLabel(89.99996), "90.000");
    EXPECT_EQ(AngleLabel(12.3454), "12.345");
}

}  // namespace
