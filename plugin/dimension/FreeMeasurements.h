// SPDX-License-Identifier: MIT
#pragma once
// Measurements placed freely on the image, not on objects: a length, a polyline,
// an angle and a circle through three points. Points are in image pixels with
// sub-pixel precision, x from the left edge and y down from the top edge.
#include <cstdint>
#include <optional>
#include <vector>

struct FreePoint {
    double x = 0;
    double y = 0;
    bool operator==(const FreePoint& o) const { return x == o.x && y == o.y; }
};

enum class FreeKind : uint8_t { Length = 1, Polyline = 2, Angle = 3, Circle = 4 };

struct FreeMeasurement {
    FreeKind kind = FreeKind::Length;
    std::vector<FreePoint> points;  // 2 for a length, 2 or more for a polyline, 3 for an angle and a circle
    bool operator==(const FreeMeasurement& o) const { return kind == o.kind && points == o.points; }
};

// How many points each kind takes: exactly, or at least for a polyline.
bool HasPointsForKind(const FreeMeasurement& m);

// The distance from a to b, and the direction of b as seen from a in degrees in
// [0, 180), counter-clockwise from +x as seen on screen (y pointing up), as the
// Results' orientation is measured.
struct LengthMeasure {
    double length = 0;
    double direction = 0;
};
LengthMeasure MeasureLength(FreePoint a, FreePoint b);

// The angle at `vertex` between the rays to `a` and `b`, 0 to 180 degrees; 0 when
// either ray has no length.
double AngleAtVertex(FreePoint a, FreePoint vertex, FreePoint b);

// Every segment's length, their total, and the inner angle at every corner.
struct PolylineMeasure {
    std::vector<double> segments;
    double total = 0;
    std::vector<double> corners;  // at points 1 … n − 2
};
PolylineMeasure MeasurePolyline(const std::vector<FreePoint>& points);

// The circle through three points; none when they are (nearly) collinear or two coincide.
struct CircleMeasure {
    FreePoint centre;
    double radius = 0;
    double Diameter() const { return 2 * radius; }
};
std::optional<CircleMeasure> CircleThrough(FreePoint a, FreePoint b, FreePoint c);
