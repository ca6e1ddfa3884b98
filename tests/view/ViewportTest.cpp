// SPDX-License-Identifier: MIT
#include "view/Viewport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "view/ZoomSampling.h"

namespace {

// Checks the arithmetic of Viewport: how image size, client size, zoom ratio and scroll position
// give the image's rectangle, the pixel at a window position and the next position to scroll to.
// The cases are tables; Make turns a Setup into a Viewport, and a test per table compares the
// answers. Three kinds of coordinates meet here: image pixels, scaled view positions, and client
// positions, which are view positions less the scroll. Methods that work out a scroll position
// return it in an optional, and it takes effect through SetScrollPosition.
struct Setup {
    int32_t imageW, imageH;
    // What is left beside the scroll bars, when there are any; BestFit adds their 17 pixels back.
    int32_t clientW, clientH;
    // Kept as a pair and not reduced; cases use 100/100 and 46/200 to see that ratios are compared
    // by value.
    int32_t n = 1, d = 1;
    int32_t scrollX = 0, scrollY = 0;
    bool hBar = false, vBar = false;
};

// "Image100x100In500x300At1to1", with the scroll position when there is one.
std::string SetupName(const Setup& s)
{
    std::string name = "Image" + std::to_string(s.imageW) + "x" + std::to_string(s.imageH) + "In" +
                       std::to_string(s.clientW) + "x" + std::to_string(s.clientH) + "At" + std::to_string(s.n) + "to" +
                       std::to_string(s.d);
    // Cases that differ in scroll alone still get different names, as GoogleTest requires. The
    // bars are not in the name, so cases differing in these alone would clash.
    if (s.scrollX || s.scrollY) name += "Scrolled" + std::to_string(s.scrollX) + "x" + std::to_string(s.scrollY);
    return name;
}

Viewport Make(const Setup& s)
{
    Viewport v;
    v.SetImageSize(s.imageW, s.imageH);
    v.SetClientSize(s.clientW, s.clientH);
    v.SetZoom(s.n, s.d);
    // Kept as given, even past the end: one OnImage case uses 501 where the last useful position
    // is 500.
    v.SetScrollPosition(s.scrollX, s.scrollY);
    v.SetScrollBars(s.hBar, 17, s.vBar, 17);
    return v;
}

}  // namespace

// ---- Zoom steps ---------------------------------------------------------------------------------

struct ZoomCase {
    const char* name;
    int32_t n, d;
    bool in;
    bool changed;
    int32_t expectN, expectD;
};
// GoogleTest finds PrintTo by the argument's type, so it has to stay in that type's namespace.
// Without it a failure would show the case as raw bytes.
void PrintTo(const ZoomCase& row, std::ostream* os) { *os << row.name; }

class ZoomSteps : public ::testing::TestWithParam<ZoomCase> {};

// The step goes by value, to the nearest table entry strictly above or below the present ratio,
// which need not be an entry itself.
TEST_P(ZoomSteps, StepsToTheNextTableEntry)
{
    const ZoomCase& c = GetParam();
    Viewport v = Make({100, 100, 500, 300, c.n, c.d});
    EXPECT_EQ(c.in ? v.ZoomIn() : v.ZoomOut(), c.changed);
    EXPECT_EQ(v.ZoomNum(), c.expectN);
    EXPECT_EQ(v.ZoomDen(), c.expectD);
}

// 37/100 lies between the entries 1/3 = 0.333 and 1/2. 1600/100 equals the top entry 16/1, so it
// stops and stays unreduced. 3/100 = 0.03 is below the lowest entry 1/20 = 0.05: in goes up to it,
// out has nowhere to go and leaves 3/100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomSteps,
    ::testing::Values(
        ZoomCase{"OneToOneIn", 1, 1, true, true, 3, 2}, ZoomCase{"OneToOneOut", 1, 1, false, true, 4, 5},
        ZoomCase{"EightInSkipsNine", 8, 1, true, true, 10, 1}, ZoomCase{"TenInSkipsEleven", 10, 1, true, true, 12, 1},
        ZoomCase{"TenOut", 10, 1, false, true, 8, 1}, ZoomCase{"SixteenInStops", 16, 1, true, false, 16, 1},
        ZoomCase{"SixteenOut", 16, 1, false, true, 15, 1}, ZoomCase{"TwentiethOutStops", 1, 20, false, false, 1, 20},
        ZoomCase{"TwentiethIn", 1, 20, true, true, 1, 8}, ZoomCase{"BestFit37In", 37, 100, true, true, 1, 2},
        ZoomCase{"BestFit37Out", 37, 100, false, true, 1, 3},
        ZoomCase{"UnreducedEntryStepsPast", 100, 100, true, true, 3, 2},
        ZoomCase{"UnreducedSixteenStops", 1600, 100, true, false, 1600, 100},
        ZoomCase{"BelowTableIn", 3, 100, true, true, 1, 20}, ZoomCase{"BelowTableOut", 3, 100, false, false, 3, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomWithoutImage, StepsTheRatioAnyway)
{
    Viewport v;
    // A new Viewport starts at 1/1: one step in gives 3/2, and the two steps out pass 1/1 again to
    // 4/5.
    EXPECT_TRUE(v.ZoomIn());
    EXPECT_EQ(v.ZoomNum(), 3);
    EXPECT_EQ(v.ZoomDen(), 2);
    EXPECT_TRUE(v.ZoomOut());
    EXPECT_TRUE(v.ZoomOut());
    EXPECT_EQ(v.ZoomNum(), 4);
    EXPECT_EQ(v.ZoomDen(), 5);
    EXPECT_EQ(v.ScrollRange(), (ViewSize{0, 0}));
}

// ---- Best Fit and Actual Size ---------------------------------------------------------------------

struct FitCase {
    const char* name;
    Setup setup;
    int32_t expectN, expectD;
    // The return value of BestFit: true when the scaled size changed, not merely the ratio.
    bool repaint;
};
void PrintTo(const FitCase& row, std::ostream* os) { *os << row.name; }

class BestFitCases : public ::testing::TestWithParam<FitCase> {};

// BestFit takes the smaller of the two client-to-image ratios in whole hundredths. Below 5/100 it
// falls back to 1/20 and above 1600/100 to 16/1: 40 / 1000 = 4 % gives 1/20, while 50 / 1000 stays
// 5/100. An empty client counts as 0 % and ends at 1/20 as well.
TEST_P(BestFitCases, RatioAndRepaint)
{
    const FitCase& c = GetParam();
    Viewport v = Make(c.setup);
    EXPECT_EQ(v.BestFit(), c.repaint);
    EXPECT_EQ(v.ZoomNum(), c.expectN);
    EXPECT_EQ(v.ZoomDen(), c.expectD);
}

INSTANTIATE_TEST_SUITE_P(Cases, BestFitCases,
                         ::testing::Values(
                             // min(1000/4000, 700/3000) = 0.2333 → 23 %
                             FitCase{"LargeImage", {4000, 3000, 1000, 700}, 23, 100, true},
                             // the bars' 17 pixels count as client area: the same 1000 × 700
                             FitCase{"ScrollBarsAdded", {4000, 3000, 983, 683, 1, 1, 0, 0, true, true}, 23, 100, true},
                             FitCase{"OnlyVerticalBar", {4000, 3000, 983, 700, 1, 1, 0, 0, false, true}, 23, 100, true},
                             FitCase{"EmptyClient", {4000, 3000, 0, 0}, 1, 20, true},
                             FitCase{"JustFivePercent", {1000, 1000, 50, 50}, 5, 100, true},
                             FitCase{"FourPercent", {1000, 1000, 40, 40}, 1, 20, true},
                             FitCase{"ExactlySixteenfold", {100, 100, 1600, 1600}, 1600, 100, true},
                             FitCase{"AboveSixteenfold", {10, 10, 1000, 700}, 16, 1, true},
                             // 23/100 again: nothing to repaint
                             FitCase{"SameRatio", {4000, 3000, 1000, 700, 23, 100}, 23, 100, false},
                             // 46/200 scales to the same 920 × 690: the ratio changes, the picture does not
                             FitCase{"SameScaledSize", {4000, 3000, 1000, 700, 46, 200}, 23, 100, false},
                             FitCase{"NoImage", {0, 0, 1000, 700, 2, 1}, 2, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ActualCase {
    const char* name;
    Setup setup;
    bool repaint;
};
void PrintTo(const ActualCase& row, std::ostream* os) { *os << row.name; }

class ActualSizeCases : public ::testing::TestWithParam<ActualCase> {};

// Like BestFit, ActualSize stores its ratio even when it returns false: 100/100 becomes 1/1, and
// the picture keeps its 100 × 100.
TEST_P(ActualSizeCases, SetsOneToOne)
{
    const ActualCase& c = GetParam();
    Viewport v = Make(c.setup);
    EXPECT_EQ(v.ActualSize(), c.repaint);
    if (v.HasImage()) {
        EXPECT_EQ(v.ZoomNum(), 1);
        EXPECT_EQ(v.ZoomDen(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ActualSizeCases,
                         ::testing::Values(ActualCase{"FromOneToOne", {100, 100, 500, 300}, false},
                                           ActualCase{"FromHundredPercent", {100, 100, 500, 300, 100, 100}, false},
                                           ActualCase{"FromDouble", {100, 100, 500, 300, 2, 1}, true},
                                           ActualCase{"NoImage", {0, 0, 500, 300, 2, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Scroll range, image rectangle and conversion -------------------------------------------------

struct RangeCase {
    Setup setup;
    // The whole scaled size, not the farthest scroll position; that one is this size less the
    // client's.
    ViewSize range;
};
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << SetupName(c.setup) << ": " << c.range.width << " x " << c.range.height;
}

class ScrollRanges : public ::testing::TestWithParam<RangeCase> {};

// The 10 × 10 client plays no part in the result. Halves round up, so 10 / 20 = 0.5 still gives
// one pixel, while 5 / 20 = 0.25 gives none, as in the VanishedImage case below.
TEST_P(ScrollRanges, ScaledImageSizeRounded) { EXPECT_EQ(Make(GetParam().setup).ScrollRange(), GetParam().range); }

INSTANTIATE_TEST_SUITE_P(Cases, ScrollRanges,
                         ::testing::Values(RangeCase{{4000, 3000, 10, 10, 23, 100}, {920, 690}},
                                           RangeCase{{100, 100, 10, 10, 1, 3}, {33, 33}},  // 33.3 → 33
                                           RangeCase{{100, 50, 10, 10, 2, 3}, {67, 33}},   // 66.7 → 67
                                           RangeCase{{10, 30, 10, 10, 1, 20}, {1, 2}},     // 0.5 and 1.5 round up
                                           RangeCase{{0, 0, 10, 10, 2, 1}, {0, 0}}),
                         [](const auto& info) { return SetupName(info.param.setup); });

struct ConversionCase {
    const char* name;
    Setup setup;
    // In view coordinates, without the scroll: the Scrolled case has its corner at (0, 0) although
    // it is scrolled to (100, 200).
    ViewRect imageRect;
    int32_t clientX, clientY;  // converted with the setup's scroll position added
    int32_t pixelX, pixelY;
};
void PrintTo(const ConversionCase& row, std::ostream* os) { *os << row.name; }

class ImageRectAndConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ImageRectAndConversion, RectangleAndPixel)
{
    const ConversionCase& c = GetParam();
    const Viewport v = Make(c.setup);
    EXPECT_EQ(v.GetImageRect(), c.imageRect);
    // ViewToImage takes view positions and overwrites both arguments, so the scroll is added
    // first. Scrolled: 10 + 100 = 110 and 20 + 200 = 220.
    int32_t x = c.clientX + c.setup.scrollX, y = c.clientY + c.setup.scrollY;
    ASSERT_TRUE(v.ViewToImage(x, y));
    EXPECT_EQ(x, c.pixelX);
    EXPECT_EQ(y, c.pixelY);
}

// Twentieth: (1920 − 600) / 2 = 660 and (1080 − 450) / 2 = 315, so the middle lies (300, 225) into
// the picture, and times 20 that is (6000, 4500). A position beside the image is converted all the
// same, so a true result does not mean that the pixel exists; IsOnImage answers that.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRectAndConversion,
    ::testing::Values(
        ConversionCase{"Centred", {100, 100, 500, 300}, {200, 100, 300, 200}, 250, 150, 50, 50},
        ConversionCase{"BesideIsNotClamped", {100, 100, 500, 300}, {200, 100, 300, 200}, 10, 10, -190, -90},
        // at 2/1 the offsets 3 and 1 become 1.5 and 0.5: halves round away from zero
        ConversionCase{"DoubleRounds", {100, 100, 500, 300, 2, 1}, {150, 50, 350, 250}, 153, 51, 2, 1},
        ConversionCase{
            "Scrolled", {1000, 1000, 500, 300, 1, 1, 100, 200, true, true}, {0, 0, 1000, 1000}, 10, 20, 110, 220},
        // 600 × 450 centred in 1920 × 1080; the middle of the window is pixel (6000, 4500)
        ConversionCase{"Twentieth", {12000, 9000, 1920, 1080, 1, 20}, {660, 315, 1260, 765}, 960, 540, 6000, 4500},
        ConversionCase{"CentredOneWayScrolledTheOther",
                       {100, 1000, 500, 300, 1, 1, 0, 50, false, true},
                       {200, 0, 300, 1000},
                       210,
                       0,
                       10,
                       50}),
    [](const auto& info) { return std::string(info.param.name); });

// An image size of 0 × 0 stands for no image. The conversions then refuse, even for (250, 150),
// the middle of the client.
TEST(ImageRectAndConversion, NothingWithoutImage)
{
    const Viewport v = Make({0, 0, 500, 300});
    EXPECT_TRUE(v.GetImageRect().IsEmpty());
    int32_t x = 5, y = 6;
    EXPECT_FALSE(v.ViewToImage(x, y));
    EXPECT_FALSE(v.IsOnImage(250, 150));
    EXPECT_FALSE(v.GetCentreImagePoint(x, y));
    EXPECT_FALSE(v.CentreOnImagePoint(10, 10).has_value());
}

struct OnImageCase {
    Setup setup;
    int32_t clientX, clientY;
    bool on;
};
std::string OnImageName(const OnImageCase& c)
{
    return SetupName(c.setup) + "Point" + std::to_string(c.clientX) + "x" + std::to_string(c.clientY);
}
void PrintTo(const OnImageCase& c, std::ostream* os) { *os << OnImageName(c) << (c.on ? ": on" : ": beside"); }

class OnImage : public ::testing::TestWithParam<OnImageCase> {};

// IsOnImage takes client positions and adds the scroll itself, unlike ViewToImage. 499 + 500 = 999
// is the last column of 1000; at scroll 501 the sum is 1000, one past it.
TEST_P(OnImage, LeftAndTopInsideRightAndBottomOutside)
{
    const OnImageCase& c = GetParam();
    EXPECT_EQ(Make(c.setup).IsOnImage(c.clientX, c.clientY), c.on) << c.clientX << "," << c.clientY;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnImage,
    ::testing::Values(OnImageCase{{100, 100, 500, 300}, 200, 100, true},
                      OnImageCase{{100, 100, 500, 300}, 299, 199, true},
                      OnImageCase{{100, 100, 500, 300}, 300, 150, false},
                      OnImageCase{{100, 100, 500, 300}, 250, 200, false},
                      OnImageCase{{100, 100, 500, 300}, 199, 150, false},
                      // 1000 × 1000 scrolled to its end: the client point (499, 299) is the last pixel
                      OnImageCase{{1000, 1000, 500, 300, 1, 1, 500, 700, true, true}, 499, 299, true},
                      OnImageCase{{1000, 1000, 500, 300, 1, 1, 501, 700, true, true}, 499, 299, false}),
    [](const auto& info) { return OnImageName(info.param); });

// ---- The middle of the window --------------------------------------------------------------------

struct CentreCase {
    const char* name;
    Setup setup;
    bool on;
    int32_t x, y;
};
void PrintTo(const CentreCase& row, std::ostream* os) { *os << row.name; }

class CentrePoint : public ::testing::TestWithParam<CentreCase> {};

// GetCentreImagePoint truncates where ViewToImage rounds: 50.5 gives 50 here, while 1.5 gives 2
// there. Building one on the other would shift such positions by a pixel.
TEST_P(CentrePoint, PixelUnderTheMiddle)
{
    const CentreCase& c = GetParam();
    int32_t x = -1, y = -1;
    ASSERT_EQ(Make(c.setup).GetCentreImagePoint(x, y), c.on);
    if (c.on) {
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

// LargeImageAtSixteenfold: 189040 + 960 = 190000 and 139460 + 540 = 140000. The product 190000 ×
// 12000 = 2280000000 exceeds 2147483647, the largest signed 32-bit value. VanishedImage has an
// image, but 5 / 20 = 0.25 rounds to a size of 0, so there is no middle to report.
INSTANTIATE_TEST_SUITE_P(
    Cases, CentrePoint,
    ::testing::Values(
        CentreCase{"Centred", {100, 100, 500, 300}, true, 50, 50},
        // (250 + 250, 150 + 350) of a 1000 × 1000 image at 1/1
        CentreCase{"Scrolled", {1000, 1000, 500, 300, 1, 1, 250, 350, true, true}, true, 500, 500},
        // 3/2 of 101 = 151.5 → 152 wide at left 174: (250 − 174) × 101 / 152 = 50.5 → 50, not 51
        CentreCase{"Truncates", {101, 101, 500, 300, 3, 2, 0, 0}, true, 50, 50},
        // at 16/1 the middle (190000, 140000) is pixel (11875, 8750); 190000 × 12000 needs 64 bits
        CentreCase{
            "LargeImageAtSixteenfold", {12000, 9000, 1920, 1080, 16, 1, 189040, 139460, true, true}, true, 11875, 8750},
        // 5 × 5 at 1/20 scales to nothing
        CentreCase{"VanishedImage", {5, 5, 500, 300, 1, 20}, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CentreOnCase {
    const char* name;
    Setup setup;
    int32_t pixelX, pixelY;
    // Empty when there is nothing to scroll. Position (0, 0) is a real answer and has to stay
    // distinct from that.
    std::optional<ViewPoint> scroll;
};
void PrintTo(const CentreOnCase& row, std::ostream* os) { *os << row.name; }

class CentreOn : public ::testing::TestWithParam<CentreOnCase> {};

// CentreOnImagePoint is const and just works out the position: the scaled point less half the
// client, held between 0 and the range less the client.
TEST_P(CentreOn, ScrollPosition)
{
    const CentreOnCase& c = GetParam();
    EXPECT_EQ(Make(c.setup).CentreOnImagePoint(c.pixelX, c.pixelY), c.scroll);
}

// Double: 500 × 2 − 250 = 750 and 500 × 2 − 150 = 850. NegativeBecomesZero: 10 − 250 = −240, held
// at 0. KeptInRange: 1000 − 250 = 750 and 1000 − 150 = 850, held at 1000 − 500 = 500 and 1000 −
// 300 = 700.
INSTANTIATE_TEST_SUITE_P(
    Cases, CentreOn,
    ::testing::Values(
        CentreOnCase{"OneToOne", {1000, 1000, 500, 300, 1, 1, 0, 0, true, true}, 500, 500, ViewPoint{250, 350}},
        CentreOnCase{"Double", {1000, 1000, 500, 300, 2, 1, 0, 0, true, true}, 500, 500, ViewPoint{750, 850}},
        CentreOnCase{"NegativeBecomesZero", {1000, 1000, 500, 300, 1, 1, 0, 0, true, true}, 10, 10, ViewPoint{0, 0}},
        CentreOnCase{"KeptInRange", {1000, 1000, 500, 300, 1, 1, 0, 0, true, true}, 1000, 1000, ViewPoint{500, 700}},
        CentreOnCase{"OnlyVertical", {100, 1000, 500, 300, 1, 1, 0, 0, false, true}, 50, 500, ViewPoint{0, 350}},
        CentreOnCase{"ImageFitsNothingToDo", {100, 100, 500, 300}, 50, 50, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShowCase {
    const char* name;
    Setup setup;
    // Right and bottom lie outside, so {5, 5, 5, 5} holds no pixels and {100, 100, 600, 400} just
    // fills a 500 × 300 window.
    ViewRect pixels;
    std::optional<ViewPoint> scroll;
};
void PrintTo(const ShowCase& row, std::ostream* os) { *os << row.name; }

class ScrollToShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ScrollToShow, CentresWhatIsNotWhollyInView)
{
    const ShowCase& c = GetParam();
    EXPECT_EQ(Make(c.setup).ScrollToShow(c.pixels), c.scroll);
}

// CutByTheRightEdge: the window shows x 100 to 599, and the rectangle ends at 610. Its middle
// (600, 160) less (250, 150) gives (350, 10), so y moves from 100 to 10 although the rows were in
// view. Zoomed: the middle is (350, 350) in view coordinates, which gives (100, 200).
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollToShow,
    ::testing::Values(
        ShowCase{"InView", {1000, 1000, 500, 300, 1, 1, 100, 100, true, true}, {150, 150, 200, 200}, std::nullopt},
        ShowCase{"EdgesInside", {1000, 1000, 500, 300, 1, 1, 100, 100, true, true}, {100, 100, 600, 400}, std::nullopt},
        ShowCase{"CutByTheRightEdge",
                 {1000, 1000, 500, 300, 1, 1, 100, 100, true, true},
                 {590, 150, 610, 170},
                 ViewPoint{350, 10}},
        // At 2 : 1 the pixels (150, 150)–(200, 200) lie at view (300, 300)–(400, 400): below a 300-high window.
        ShowCase{"Zoomed", {1000, 1000, 500, 300, 2, 1, 0, 0, true, true}, {150, 150, 200, 200}, ViewPoint{100, 200}},
        // The middle of the image's top-left corner is position (0, 0), still a scroll from (300, 300).
        ShowCase{
            "BackToTheOrigin", {1000, 1000, 500, 300, 1, 1, 300, 300, true, true}, {0, 0, 10, 10}, ViewPoint{0, 0}},
        ShowCase{"ImageFits", {100, 100, 500, 300}, {90, 90, 100, 100}, std::nullopt},
        ShowCase{"NoPixels", {1000, 1000, 500, 300, 1, 1, 100, 100, true, true}, {5, 5, 5, 5}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Zooming about the mouse: after one step the screen pixel under the mouse shows (reduced:
// holds) the image pixel that it showed before.
struct AboutMouseCase {
    int32_t n, d;
    bool in;
    int32_t mouseX, mouseY;
};

class ZoomAboutMouse : public ::testing::TestWithParam<AboutMouseCase> {};

// The pixel has to be read before the step, at the old ratio, and PutPixelAt called after it, at
// the new one. It returns the position, which the test then sets.
TEST_P(ZoomAboutMouse, PixelUnderTheMouseStaysThere)
{
    const AboutMouseCase& c = GetParam();
    Viewport v = Make({2000, 1500, 400, 300, c.n, c.d, 0, 0, true, true});
    const ViewSize range = v.ScrollRange();
    // The middle of the range leaves room to scroll both ways. At 1/1 it is (800, 600), where the
    // mouse at (137, 91) is on pixel (937, 691).
    v.SetScrollPosition((range.width - 400) / 2, (range.height - 300) / 2);
    int32_t x = -1, y = -1;
    ASSERT_TRUE(v.DisplayedPixel(c.mouseX, c.mouseY, x, y));
    ASSERT_TRUE(c.in ? v.ZoomIn() : v.ZoomOut());
    const std::optional<ViewPoint> scroll = v.PutPixelAt(x, y, c.mouseX, c.mouseY);
    ASSERT_TRUE(scroll);
    v.SetScrollPosition(scroll->x, scroll->y);
    const ViewRect r = v.GetImageRect();
    // The scaled columns and rows that show pixel (x, y), first included and end not.
    const DestinationSpan sx = DestinationOf(x, 2000, r.Width()), sy = DestinationOf(y, 1500, r.Height());
    // The mouse in the scaled image's own coordinates, to compare with these spans: client plus
    // scroll, less the image's corner.
    const int64_t mouseX = c.mouseX + int64_t{scroll->x} - r.left, mouseY = c.mouseY + int64_t{scroll->y} - r.top;
    EXPECT_TRUE(sx.first <= mouseX && mouseX < sx.end)
        << "column " << mouseX << " vs [" << sx.first << ", " << sx.end << ")";
    EXPECT_TRUE(sy.first <= mouseY && mouseY < sy.end)
        << "row " << mouseY << " vs [" << sy.first << ", " << sy.end << ")";
    // Enlarged, a pixel fills at least one screen pixel and can be read back exactly. Reduced,
    // several share one: at 1/2 a screen pixel stands for four, and DisplayedPixel may name
    // another of them.
    if (v.ZoomNum() >= v.ZoomDen()) {
        int32_t after = -1, afterY = -1;
        ASSERT_TRUE(v.DisplayedPixel(c.mouseX, c.mouseY, after, afterY));
        EXPECT_EQ(after, x);
        EXPECT_EQ(afterY, y);
    }
}

// 37/100 is no table entry, so a step from a best-fit ratio is covered as well. The mouse
// positions 399, 0 and 299 are the last column, first row and last row of the client.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomAboutMouse,
                         ::testing::Values(AboutMouseCase{1, 1, true, 137, 91}, AboutMouseCase{1, 1, false, 13, 290},
                                           AboutMouseCase{3, 2, true, 399, 0}, AboutMouseCase{8, 1, true, 201, 150},
                                           AboutMouseCase{15, 1, true, 7, 299}, AboutMouseCase{16, 1, false, 250, 33},
                                           AboutMouseCase{4, 5, false, 100, 100}, AboutMouseCase{1, 3, true, 321, 12},
                                           AboutMouseCase{37, 100, true, 44, 255}),
                         [](const auto& info) {
                             const AboutMouseCase& c = info.param;
                             // "over" stands in for the slash, which a test name may not contain:
                             // 1over1InAt137x91.
                             return std::to_string(c.n) + "over" + std::to_string(c.d) + (c.in ? "In" : "Out") + "At" +
                                    std::to_string(c.mouseX) + "x" + std::to_string(c.mouseY);
                         });

TEST(ZoomAboutCentre, MiddlePixelStaysInTheMiddle)
{
    Viewport v = Make({1000, 1000, 500, 300, 1, 1, 250, 350, true, true});
    int32_t x = 0, y = 0;
    // At 1/1, scrolled to (250, 350), the middle is pixel (500, 500). With the scroll left there,
    // the middle at 3/2 would be column (250 + 250) × 2 / 3 = 333.
    ASSERT_TRUE(v.GetCentreImagePoint(x, y));
    ASSERT_TRUE(v.ZoomIn());
    const std::optional<ViewPoint> scroll = v.CentreOnImagePoint(x, y);
    ASSERT_TRUE(scroll.has_value());
    EXPECT_EQ(*scroll, (ViewPoint{500, 600}));  // 3/2 × 500 = 750, less half the window
    v.SetScrollPosition(scroll->x, scroll->y);
    int32_t cx = 0, cy = 0;
    ASSERT_TRUE(v.GetCentreImagePoint(cx, cy));
    EXPECT_EQ(cx, 500);
    EXPECT_EQ(cy, 500);
}

// ---- Hand drag -------------------------------------------------------------------------------------

struct DragCase {
    const char* name;
    Setup setup;
    // Left and top stay where the drag began, right and bottom follow the mouse. The movement is
    // the difference between the two right bottom corners.
    ViewRect previous, current;
    std::optional<ViewPoint> scroll;
};
void PrintTo(const DragCase& row, std::ostream* os) { *os << row.name; }

class HandDrag : public ::testing::TestWithParam<DragCase> {};

// The scroll goes against the mouse, from the present position. LeftAndUp moves by 110 − 130 = −20
// and 105 − 120 = −15, so (10, 40) becomes (30, 55). An inverted rectangle is not turned round
// first: 75 − 90 = −15 takes 10 to 25. The result is held in range: 10 − 30 = −20 becomes 0, and
// 490 + 50 = 540 becomes 500.
TEST_P(HandDrag, ImageFollowsTheMouse)
{
    const DragCase& c = GetParam();
    EXPECT_EQ(Make(c.setup).OnChangedRect(c.previous, c.current), c.scroll);
}

// A 1000 × 1000 image in 500 × 300 at 1/1 scrolls up to (500, 700).
INSTANTIATE_TEST_SUITE_P(Cases, HandDrag,
                         ::testing::Values(DragCase{"RightPastTheStartStopsAtZero",
                                                    {1000, 1000, 500, 300, 1, 1, 10, 40, true, true},
                                                    {100, 100, 100, 100},
                                                    {100, 100, 130, 100},
                                                    ViewPoint{0, 40}},
                                           DragCase{"LeftAndUp",
                                                    {1000, 1000, 500, 300, 1, 1, 10, 40, true, true},
                                                    {100, 100, 130, 120},
                                                    {100, 100, 110, 105},
                                                    ViewPoint{30, 55}},
                                           DragCase{"InvertedRectangle",
                                                    {1000, 1000, 500, 300, 1, 1, 10, 40, true, true},
                                                    {100, 100, 90, 100},
                                                    {100, 100, 75, 100},
                                                    ViewPoint{25, 40}},
                                           DragCase{"NoHorizontalBar",
                                                    {100, 1000, 500, 300, 1, 1, 0, 40, false, true},
                                                    {100, 100, 100, 100},
                                                    {100, 100, 80, 90},
                                                    ViewPoint{0, 50}},
                                           DragCase{"KeptInRange",
                                                    {1000, 1000, 500, 300, 1, 1, 490, 700, true, true},
                                                    {100, 100, 100, 100},
                                                    {100, 100, 50, 50},
                                                    ViewPoint{500, 700}},
                                           DragCase{"NoMovement",
                                                    {1000, 1000, 500, 300, 1, 1, 10, 40, true, true},
                                                    {100, 100, 120, 120},
                                                    {100, 100, 120, 120},
                                                    std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Cursor and status pane -----------------------------------------------------------------------

struct IndicatorCase {
    int32_t n, d;
    // 0 where both directions are possible, 1 for in alone, 2 for out alone.
    int cursor;
    int32_t percent;
};
void PrintTo(const IndicatorCase& c, std::ostream* os)
{
    *os << c.n << "/" << c.d << ": cursor " << c.cursor << ", " << c.percent << "%";
}

class ZoomIndicators : public ::testing::TestWithParam<IndicatorCase> {};

// The percentage truncates where ScrollRange rounds: 1/8 = 12.5 % reads 12. The cursor goes by
// value, so 5/100 counts as the lowest step 1/20 and 1600/100 as the highest, 16/1.
TEST_P(ZoomIndicators, CursorIndexAndPercent)
{
    const IndicatorCase& c = GetParam();
    const Viewport v = Make({100, 100, 500, 300, c.n, c.d});
    EXPECT_EQ(v.ZoomCursorIndex(), c.cursor) << c.n << "/" << c.d;
    EXPECT_EQ(v.ZoomPercent(), c.percent) << c.n << "/" << c.d;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomIndicators,
                         ::testing::Values(IndicatorCase{16, 1, 2, 1600},  // only out: the zoom-out cursor
                                           IndicatorCase{1600, 100, 2, 1600},
                                           IndicatorCase{1, 20, 1, 5},  // only in: the zoom-in cursor
                                           IndicatorCase{5, 100, 1, 5}, IndicatorCase{1, 1, 0, 100},
                                           IndicatorCase{37, 100, 0, 37}, IndicatorCase{2, 3, 0, 66},  // 66.7 truncated
                                           IndicatorCase{1, 8, 0, 12}),
                         [](const auto& info) {
                             return "Zoom" + std::to_string(info.param.n) + "to" + std::to_string(info.param.d);
                         });
