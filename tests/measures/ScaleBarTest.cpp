// SPDX-License-Identifier: MIT
// Scale bar lengths: what can be asked for and what is drawn for it.
#include "measures/ScaleBar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row sends a request text through ParseScaleBarRequest and its result, with the image width
// and the micrometres per pixel, through ResolveScaleBar, then checks the bar's pixels and label.
// Lengths with a metric unit are divided by the resolution, pixel requests work without one, and
// "auto" picks a round length near a fifth of the width. The last test covers refusals at both
// stages.
struct BarCase {
    const char* name;
    const char* request;
    int32_t width;
    double umPerPixel;
    double pixels;
    const char* label;
};
void PrintTo(const BarCase& row, std::ostream* os) { *os << row.name; }

class ScaleBarLength : public testing::TestWithParam<BarCase> {};

TEST_P(ScaleBarLength, PixelsAndLabel)
{
    const BarCase& c = GetParam();
    const auto request = ParseScaleBarRequest(c.request);
    // ASSERT stops here, as the result is dereferenced next.
    ASSERT_TRUE(request);
    const auto bar = ResolveScaleBar(*request, c.width, c.umPerPixel);
    ASSERT_TRUE(bar);
    // Allows a few units in the last place, for lengths such as 2000/3.
    EXPECT_DOUBLE_EQ(bar->pixels, c.pixels);
    EXPECT_EQ(bar->label, c.label);
}

// "2cm" is 20000 um, at 100 um per pixel 200 pixels. "0.5mm" and "1m" fill the whole width and are
// still accepted. Without a resolution "auto" rounds in pixels: a fifth of 640 is 128, nearer to
// 100 than to 200.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleBarLength,
                         testing::Values(BarCase{"Micrometres", "50um", 1000, 0.5, 100, "50 \u00b5m"},
                                         BarCase{"Millimetres", "0.5mm", 1000, 0.5, 1000, "0.5 mm"},
                                         BarCase{"Centimetres", "2cm", 1000, 100, 200, "2 cm"},
                                         BarCase{"Metres", "1m", 1000, 1000, 1000, "1 m"},
                                         BarCase{"Pixels", "120px", 1000, 0, 120, "120 px"},
                                         // a fifth of 500 um is 100 um exactly
                                         BarCase{"AutoExact", "auto", 1000, 0.5, 200, "100 \u00b5m"},
                                         // a fifth is 280 um: 200 is nearer than 500 on a log scale
                                         BarCase{"AutoDownToTwo", "auto", 1400, 1, 200, "200 \u00b5m"},
                                         // a fifth is 400 um: 500 is nearer
                                         BarCase{"AutoUpToFive", "auto", 4000, 0.5, 1000, "500 \u00b5m"},
                                         // a fifth is 2.4 mm: 2 mm
                                         BarCase{"AutoMillimetres", "auto", 4000, 3, 2000.0 / 3, "2 mm"},
                                         BarCase{"AutoWithoutResolution", "auto", 640, 0, 100, "100 px"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleBar, RefusedRequests)
{
    // A number needs its unit directly behind it, in the right case, and must be finite and above
    // zero.
    for (const char* text : {"", "50", "um", "-5um", "0mm", "5 um", "5uM", "autox", "nanmm", "1e999um"})
        EXPECT_FALSE(ParseScaleBarRequest(text)) << text;
    // The text itself parses; the refusal comes from resolving it with 0 um per pixel.
    const auto um = ParseScaleBarRequest("50um");
    ASSERT_TRUE(um);
    EXPECT_FALSE(ResolveScaleBar(*um, 1000, 0)) << "micrometres need a resolution";
}

}  // namespace
