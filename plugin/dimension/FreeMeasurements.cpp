// SPDX-License-Identifier: MIT
#include "dimension/FreeMeasurements.h"

#include <algorithm>
#include <cmath>

namespace {
// Plane geometry on image-pixel points, without shared state; angles come out in degrees. The
// measuring functions don't check how many points they get: HasPointsForKind tests that separately
// for each kind. MeasurePolyline takes its corners from AngleAtVertex.
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
}

bool HasPointsForKind(const FreeMeasurement& m)
{
    switch (m.kind) {
    case FreeKind::Length: return m.points.size() == 2;
    case FreeKind::Polyline: return m.points.size() >= 2;
    case FreeKind::Angle:
    case FreeKind::Circle: return m.points.size() == 3;
    }
    // Reached only by a kind outside the enumerators, such as a 0 cast to FreeKind.
    return false;
}

LengthMeasure MeasureLength(FreePoint a, FreePoint b)
{
    const double dx = b.x - a.x, up = a.y - b.y;  // y grows downwards in the image
    LengthMeasure m;
    m.length = std::hypot(dx, up);
    if (m.length == 0) return m;
    double degrees = std::atan2(up, dx) * kDegreesPerRadian;
    // Opposite directions fold together, so swapping a and b keeps the result: (0,0) to (-1,1)
    // gives -135, then 45.
    if (degrees < 0) degrees += 180;
    // A horizontal line drawn leftwards arrives here as 180 and becomes 0.
    if (degrees >= 180) degrees -= 180;
    m.direction = degrees;
    return m;
}

double AngleAtVertex(FreePoint a, FreePoint vertex, FreePoint b)
{
    const double ax = a.x - vertex.x, ay = a.y - vertex.y, bx = b.x - vertex.x, by = b.y - vertex.y;
    if ((ax == 0 && ay == 0) || (bx == 0 && by == 0)) return 0;
    // atan2 of the cross and dot products keeps small and near-straight angles exact.
    return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by) * kDegreesPerRadian;
}

PolylineMeasure MeasurePolyline(const std::vector<FreePoint>& points)
{
    PolylineMeasure m;
    // Writing i + 1 < size() rather than size() - 1 keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        m.segments.push_back(std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y));
        m.total += m.segments.back();
    }
    for (size_t i = 1; i + 1 < points.size(); ++i)
        m.corners.push_back(AngleAtVertex(points[i - 1], points[i], points[i + 1]));
    return m;
}

std::optional<CircleMeasure> CircleThrough(FreePoint a, FreePoint b, FreePoint c)
{
    // Relative to a, the centre solves two linear equations; their determinant is
    // twice the triangle's signed area, compared with the sides' scale.
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2 * (bx * cy - by * cx);
    const double scale =
        std::max({bx * bx + by * by, cx * cx + cy * cy, (cx - bx) * (cx - bx) + (cy - by) * (cy - by)});
    // Both sides are squared lengths, so the test doesn't depend on size: with a longest side of
    // 1000, |d| up to 1e-6 counts as collinear.
    if (scale == 0 || std::fabs(d) <= 1e-12 * scale) return std::nullopt;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    // Offset of the centre from a, hence also the radius: (0,0), (2,0), (0,2) give d = 8 and
    // offset (1,1).
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    CircleMeasure m;
    m.centre = FreePoint{a.x + ux, a.y + uy};
    m.radius = std::hypot(ux, uy);
    return m;
}
