// SPDX-License-Identifier: MIT
#include "print/PageLayout.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A page of 2000 × 3000 printer pixels at 300 dpi, a 100 dpi screen: one inch is
// 300 pixels, so Left 300, Right 1700, Top 300, Bottom 3000; the image prints
// at three times its pixel size at 100 %.
PageInput BasePage()
{
    PageInput in;
    in.page = PageRect{0, 0, 2000, 3000};
    in.px = in.py = 300;
    in.sx = in.sy = 100;
    in.imageWidth = 100;
    in.imageHeight = 50;
    in.percent = 100;
    // The ampersand must come back unchanged in the title text, which the geometry test compares
    // with this string.
    in.header = u"Title & more";
    // The empty middle line takes up a full line step, so B stands two steps below A.
    in.body = u"A\r\n\r\nB";
    in.footer = u"F";
    // Three different heights, so that using one in place of another moves some expected
    // rectangle.
    in.lt = 40;
    in.lb = 30;
    in.lf = 20;
    return in;
}

// What the cases list for a text line; the rest of its rectangle is the same for a whole block and
// is checked in Lines.
struct Line {
    std::u16string text;
    int32_t top;
};

// Reduces laid-out lines to text and top, checking on the way that each spans the margins 300 to
// 1700 and has the given height. The checks don't stop the test, so the comparison of texts and
// tops still runs.
std::vector<Line> Lines(const std::vector<PageLine>& lines, int32_t height)
{
    std::vector<Line> out;
    for (const PageLine& l : lines) {
        EXPECT_EQ(l.rect.left, 300);
        EXPECT_EQ(l.rect.right, 1700);
        EXPECT_EQ(l.rect.bottom - l.rect.top, height);
        out.push_back(Line{l.text, l.rect.top});
    }
    return out;
}

// Lets EXPECT_EQ compare whole vectors of lines; it sits in the namespace of Line so that
// argument-dependent lookup finds it.
bool operator==(const Line& a, const Line& b) { return a.text == b.text && a.top == b.top; }
// Prints the length instead of the text, as a narrow stream has no output for UTF-16 strings.
void PrintTo(const Line& l, std::ostream* os) { *os << l.top << ":" << l.text.size() << " units"; }

}  // namespace

struct PageCase {
    const char* name;
    PageInput in;
    int32_t imageX, imageY, imageWidth, imageHeight;
    std::vector<Line> body;
    std::vector<Line> footer;
    int32_t timeTop;  // −1: no time line
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// Builds a case from the base page with one change applied. The change is a plain function
// pointer, so the lambdas passed in can't capture anything.
PageCase With(const char* name, void (*change)(PageInput&), int32_t x, int32_t y, int32_t w, int32_t h,
              std::vector<Line> body, std::vector<Line> footer, int32_t timeTop)
{
    PageInput in = BasePage();
    change(in);
    return PageCase{name, in, x, y, w, h, std::move(body), std::move(footer), timeTop};
}

class PageGeometry : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageGeometry, PlacesTitleImageLinesAndTime)
{
    const PageCase& c = GetParam();
    const PageLayout page = LayOutPage(c.in);
    EXPECT_EQ(page.titleText, c.in.header);
    // The same place in every case: none of the changes moves the top or side margins.
    EXPECT_EQ(page.title, (PageRect{300, 300, 1700, 300 + c.in.lt}));
    // The image is centred between the margins, and one wider than the gap starts left of them. At
    // the saturated width this is 300 + (1400 − 2147483647) / 2 = −1073740823, with the half
    // truncated towards zero.
    EXPECT_EQ(page.imageX, c.imageX);
    EXPECT_EQ(page.imageY, c.imageY);
    EXPECT_EQ(page.imageWidth, c.imageWidth);
    EXPECT_EQ(page.imageHeight, c.imageHeight);
    // Lines below the page's Bottom are left out of the result, so the comparison also covers
    // where the body stops: with Bottom at 700, the line due at exactly 700 is missing.
    EXPECT_EQ(Lines(page.bodyLines, c.in.lb), c.body);
    EXPECT_EQ(Lines(page.footerLines, c.in.lf), c.footer);
    if (c.timeTop < 0) {
        EXPECT_FALSE(page.timeLine.has_value());
    } else {
        // The optional is dereferenced next, so a missing time line must end the test here.
        ASSERT_TRUE(page.timeLine.has_value());
        EXPECT_EQ(*page.timeLine, (PageRect{300, c.timeTop, 1700, c.timeTop + c.in.lf}));
    }
}

// Base: image 300 × 150 at x = 300 + (1400 − 300) / 2 = 850, y = 300 + 2·40 = 380;
// body from 380 + 150 + 80 = 610, lines 30 + 15 apart; footer at 745 + 40 = 785;
// time at 785 + 30 + 20 = 835.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageGeometry,
    ::testing::Values(
        With(
            "base", [](PageInput&) {}, 850, 380, 300, 150, {{u"A", 610}, {u"", 655}, {u"B", 700}}, {{u"F", 785}}, 835),
        // 1003 × 15000 / 10000 = 1504.5 rounds to 1505; (1400 − 1505) / 2 = −52.5 truncates to −52.
        With(
            "wider_than_margins",
            [](PageInput& in) {
                // The height scales by the same half: 50 · 15000 / 10000 = 75, which puts the body
                // at 380 + 75 + 80 = 535.
                in.imageWidth = 1003;
                in.percent = 50;
            },
            248, 380, 1505, 75, {{u"A", 535}, {u"", 580}, {u"B", 625}}, {{u"F", 710}}, 760),
        // Each axis its own resolutions: pw = 100 · (100 · 600) / (200 · 100) = 300, ph = 50 · 30000 / 15000 = 100.
        With(
            "axes_apart",
            [](PageInput& in) {
                // The expected margins stay at 300 although this value doubles; only the image's
                // size changes. The lower image then brings the body up to 380 + 100 + 80 = 560.
                in.px = 600;
                in.sx = 200;
                in.sy = 150;
            },
            850, 380, 300, 100, {{u"A", 560}, {u"", 605}, {u"B", 650}}, {{u"F", 735}}, 785),
        // Body reaches Bottom after its empty line: neither footer nor time follow.
        With(
            "bottom_stops_body", [](PageInput& in) { in.page.bottom = 700; }, 850, 380, 300, 150,
            {{u"A", 610}, {u"", 655}}, {}, -1),
        With(
            "no_room_for_body", [](PageInput& in) { in.page.bottom = 610; }, 850, 380, 300, 150, {}, {}, -1),
        // The time line would start exactly at Bottom: left out.
        With(
            "time_at_bottom", [](PageInput& in) { in.page.bottom = 835; }, 850, 380, 300, 150,
            {{u"A", 610}, {u"", 655}, {u"B", 700}}, {{u"F", 785}}, -1),
        With(
            "empty_footer_still_has_time", [](PageInput& in) { in.footer.clear(); }, 850, 380, 300, 150,
            {{u"A", 610}, {u"", 655}, {u"B", 700}}, {}, 805),
        With(
            "no_time_text", [](PageInput& in) { in.hasTimeText = false; }, 850, 380, 300, 150,
            {{u"A", 610}, {u"", 655}, {u"B", 700}}, {{u"F", 785}}, -1),
        // Odd line heights: the half line truncates (31 + 15, 21 + 10).
        With(
            "odd_line_heights",
            [](PageInput& in) {
                // Body lines are 31 + 15 = 46 apart, so the footer starts at 702 + 46 + 40 = 788.
                in.lb = 31;
                in.lf = 21;
                // Two footer lines show the step of 21 + 10 = 31: they stand at 788 and 819, and
                // the time line follows at 819 + 31 + 21 = 871.
                in.footer = u"F\nG";
            },
            850, 380, 300, 150, {{u"A", 610}, {u"", 656}, {u"B", 702}}, {{u"F", 788}, {u"G", 819}}, 871),
        // The image size saturates instead of wrapping: it runs off the page and nothing follows.
        With(
            "huge_percentage", [](PageInput& in) { in.percent = INT_MAX; }, -1073740823, 380, INT_MAX, INT_MAX, {}, {},
            -1),
        With(
            "zero_percentage", [](PageInput& in) { in.percent = 0; }, 1000, 380, 0, 0,
            {{u"A", 460}, {u"", 505}, {u"B", 550}}, {{u"F", 635}}, 685)),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

struct BreakCase {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> lines;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class TextLines : public ::testing::TestWithParam<BreakCase> {};

// Uses the base page with only the body replaced, so the first line stands at 610 whatever the
// text.
TEST_P(TextLines, BreakAtCrLfOrCrLfAndAdvanceOneAndAHalfLines)
{
    PageInput in = BasePage();
    in.body = GetParam().text;
    const PageLayout page = LayOutPage(in);
    // Both lists are indexed together below, so their lengths must agree first.
    ASSERT_EQ(page.bodyLines.size(), GetParam().lines.size());
    for (size_t i = 0; i < page.bodyLines.size(); ++i) {
        EXPECT_EQ(page.bodyLines[i].text, GetParam().lines[i]) << i;
        // Empty lines advance by the same 30 + 15 as filled ones.
        EXPECT_EQ(page.bodyLines[i].rect.top, 610 + 45 * static_cast<int32_t>(i)) << i;
    }
}

// A break ends a line and doesn't open another: a trailing break adds nothing, a lone break gives
// one empty line and an empty text gives none. CR and LF count as one break only in that order.
INSTANTIATE_TEST_SUITE_P(Cases, TextLines,
                         ::testing::Values(BreakCase{"empty", u"", {}}, BreakCase{"one_line", u"only", {u"only"}},
                                           BreakCase{"cr_lf_twice", u"A\r\n\r\nB", {u"A", u"", u"B"}},
                                           BreakCase{"cr_and_lf_alone", u"A\rB\nC", {u"A", u"B", u"C"}},
                                           BreakCase{"trailing_lf", u"A\n", {u"A"}},
                                           BreakCase{"trailing_cr_lf", u"A\r\n", {u"A"}},
                                           BreakCase{"lf_cr_is_two_breaks", u"A\n\rB", {u"A", u"", u"B"}},
                                           BreakCase{"leading_breaks", u"\n\nA", {u"", u"", u"A"}},
                                           BreakCase{"break_only", u"\r\n", {u""}}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

struct MulDivCase {
    int32_t a;
    // 64 bits wide, because callers can pass products such as percentage times resolution that
    // don't fit into 32.
    int64_t b, c;
    int32_t expected;
};

void PrintTo(const MulDivCase& t, std::ostream* os)
{
    *os << t.a << " * " << t.b << " / " << t.c << " = " << t.expected;
}

class WideMulDiv : public ::testing::TestWithParam<MulDivCase> {};

// The sign of the result follows both factors and the divisor: 7 · −1 / 4 = −1.75 gives −2, as
// does 7 · 1 / −4. A zero divisor gives −1. Results beyond 32 bits stop at the limits, including
// INT_MIN / −1, which is one more than INT_MAX.
TEST_P(WideMulDiv, RoundsHalvesAwayFromZeroAndSaturates)
{
    const MulDivCase& c = GetParam();
    EXPECT_EQ(MulDivSaturated(c.a, c.b, c.c), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WideMulDiv,
                         ::testing::Values(MulDivCase{3, 1, 2, 2}, MulDivCase{-3, 1, 2, -2}, MulDivCase{5, 1, 4, 1},
                                           MulDivCase{7, -1, 4, -2}, MulDivCase{7, 1, -4, -2}, MulDivCase{1, 1, 0, -1},
                                           // 40000 % at 600 dpi overflows a 32-bit product, not the 64-bit one.
                                           MulDivCase{100, 40000LL * 600, 96LL * 100, 250000},
                                           MulDivCase{INT_MAX, INT_MAX, 1, INT_MAX},
                                           MulDivCase{INT_MIN, INT_MAX, 1, INT_MIN}, MulDivCase{INT_MIN, 1, 1, INT_MIN},
                                           MulDivCase{INT_MIN, 1, -1, INT_MAX}),
                         [](const ::testing::TestParamInfo<MulDivCase>& info) {
                             const MulDivCase& t = info.param;
                             // All three operands go into the name because GoogleTest needs unique
                             // names: two cases differ only in the sign of the divisor.
                             return NumberName(t.a) + "Times" + NumberName(t.b) + "Over" + NumberName(t.c);
                         });

TEST(ScaledFontHeight, ScalesByPrinterOverScreenAfterClamping)
{
    // −16 · 300 / 96 is exactly −50; the negative sign of the height survives the scaling.
    EXPECT_EQ(ScaledFontHeight(-16, 300, 96), -50);
    EXPECT_EQ(ScaledFontHeight(-13, 300, 96), -41);  // −40.625
    EXPECT_EQ(ScaledFontHeight(1, 3, 2), 2);         // 1.5, half away from zero
    EXPECT_EQ(ScaledFontHeight(-1, 3, 2), -2);
    // −2000 · 300 / 96 = −6250, so the limit applies to the height before scaling, not to the
    // result.
    EXPECT_EQ(ScaledFontHeight(INT_MIN, 300, 96), -6250);  // clamped to −2000 first
}

namespace {

// A page of 1000 × 2000 pixels at 100 dpi with a 100 dpi screen: Left 100,
// Right 900, Top 100, Bottom 2000; the title 20 high, body lines 20, footer 10.
PageInput FitPage(int32_t width, int32_t height, std::u16string body = u"")
{
    PageInput in;
    in.page = PageRect{0, 0, 1000, 2000};
    // Equal resolutions make one image pixel one page pixel at 100 %, which keeps the expected
    // percentages easy to work out.
    in.px = in.py = in.sx = in.sy = 100;
    in.imageWidth = width;
    in.imageHeight = height;
    in.body = std::move(body);
    in.lt = 20;
    in.lb = 20;
    in.lf = 10;
    return in;
}

// A page and the percentage expected for it; the page's own percentage is filled in by the test.
struct FitCase {
    const char* name;
    PageInput page;
    int32_t fit;  // worked out by hand
};
void PrintTo(const FitCase& row, std::ostream* os) { *os << row.name; }

class FitToPage : public ::testing::TestWithParam<FitCase> {};

// At p % the image is w·p/100 × h·p/100 at y 140; below it 40, then 20 and 10
// to the time line, 10 high: its bottom is 220 + h·p/100 without a body.
TEST_P(FitToPage, IsTheLargestPercentageAtWhichEverythingFits)
{
    PageInput page = GetParam().page;
    EXPECT_EQ(FitToPagePercent(page), GetParam().fit);
    // Checks both sides of the limit: the page fits at the returned percentage and no longer does
    // one percent higher, so a result that is merely small enough fails.
    page.percent = GetParam().fit;
    EXPECT_TRUE(PageFits(page));
    page.percent = GetParam().fit + 1;
    EXPECT_FALSE(PageFits(page));
}

// Touching a limit still counts as fitting: at 445 % the tall image puts the time line's bottom at
// 220 + 1780 = 2000, and 446 % would give 2004. With the body, 422 % ends at 1998 and 423 % at
// 2002. The large image is 720 wide at 6 % and 840 at 7 %, against 800 between the margins.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitToPage,
    ::testing::Values(FitCase{"WideImageMeetsTheSideMargins", FitPage(400, 100), 200},          // 400·p/100 ≤ 800
                      FitCase{"TallImageMeetsTheTimeLineAtTheBottom", FitPage(100, 400), 445},  // 220 + 4p ≤ 2000
                      // Three body lines, 30 apart, push the time line 90 further down: 310 + 4p ≤ 2000.
                      FitCase{"BodyLinesTakeTheirShare", FitPage(100, 400, u"a\nb\nc"), 422},
                      FitCase{"LargeImageNeedsAFewPercent", FitPage(12000, 9000), 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitToPage, TextTooLongForThePageGivesOnePercentAndStillOverflows)
{
    std::u16string body;
    // The body alone needs 80 · 30 = 2400 of the page's 2000 pixels, so shrinking the image can't
    // make it fit.
    for (int i = 0; i < 80; ++i) body += u"line\n";  // 80 × 30 pixels: longer than the page
    PageInput page = FitPage(10, 10, body);
    // One percent is the lower end of the result, so callers can't take it as proof that the page
    // fits; PageFits has to be asked separately.
    EXPECT_EQ(FitToPagePercent(page), 1);
    page.percent = 1;
    EXPECT_FALSE(PageFits(page));
}

TEST(PageFits, TheDefaultHundredPercentOfALargeImageOverflowsEveryWay)
{
    // Too wide, with 3000 against 800 between the margins, and too high, with the image ending at
    // 140 + 2000 = 2140 below the page's Bottom of 2000.
    PageInput page = FitPage(3000, 2000, u"notes");
    page.footer = u"footer";
    page.percent = 100;
    EXPECT_FALSE(PageFits(page));
    // Laying out a page that doesn't fit still works: the image keeps its full size and the lines
    // that would start past Bottom are dropped.
    const PageLayout cut = LayOutPage(page);
    EXPECT_TRUE(cut.bodyLines.empty() && !cut.timeLine) << "the text is pushed off the page";
}

}  // namespace
