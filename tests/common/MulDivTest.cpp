// SPDX-License-Identifier: MIT
#include "common/MulDiv.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>

// One row of the table: a * b / c should give expected.
struct MulDivCase {
    int32_t a, b, c, expected;
};
// Lets GoogleTest show the row as a formula in its messages.
void PrintTo(const MulDivCase& t, std::ostream* os)
{
    *os << t.a << " * " << t.b << " / " << t.c << " = " << t.expected;
}

class MulDivTable : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTable, RoundsHalvesAwayFromZero)
{
    const MulDivCase& t = GetParam();
    EXPECT_EQ(MulDiv(t.a, t.b, t.c), t.expected) << t.a << " * " << t.b << " / " << t.c;
}

// Overflow and division by zero both report -1, which a caller can't tell from a true result of
// -1. INT_MAX * INT_MAX is about 4.6e18 and still fits into 64 bits; dividing by INT_MAX brings it
// back into range, so it is no overflow.
INSTANTIATE_TEST_SUITE_P(Cases, MulDivTable,
                         ::testing::Values(MulDivCase{16, 72, 96, 12},  // font size of a -16 height at 96 dpi
                                           MulDivCase{15, 72, 96, 11},  // 11.25 → 11
                                           MulDivCase{3, 1, 2, 2},      // 1.5 → 2
                                           MulDivCase{-3, 1, 2, -2},    // −1.5 → −2
                                           MulDivCase{5, 1, -2, -3},    // −2.5 → −3
                                           MulDivCase{37, 4000, 100, 1480},
                                           MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the 64-bit intermediate
                                           MulDivCase{INT_MAX, 2, 1, -1},                   // overflowing result
                                           MulDivCase{1, 1, 0, -1}),                        // division by zero
                         [](const ::testing::TestParamInfo<MulDivCase>& info) {
                             const MulDivCase& t = info.param;
                             // Test names can't contain a minus sign, so the numbers go through
                             // NumberName. The expected value is not part of the name, so each row
                             // needs its own a, b and c.
                             return NumberName(t.a) + "Times" + NumberName(t.b) + "Over" + NumberName(t.c);
                         });
