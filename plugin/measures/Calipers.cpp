// SPDX-License-Identifier: MIT
#include "measures/Calipers.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A direction turned into [0°, 180°): (dx, dy) or its opposite.
GridPoint HalfTurn(GridPoint d) { return d.y < 0 || (d.y == 0 && d.x < 0) ? GridPoint{-d.x, -d.y} : d; }

// Whether direction u makes a smaller angle in [0°, 180°) than v, exactly.
bool SmallerAngle(GridPoint u, GridPoint v)
{
    u = HalfTurn(u);
    v = HalfTurn(v);
    return u.x * v.y - u.y * v.x > 0;
}

// The angles of the short directions, which most objects' calipers end with, made
// once by HalfTurnAngle itself.
constexpr int64_t kShort = 16;
struct ShortAngles {
    double angle[2 * kShort + 1][2 * kShort + 1];
    ShortAngles()
    {
        for (int64_t dy = -kShort; dy <= kShort; ++dy)
            for (int64_t dx = -kShort; dx <= kShort; ++dx)
                angle[dy + kShort][dx + kShort] = HalfTurnAngle(static_cast<double>(dx), static_cast<double>(dy));
    }
};

double AngleOf(GridPoint d)
{
    if (d.x >= -kShort && d.x <= kShort && d.y >= -kShort && d.y <= kShort) {
        static const ShortAngles table;
        return table.angle[d.y + kShort][d.x + kShort];
    }
    return HalfTurnAngle(static_cast<double>(d.x), static_cast<double>(d.y));
}

// The longest corner pair so far; lengths compare exactly as squares.
struct Diameter {
    int64_t squared = -1;
    GridPoint along;  // from one end to the other
    void Offer(GridPoint a, GridPoint b)
    {
        const GridPoint d{b.x - a.x, b.y - a.y};
        const int64_t d2 = d.x * d.x + d.y * d.y;
        if (d2 > squared || (d2 == squared && SmallerAngle(d, along))) {
            squared = d2;
            along = d;
        }
    }
};

// The narrowest caliper width so far: height / |edge|, compared exactly as
// height² / edge²; it is measured across the edge, along its normal (−dy, dx).
struct Width {
    int64_t height = -1;
    GridPoint edge{1, 0};
    void Offer(int64_t h, GridPoint e)
    {
        if (height < 0) {
            height = h;
            edge = e;
            return;
        }
        const int64_t e2 = SquaredLength(e), held2 = SquaredLength(edge);
        // In doubles first (each product within 4e-16 of its value); exactly when close.
        const double offered = static_cast<double>(h) * static_cast<double>(h) * static_cast<double>(held2);
        const double held = static_cast<double>(height) * static_cast<double>(height) * static_cast<double>(e2);
        if (offered > held * (1 + 1e-9)) return;
        bool narrower = offered < held * (1 - 1e-9);
        if (!narrower) {
            const Int128 lhs = static_cast<Int128>(h) * h * held2;
            const Int128 rhs = static_cast<Int128>(height) * height * e2;
            narrower = lhs < rhs || (lhs == rhs && SmallerAngle(Normal(e), Normal(edge)));
        }
        if (narrower) {
            height = h;
            edge = e;
        }
    }
    static int64_t SquaredLength(GridPoint e) { return e.x * e.x + e.y * e.y; }
    static GridPoint Normal(GridPoint e) { return {-e.y, e.x}; }
    double Value() const
    {
        return height < 0 ? 0 : static_cast<double>(height) / std::sqrt(static_cast<double>(SquaredLength(edge)));
    }
};

}  // namespace

double HalfTurnAngle(double dx, double dy)
{
    double angle = std::atan2(dy, dx) * (180.0 / kPi);
    if (angle < 0) angle += 180.0;
    if (angle >= 180.0) angle -= 180.0;
    return angle == 0 ? 0.0 : angle;  // no −0
}

FeretDiameters MeasureCalipers(const std::vector<GridPoint>& hull)
{
    FeretDiameters result;
    const size_t m = hull.size();
    if (m < 2) return result;
    Diameter diameter;
    Width width;
    if (m == 2) {
        diameter.Offer(hull[0], hull[1]);
    } else {
        // For each edge, the corner farthest from its line (the caliper on the other
        // side) moves forward only: each antipodal pair is met once.
        auto next = [m](size_t k) { return k + 1 == m ? 0 : k + 1; };
        size_t j = 1;
        for (size_t i = 0; i < m; ++i) {
            const GridPoint a = hull[i], b = hull[next(i)];
            const GridPoint edge{b.x - a.x, b.y - a.y};
            auto height = [&](const GridPoint& p) { return edge.x * (p.y - a.y) - edge.y * (p.x - a.x); };
            int64_t h = height(hull[j]), beyond;
            while ((beyond = height(hull[next(j)])) > h) {
                j = next(j);
                h = beyond;
            }
            width.Offer(h, edge);
            diameter.Offer(a, hull[j]);
            diameter.Offer(b, hull[j]);
            // An edge parallel to this one: both its ends are antipodal to both of ours.
            if (beyond == h) {
                diameter.Offer(a, hull[next(j)]);
                diameter.Offer(b, hull[next(j)]);
            }
        }
    }
    result.max = std::sqrt(static_cast<double>(diameter.squared));
    result.maxAngle = AngleOf(diameter.along);
    result.min = width.Value();
    result.minAngle = width.height < 0 ? 0 : AngleOf(Width::Normal(width.edge));
    return result;
}
