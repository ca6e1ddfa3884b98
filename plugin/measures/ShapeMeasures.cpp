// SPDX-License-Identifier: MIT
#include "measures/ShapeMeasures.h"

#include "measures/Calipers.h"
#include "measures/ObjectHoles.h"
#include "measures/ObjectSummary.h"
#include "measures/PixelMoments.h"

#include <cmath>

namespace {

// Measures one object in a single pass over shared working room: its rows are read once, and the
// box, profile, ellipse, hull and boundary measures all draw on them. The profile feeds both the
// ellipse and the hull, and the hull feeds the diameters and the solidity, so the steps of
// MeasureShape keep their order. The scratch is refilled for each object.
constexpr double kPi = 3.14159265358979323846;

}  // namespace

ShapeMeasures MeasureShape(const CRally& object, int32_t width, int32_t height, ShapeScratch& scratch, size_t tasks)
{
    ShapeMeasures m;
    ObjectRows& rows = scratch.rows;
    rows.Read(object, tasks);
    if (rows.Empty()) return m;
    const double area = static_cast<double>(rows.Area());

    m.bboxX = rows.MinX();
    // Rows count from the bottom and bboxY from the top: in an image 100 high, a top row of 95
    // gives 100 − 1 − 95 = 4.
    m.bboxY = height - 1 - rows.MaxRow();
    m.bboxWidth = rows.MaxX() - rows.MinX() + 1;
    m.bboxHeight = rows.MaxRow() - rows.MinRow() + 1;
    m.touchesEdge = rows.MinX() == 0 || rows.MinRow() == 0 || rows.MaxX() == width - 1 || rows.MaxRow() == height - 1;
    m.equivalentDiameter = EquivalentDiameter(area);
    const ObjectHoleCount holes = CountHoles(object, scratch.holes);
    m.holesArea = holes.area;
    m.holesCount = holes.count;

    ProfileRows(rows, tasks, scratch.profile);
    const EllipseAxes axes = MeasureEllipse(scratch.profile.sums);
    m.majorAxis = axes.major;
    m.minorAxis = axes.minor;
    m.orientation = axes.orientation;

    PixelSquareHull(scratch.profile.extents, rows.MinX(), scratch.hull, scratch.points);
    const FeretDiameters feret = MeasureCalipers(scratch.hull);
    m.feretMax = feret.max;
    m.feretMaxAngle = feret.maxAngle;
    m.feretMin = feret.min;
    m.feretMinAngle = feret.minAngle;
    const int64_t hullArea2 = TwiceArea(scratch.hull);
    // The hull's area comes doubled, so the object's area is doubled too.
    m.solidity = hullArea2 > 0 ? 2 * area / static_cast<double>(hullArea2) : 0;

    const double boundary = scratch.boundary.Measure(rows, tasks);
    // Without a boundary length the division is skipped and the value is 1.
    const double circularity = boundary > 0 ? 4 * kPi * area / (boundary * boundary) : 1;
    m.circularity = circularity < 1 ? circularity : 1;
    return m;
}
