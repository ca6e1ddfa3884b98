// SPDX-License-Identifier: MIT
#include "dimension/FreeMeasurements.h"
#include "files/FreeMeasurementChunk.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks the geometry of free measurements against small tables worked out by hand, then the byte
// form in which they are stored. The geometry functions take points in image coordinates, where y
// grows downwards, and return angles in degrees. Input without a proper answer is part of the
// tables: coinciding points give a length, direction or angle of 0, while a circle that doesn't
// exist gives an empty optional. The decoders report failure through their result.
TEST(FreeMeasurements, LengthAndDirectionAsTheResultsMeasureOrientation)
{
    struct Case {
        FreePoint a, b;
        double length, direction;
    };
    // y grows downwards: a point above and to the right lies at 45 degrees.
    const Case cases[] = {
        {{0, 0}, {3, 0}, 3, 0},
        {{0, 0}, {-3, 0}, 3, 0},
        {{0, 0}, {0, -2}, 2, 90},
        {{0, 0}, {0, 2}, 2, 90},
        {{1, 1}, {2, 0}, std::sqrt(2.0), 45},
        {{0, 0}, {3, 4}, 5, 126.86989764584402},
        {{0.25, 0.5}, {0.25, 0.5}, 0, 0},
    };
    // A direction belongs to a line, not an arrow, so both ends give the same value: up and down
    // are both 90, and left is 0 like right. From (0, 0) to (3, 4) the line runs down to the
    // right, which is 180 - 53.13 = 126.87.
    for (const Case& c : cases) {
        const LengthMeasure m = MeasureLength(c.a, c.b);
        EXPECT_DOUBLE_EQ(m.length, c.length);
        EXPECT_NEAR(m.direction, c.direction, 1e-9) << c.b.x << "," << c.b.y;
        EXPECT_GE(m.direction, 0);
        // 180 itself is excluded, as it is the same line as 0.
        EXPECT_LT(m.direction, 180);
    }
}

TEST(FreeMeasurements, AnglesAndPolylines)
{
    struct Case {
        FreePoint a, vertex, b;
        double degrees;
    };
    // The angle has no sign. An arm of length zero gives 0. In the last row the arms are (1, 1)
    // and (0, 2), which are 45 degrees apart.
    const Case cases[] = {
        {{1, 0}, {0, 0}, {0, 1}, 90}, {{1, 0}, {0, 0}, {-1, 0}, 180}, {{1, 0}, {0, 0}, {2, 0}, 0},
        {{1, 0}, {0, 0}, {1, 1}, 45}, {{0, 0}, {0, 0}, {1, 1}, 0},    {{2, 2}, {1, 1}, {1, 3}, 45},
    };
    for (const Case& c : cases) EXPECT_NEAR(AngleAtVertex(c.a, c.vertex, c.b), c.degrees, 1e-12);

    // Four points make three segments but only two corners, at the inner points. The path ends
    // where it began, yet no corner is measured there.
    const PolylineMeasure p = MeasurePolyline({{0, 0}, {3, 4}, {3, 0}, {0, 0}});
    EXPECT_EQ(p.segments, (std::vector<double>{5, 4, 3}));
    EXPECT_DOUBLE_EQ(p.total, 12);
    ASSERT_EQ(p.corners.size(), 2u);
    EXPECT_NEAR(p.corners[0], std::atan2(3.0, 4.0) * 180 / M_PI, 1e-12);  // in the 3-4-5 triangle
    EXPECT_NEAR(p.corners[1], 90, 1e-12);
}

TEST(FreeMeasurements, CircleThroughThreePointsRefusesCollinearOnes)
{
    struct Case {
        FreePoint a, b, c;
        bool found;
        FreePoint centre;
        double radius;
    };
    // In the far row the cross product is 1e6 × 2 - 2e6 × 1 = 0, so the points are on one line
    // despite the distance. Rows without a circle leave centre and radius unused.
    const Case cases[] = {
        {{0, 0}, {2, 0}, {1, 1}, true, {1, 0}, 1},  {{5, 0}, {0, 5}, {-5, 0}, true, {0, 0}, 5},
        {{1, 1}, {7, 1}, {4, 4}, true, {4, 1}, 3},  {{0, 0}, {1, 1}, {2, 2}, false, {}, 0},
        {{0, 0}, {1e6, 1}, {2e6, 2}, false, {}, 0},  // collinear far apart
        {{3, 3}, {3, 3}, {5, 1}, false, {}, 0},      // two points coincide
    };
    for (const Case& c : cases) {
        const std::optional<CircleMeasure> m = CircleThrough(c.a, c.b, c.c);
        ASSERT_EQ(m.has_value(), c.found);
        if (!m) continue;
        EXPECT_NEAR(m->centre.x, c.centre.x, 1e-12);
        EXPECT_NEAR(m->centre.y, c.centre.y, 1e-12);
        EXPECT_NEAR(m->radius, c.radius, 1e-12);
        EXPECT_NEAR(m->Diameter(), 2 * c.radius, 1e-12);
    }
}

TEST(FreeMeasurementChunk, RoundTripsAndRefusesMalformedPayloads)
{
    const std::vector<FreeMeasurement> all{{FreeKind::Length, {{0.25, 1}, {3, 4}}},
                                           {FreeKind::Polyline, {{0, 0}, {1, 0}, {1, 1}}},
                                           {FreeKind::Angle, {{1, 0}, {0, 0}, {0, 1}}},
                                           {FreeKind::Circle, {{0, 0}, {2, 0}, {1, 1}}}};
    const std::vector<uint8_t> bytes = EncodeFreeMeasurements(all);
    // 8 bytes in front, 9 for each measurement and 16 for each point, two doubles: 8 + 36 + 176 =
    // 220.
    EXPECT_EQ(bytes.size(), 8 + 4 * 9 + 16 * (2 + 3 + 3 + 3));
    std::vector<FreeMeasurement> read;
    ASSERT_TRUE(DecodeFreeMeasurements(bytes, read));
    EXPECT_EQ(read, all);

    const std::vector<FreeMeasurement> kept{{FreeKind::Length, {{9, 9}, {8, 8}}}};
    // The encoder writes an angle with a single point without complaint; it is the decoder that
    // refuses it.
    std::vector<uint8_t> badKind = bytes, extra = bytes, tooFew = EncodeFreeMeasurements({{FreeKind::Angle, {{0, 0}}}});
    // The first byte after the 8 in front is the kind of the first measurement, and 9 is no known
    // kind.
    badKind[8] = 9;
    extra.push_back(0);
    for (const std::vector<uint8_t>& bad :
         {badKind, extra, tooFew, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), std::vector<uint8_t>{}}) {
        // Filled with known content before each try, to show that a failed decode leaves the
        // output as it was.
        read = kept;
        EXPECT_FALSE(DecodeFreeMeasurements(bad, read));
        EXPECT_EQ(read, kept);
    }

    std::vector<GapPair> gaps;
    // -1 and 70000 show that both the sign and values beyond 16 bits survive.
    ASSERT_TRUE(DecodeGapPairs(EncodeGapPairs({{0, 1}, {-1, 70000}}), gaps));
    EXPECT_EQ(gaps, (std::vector<GapPair>{{0, 1}, {-1, 70000}}));
    EXPECT_FALSE(DecodeGapPairs({1, 0, 0, 0, 0, 0, 0, 0, 1}, gaps));
}
