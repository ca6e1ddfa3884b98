// SPDX-License-Identifier: MIT
// Circularity of digital discs, squares and a long rectangle: the boundary length
// estimate must come close to the true length of the shape that was digitised.
#include "MaskObjects.h"

#include "measures/ShapeMeasures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Draws a shape into an otherwise empty square mask, segments it with the real extraction and
// returns the circularity of the object found. The tests feed it discs, which must reach 0.95, and
// squares and a rectangle, which must land within 0.02 of 4π·area/perimeter² for the ideal shape.
// It returns a value, so the object count is checked with EXPECT, and an empty list gives 0
// instead of being indexed.
double CircularityOf(const std::vector<ImagePixel>& pixels, int32_t size)
{
    MaskPicture picture(size, size);
    picture.Set(pixels);
    const ObjectList objects = picture.Objects();
    EXPECT_EQ(objects.size(), 1u);
    ShapeScratch scratch;
    return objects.empty() ? 0 : MeasureShape(objects[0], size, size, scratch).circularity;
}

struct DiscCase {
    const char* name;
    double radius, dx, dy;  // centre offset from a pixel corner
};
void PrintTo(const DiscCase& row, std::ostream* os) { *os << row.name; }

class DiscCircularity : public testing::TestWithParam<DiscCase> {};

TEST_P(DiscCircularity, AtLeastNinetyFiveHundredths)
{
    const DiscCase& c = GetParam();
    // The 8 spare pixels keep a shifted disc inside the mask, whose Set doesn't check bounds:
    // radius 23.4 gives size 54 and centre 27, so the disc ends near 51.
    const int32_t size = static_cast<int32_t>(2 * c.radius) + 8;
    // Whole-number division puts the centre on a pixel corner, the origin of dx and dy: 163 gives
    // 81.
    const double centre = size / 2;
    EXPECT_GE(CircularityOf(DiscOf(centre + c.dx, centre + c.dy, c.radius), size), 0.95);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiscCircularity,
                         testing::Values(DiscCase{"R20OnGrid", 20, 0, 0}, DiscCase{"R20PixelCentre", 20, 0.5, 0.5},
                                         DiscCase{"R23Off", 23.4, 0.3, 0.7}, DiscCase{"R37Off", 37, 0.25, 0.1},
                                         DiscCase{"R50OnGrid", 50, 0, 0}, DiscCase{"R77Off", 77.7, 0.6, 0.2},
                                         DiscCase{"R100PixelCentre", 100, 0.5, 0.5},
                                         DiscCase{"R150Off", 150, 0.13, 0.71}, DiscCase{"R200OnGrid", 200, 0, 0},
                                         DiscCase{"R200Off", 200, 0.4, 0.9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Circularity, SquaresNearAQuarterPi)
{
    for (int32_t side : {100, 137, 200}) {
        const double c = CircularityOf(RectOf(3, 3, side, side), side + 6);
        EXPECT_NEAR(c, 0.785, 0.02) << side;
    }
}

TEST(Circularity, HundredByTwentyFiveRectangle)
{
    // 4π·2500/250² is 0.503; lying and standing must agree.
    EXPECT_NEAR(CircularityOf(RectOf(3, 3, 100, 25), 106), 0.503, 0.02);
    EXPECT_NEAR(CircularityOf(RectOf(3, 3, 25, 100), 106), 0.503, 0.02);
}

}  // namespace
