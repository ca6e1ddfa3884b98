// SPDX-License-Identifier: MIT
#include "view/ZoomSampling.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that DestinationOf, which maps a source pixel to a half-open span of destination pixels,
// agrees with SampleAt, which maps a destination pixel back to a source pixel. Each table row runs
// through the parameterised test, which walks the source and then the destination. A separate test
// compares one reduction with spans worked out by hand.
struct SamplingCase {
    const char* name;
    int64_t len;  // source pixels
    int64_t n;    // destination pixels
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SamplingCase.
void PrintTo(const SamplingCase& row, std::ostream* os) { *os << row.name; }

class Sampling : public ::testing::TestWithParam<SamplingCase> {};

// Whatever is drawn over a source pixel must land on the destination pixels that show it,
// and, reduced, every source pixel on exactly one destination pixel.
TEST_P(Sampling, EachPixelLandsWhereTheImageShowsIt)
{
    const auto [name, len, n] = GetParam();
    // Starting at 0 forces the first span to begin at destination 0.
    int64_t previousEnd = 0;
    for (int64_t x = 0; x < len; ++x) {
        const DestinationSpan s = DestinationOf(x, len, n);
        ASSERT_LT(s.first, s.end) << "x " << x;
        ASSERT_GE(s.first, 0);
        ASSERT_LE(s.end, n);
        if (n >= len) {
            for (int64_t i = s.first; i < s.end; ++i)
                ASSERT_EQ(SampleAt(i, n, 0, len), x) << "an enlarged cell shows its own pixel";
        }
        // When reducing, a dropped pixel shares the block before it: for 5 onto 4, pixel 2 gives
        // {1, 2} after previousEnd 2, so first is previousEnd - 1.
        if (n >= len) EXPECT_EQ(s.first, previousEnd) << "enlarged cells follow one another";
        else EXPECT_TRUE(s.first == previousEnd || s.first == previousEnd - 1) << "x " << x;
        previousEnd = s.end;
    }
    EXPECT_EQ(previousEnd, n) << "the last pixel reaches the end";
    // The reverse trip; for reductions, only this loop ties DestinationOf to SampleAt.
    for (int64_t i = 0; i < n; ++i) {
        const DestinationSpan s = DestinationOf(SampleAt(i, n, 0, len), len, n);
        EXPECT_TRUE(s.first <= i && i < s.end) << "destination " << i << " shows a pixel that lands elsewhere";
    }
}

// The names become test name suffixes, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Sampling,
                         ::testing::Values(SamplingCase{"OneToOne", 7, 7}, SamplingCase{"FourFold", 3, 12},
                                           SamplingCase{"ThreeHalves", 10, 15}, SamplingCase{"FourFifths", 5, 4},
                                           SamplingCase{"Twentieth", 200, 10}, SamplingCase{"BestFit37", 100, 37},
                                           SamplingCase{"TwoThirdsOdd", 301, 201}, SamplingCase{"OnePixel", 1, 16},
                                           SamplingCase{"ToOnePixel", 19, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sampling, HandWorkedFourFifths)
{
    // 5 pixels onto 4: the samples are 0, 1, 3, 4; pixel 2 is dropped and lands on the block of 1.
    const int64_t expected[5][2] = {{0, 1}, {1, 2}, {1, 2}, {2, 3}, {3, 4}};
    for (int64_t x = 0; x < 5; ++x) {
        const DestinationSpan s = DestinationOf(x, 5, 4);
        EXPECT_EQ(s.first, expected[x][0]) << x;
        EXPECT_EQ(s.end, expected[x][1]) << x;
    }
}

}  // namespace
