// SPDX-License-Identifier: MIT
// Numbers with a fixed count of decimals, as the object tables write them: the
// same text as the standard library's correctly rounded conversion, ties to even.
#include "measures/MeasureColumns.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Standard(double value, int decimals)
{
    char buffer[512];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

struct FixedCase {
    const char* name;
    double value;
    int decimals;
    const char* text;
};
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FixedText : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedText, WritesTheRoundedValue)
{
    EXPECT_EQ(::FixedText(GetParam().value, GetParam().decimals), GetParam().text);
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedText,
    testing::Values(FixedCase{"Zero", 0.0, 3, "0.000"}, FixedCase{"NegativeZero", -0.0, 3, "-0.000"},
                    FixedCase{"TieDownToEven", 0.125, 2, "0.12"}, FixedCase{"TieUpToEven", 0.375, 2, "0.38"},
                    FixedCase{"WholeTieToEven", 2.5, 0, "2"}, FixedCase{"WholeTieUp", 3.5, 0, "4"},
                    FixedCase{"JustBelowAHalf", 1.0005, 3, "1.000"},  // 1.0005 is stored a little below
                    FixedCase{"CarryIntoTheWhole", 9.9996, 3, "10.000"},
                    FixedCase{"SmallNegative", -0.0001, 3, "-0.000"}, FixedCase{"Ratio", 0.78539816, 4, "0.7854"},
                    FixedCase{"SixDecimals", 0.0000125, 6, "0.000013"},
                    FixedCase{"LargestExact", 4503599627370495.5, 1, "4503599627370495.5"},
                    FixedCase{"TwoToFiftyTwo", 4503599627370496.0, 2, "4503599627370496.00"},
                    FixedCase{"Subnormal", 4.9e-324, 3, "0.000"}, FixedCase{"Infinity", kInf, 3, "inf"},
                    FixedCase{"TooLongForItsRoom", 1e300, 3, "nan"}),
    RowName());

// Every magnitude the tables meet and far beyond, against the standard conversion.
TEST(FixedTextRandom, AgreesWithTheStandardConversion)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> exponent(-30, 60);
    for (int i = 0; i < 200000; ++i) {
        const double v = (i % 2 ? -1 : 1) * std::exp2(exponent(rng));
        const int decimals = i % 7;
        const std::string expected = Standard(v, decimals);
        ASSERT_EQ(::FixedText(v, decimals), expected.size() <= kFixedTextRoom ? expected : "nan")
            << v << " with " << decimals;
    }
    // Values a few thousandths apart hit ties and carries of three decimals.
    for (int k = 0; k < 100000; ++k) {
        const double v = k / 8000.0;
        ASSERT_EQ(::FixedText(v, 3), Standard(v, 3)) << v;
    }
}

// The value of the text, as a reader of the table gets it: bit for bit the double that
// reading the written text gives, over the same magnitudes and the ties.
TEST(FixedValue, IsTheWrittenTextRead)
{
    auto read = [](const std::string& text) {
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    };
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-30, 60);
    for (int i = 0; i < 200000; ++i) {
        const double v = (i % 2 ? -1 : 1) * std::exp2(exponent(rng));
        const int decimals = i % 7;
        const std::string text = ::FixedText(v, decimals);
        if (text == "nan") continue;  // too long for its room: the value is kept as it is
        ASSERT_TRUE(same(FixedValue(v, decimals), read(text))) << v << " with " << decimals << ": " << text;
    }
    for (int k = 0; k < 100000; ++k) {
        const double v = k / 8000.0;
        ASSERT_TRUE(same(FixedValue(v, 3), read(::FixedText(v, 3)))) << v;
    }
    EXPECT_TRUE(same(FixedValue(-0.0001, 3), -0.0));
    EXPECT_TRUE(std::isinf(FixedValue(kInf, 3)));
    EXPECT_TRUE(std::isnan(FixedValue(std::nan(""), 3)));
}

}  // namespace
