// SPDX-License-Identifier: MIT
#include "measures/MeasureColumns.h"

#include <charconv>

const std::vector<MeasureColumn>& AllMeasureColumns()
{
    static const std::vector<MeasureColumn> columns = {
        {"bbox_x", MeasureKind::Whole, [](const ShapeMeasures& m) { return double(m.bboxX); }},
        {"bbox_y", MeasureKind::Whole, [](const ShapeMeasures& m) { return double(m.bboxY); }},
        {"bbox_width", MeasureKind::WholeLength, [](const ShapeMeasures& m) { return double(m.bboxWidth); }},
        {"bbox_height", MeasureKind::WholeLength, [](const ShapeMeasures& m) { return double(m.bboxHeight); }},
        {"touches_edge", MeasureKind::Whole, [](const ShapeMeasures& m) { return m.touchesEdge ? 1.0 : 0.0; }},
        {"equivalent_diameter", MeasureKind::Length, [](const ShapeMeasures& m) { return m.equivalentDiameter; }},
        {"major_axis", MeasureKind::Length, [](const ShapeMeasures& m) { return m.majorAxis; }},
        {"minor_axis", MeasureKind::Length, [](const ShapeMeasures& m) { return m.minorAxis; }},
        {"orientation", MeasureKind::Angle, [](const ShapeMeasures& m) { return m.orientation; }},
        {"feret_max", MeasureKind::Length, [](const ShapeMeasures& m) { return m.feretMax; }},
        {"feret_max_angle", MeasureKind::Angle, [](const ShapeMeasures& m) { return m.feretMaxAngle; }},
        {"feret_min", MeasureKind::Length, [](const ShapeMeasures& m) { return m.feretMin; }},
        {"feret_min_angle", MeasureKind::Angle, [](const ShapeMeasures& m) { return m.feretMinAngle; }},
        {"solidity", MeasureKind::Ratio, [](const ShapeMeasures& m) { return m.solidity; }},
        {"circularity", MeasureKind::Ratio, [](const ShapeMeasures& m) { return m.circularity; }},
    };
    return columns;
}

bool ParseMeasureList(const std::string& text, std::vector<const MeasureColumn*>& out, std::string& error)
{
    out.clear();
    const std::vector<MeasureColumn>& all = AllMeasureColumns();
    if (text == "all") {
        for (const MeasureColumn& c : all) out.push_back(&c);
        return true;
    }
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const MeasureColumn* found = nullptr;
        for (const MeasureColumn& c : all)
            if (name == c.name) found = &c;
        if (!found) {
            error = name.empty() ? "an empty measure name" : "unknown measure '" + name + "'";
            return false;
        }
        for (const MeasureColumn* c : out)
            if (c == found) {
                error = "measure '" + name + "' given twice";
                return false;
            }
        out.push_back(found);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

std::string FixedText(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "nan";
    return std::string(buffer, result.ptr);
}

std::string FormatMeasure(const MeasureColumn& column, double value)
{
    switch (column.kind) {
    case MeasureKind::Whole:
    case MeasureKind::WholeLength: return FixedText(value, 0);
    case MeasureKind::Ratio: return FixedText(value, 4);
    case MeasureKind::Length:
    case MeasureKind::Angle: break;
    }
    return FixedText(value, 3);
}
