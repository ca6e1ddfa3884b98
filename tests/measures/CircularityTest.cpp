// SPDX-License-Identifier: MIT
// Circularity of digitised discs, ellipses, squares and a rectangle, turned and off
// the pixel grid, against the value of the continuous shape that was digitised: the
// boundary length estimate must come close to the true length of its outline.
#include "MaskObjects.h"

#include "measures/ShapeMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCentreOffset = 0.3;  // of the shape's centre from a pixel corner, along x and y

// Whether a point, relative to the shape's centre and in its own turned frame, lies in it.
using Inside = std::function<bool(double u, double v)>;

// The circularity of the pixels whose centres lie in the shape turned by `degrees`
// about its centre, which sits `kCentreOffset` off the middle corner of a picture
// whose edge is at least 4 pixels from the shape's `reach` from its centre.
double CircularityOf(const Inside& inside, double reach, double degrees)
{
    const int32_t half = static_cast<int32_t>(std::ceil(reach)) + 4;
    const int32_t size = 2 * half;
    const double centre = half + kCentreOffset, turn = degrees * kPi / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    MaskPicture picture(size, size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            if (inside(c * dx + s * dy, -s * dx + c * dy)) picture.Set(x, y);
        }
    const ObjectList objects = picture.Objects();
    EXPECT_EQ(objects.size(), 1u);
    ShapeScratch scratch;
    return objects.empty() ? 0 : MeasureShape(objects[0], size, size, scratch).circularity;
}

Inside Ellipse(double a, double b)
{
    return [a, b](double u, double v) { return (u / a) * (u / a) + (v / b) * (v / b) <= 1; };
}

Inside Rectangle(double width, double height)
{
    return [width, height](double u, double v) { return std::abs(u) <= width / 2 && std::abs(v) <= height / 2; };
}

// 4π area / P² of the continuous ellipse, P by Ramanujan's second approximation.
double EllipseCircularity(double a, double b)
{
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    const double perimeter = kPi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
    return 4 * kPi * (kPi * a * b) / (perimeter * perimeter);
}

TEST(Circularity, DiscsOfRadiusFiveToTwoHundredReadAtLeastNinetyFiveHundredths)
{
    // A disc turned about its own centre covers the same pixels: its turn is no case.
    for (double radius : {5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 12.0, 15.0, 20.0, 27.5, 30.0, 50.0, 75.0, 100.0, 150.0, 200.0})
        EXPECT_GE(CircularityOf(Ellipse(radius, radius), radius, 0), 0.95) << "radius " << radius;
}

struct ShapeCase {
    const char* name;
    Inside inside;
    double reach;  // the farthest its outline gets from the centre
    double degrees;
    double wanted;  // 4π area / P² of the continuous shape
};
void PrintTo(const ShapeCase& row, std::ostream* os) { *os << row.name; }

class ShapeCircularity : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeCircularity, WithinThreeHundredthsOfTheContinuousShape)
{
    const ShapeCase& c = GetParam();
    EXPECT_NEAR(CircularityOf(c.inside, c.reach, c.degrees), c.wanted, 0.03);
}

ShapeCase EllipseCase(const char* name, double a, double b, double degrees)
{
    return {name, Ellipse(a, b), a, degrees, EllipseCircularity(a, b)};
}

ShapeCase RectangleCase(const char* name, double width, double height, double degrees)
{
    return {name, Rectangle(width, height), std::hypot(width, height) / 2, degrees,
            4 * kPi * width * height / (4 * (width + height) * (width + height))};
}

// Ellipses by their semi-axes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeCircularity,
    testing::Values(EllipseCase("Ellipse60x30", 60, 30, 0), EllipseCase("Ellipse60x30Turned30", 60, 30, 30),
                    EllipseCase("Ellipse60x30Turned45", 60, 30, 45), EllipseCase("Ellipse80x20", 80, 20, 0),
                    EllipseCase("Ellipse80x20Turned30", 80, 20, 30), EllipseCase("Ellipse80x20Turned45", 80, 20, 45),
                    EllipseCase("Ellipse100x10", 100, 10, 0), EllipseCase("Ellipse100x10Turned30", 100, 10, 30),
                    EllipseCase("Ellipse100x10Turned45", 100, 10, 45), EllipseCase("Ellipse40x20", 40, 20, 0),
                    EllipseCase("Ellipse40x20Turned30", 40, 20, 30), EllipseCase("Ellipse40x20Turned45", 40, 20, 45),
                    RectangleCase("Square100", 100, 100, 0), RectangleCase("Square100Turned10", 100, 100, 10),
                    RectangleCase("Square100Turned30", 100, 100, 30), RectangleCase("Square100Turned45", 100, 100, 45),
                    RectangleCase("Rectangle100x25", 100, 25, 0), RectangleCase("Rectangle25x100", 25, 100, 0)),
    [](const auto& info) { return std::string(info.param.name); });

// The wanted values themselves, against the figures they are known by.
TEST(Circularity, ContinuousShapesHaveTheirKnownValues)
{
    EXPECT_NEAR(EllipseCircularity(50, 50), 1, 1e-12);
    EXPECT_NEAR(EllipseCircularity(60, 30), 0.841, 0.0005);
    EXPECT_NEAR(EllipseCircularity(80, 20), 0.536, 0.0005);
    EXPECT_NEAR(EllipseCircularity(100, 10), 0.239, 0.0005);
    EXPECT_NEAR(RectangleCase("", 100, 100, 0).wanted, kPi / 4, 1e-12);
    EXPECT_NEAR(RectangleCase("", 100, 25, 0).wanted, 0.503, 0.0005);
}

}  // namespace
