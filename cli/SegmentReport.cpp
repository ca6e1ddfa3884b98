// SPDX-License-Identifier: MIT
#include "SegmentReport.h"

#include "NumberFormat.h"
#include "SegmentedImage.h"

#include "measures/ShapeMeasures.h"

#include <cinttypes>
#include <cstdio>

namespace {

std::string OutlineJson(const CRally& o, int32_t height)
{
    std::string s = "[";
    for (size_t i = 0; i < o.outline.pixels.size(); ++i) {
        const PixelPos& p = o.outline.pixels[i];
        s += (i ? ",[" : "[") + std::to_string(p.x) + "," + std::to_string(height - 1 - p.row) + "]";
    }
    return s + "]";
}

// The entries of the objects, each on a line of its own after `indent`, separated by
// commas, as the array of objects has always been written.
std::string ObjectsJson(const std::vector<CRally>& objects, const std::vector<ShapeMeasures>& measures,
                        const std::vector<size_t>& indices, const ImageScale& image, const SegmentSettings& settings,
                        const char* indent)
{
    const double um = image.UmPerPixel();
    std::string s;
    char buffer[256];
    bool first = true;
    for (size_t i : indices) {
        const CRally& o = objects[i];
        std::snprintf(buffer, sizeof buffer,
                      "%s\n%s{\"index\": %zu, \"area\": %d, \"perimeter\": %d, \"centre_x\": %d, \"centre_y\": %d, "
                      "\"centre_row\": %d, \"outline_points\": %zu",
                      first ? "" : ",", indent, i, o.area, o.perimeter, o.centreX, image.height - 1 - o.centreRow,
                      o.centreRow, o.outline.pixels.size());
        s += buffer;
        first = false;
        if (image.Calibrated())
            s += ", \"area_um2\": " + FormatFixed(o.area * um * um, 3) +
                 ", \"perimeter_um\": " + FormatFixed(o.perimeter * um, 3);
        for (const MeasureColumn* c : settings.layout.measures) {
            const double value = c->value(measures[i]);
            s += std::string(", \"") + c->name + "\": " + FormatMeasure(*c, value);
            if (image.Calibrated() && IsLength(c->kind))
                s += std::string(", \"") + c->name + "_um\": " + FormatFixed(value * um, 3);
        }
        if (settings.layout.outline) s += ", \"outline\": " + OutlineJson(o, image.height);
        s += "}";
    }
    return s;
}

std::string SpreadJson(const char* name, const ValueSpread& v, double scale, bool any)
{
    std::string s = std::string("\"") + name + "\": {";
    const char* keys[] = {"mean", "median", "stddev", "min", "max"};
    const double values[] = {v.mean, v.median, v.stddev, v.min, v.max};
    for (int k = 0; k < 5; ++k)
        s += std::string(k ? ", \"" : "\"") + keys[k] + "\": " + (any ? FormatFixed(values[k] * scale, 3) : "null");
    return s + "}";
}

std::string SummaryJson(const ObjectSummary& summary, const ImageScale& image)
{
    const bool any = summary.count > 0;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer,
                  "{\"count\": %" PRId64 ", \"total_area\": %" PRId64 ", \"area_fraction\": ", summary.count,
                  summary.totalArea);
    std::string s = buffer + FormatFixed(summary.areaFraction, 6);
    s += ", " + SpreadJson("area", summary.area, 1, any);
    s += ", " + SpreadJson("equivalent_diameter", summary.equivalentDiameter, 1, any);
    if (image.Calibrated()) {
        const double um = image.UmPerPixel();
        s += ", \"total_area_um2\": " + FormatFixed(static_cast<double>(summary.totalArea) * um * um, 3);
        s += ", " + SpreadJson("area_um2", summary.area, um * um, any);
        s += ", " + SpreadJson("equivalent_diameter_um", summary.equivalentDiameter, um, any);
    }
    return s + "}";
}

}  // namespace

std::string JsonString(const std::string& text)
{
    std::string s = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            s += escape;
        } else {
            s += static_cast<char>(c);
        }
    }
    return s + "\"";
}

ImageReport ReportImage(const std::string& path, const SegmentSettings& settings)
{
    ImageReport report;
    SegmentedImage image;
    if (!image.LoadImage(path, settings.maxImagePixels, report.error)) return report;
    SegmentationParams params = settings.params;
    if (settings.autoGray) {
        const std::optional<AutoWindow> window = ChooseGrayWindow(image.Image().Describe(), *settings.autoGray);
        if (!window) {
            report.error = "cannot choose a gray window for " + path + ": it has fewer than two gray values";
            return report;
        }
        params.grayMin = window->grayMin;
        params.grayMax = window->grayMax;
        report.note = "gray window " + std::to_string(window->grayMin) + ":" + std::to_string(window->grayMax) +
                      " (Otsu threshold " + std::to_string(window->threshold) + ") for " + path;
        report.gray = "{\"threshold\": " + std::to_string(window->threshold) +
                      ", \"min\": " + std::to_string(window->grayMin) +
                      ", \"max\": " + std::to_string(window->grayMax) + "}";
    }
    image.SegmentWith(params);
    report.ok = true;

    const ImageScale scale{image.Image().Width(), image.Height(), image.XPelsPerMeter()};
    report.calibrated = scale.Calibrated();
    const std::vector<CRally>& objects = image.Objects().objects;
    std::vector<ShapeMeasures> measures;
    if (!settings.layout.measures.empty() || settings.excludeEdges)
        measures = MeasureShapes(objects, scale.width, scale.height);
    std::vector<size_t> kept;
    std::vector<int64_t> areas;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (settings.excludeEdges && measures[i].touchesEdge) continue;
        kept.push_back(i);
        areas.push_back(objects[i].area);
    }
    if (settings.summary != SummaryMode::Only) {
        if (settings.format == OutputFormat::Csv)
            AppendObjectRows(report.rows, settings.layout, objects, measures, kept, scale, path);
        else report.rows = ObjectsJson(objects, measures, kept, scale, settings, settings.jsonImages ? "    " : "  ");
    }
    if (settings.summary != SummaryMode::None) {
        const ObjectSummary summary =
            SummariseObjects(areas, static_cast<int64_t>(scale.width) * static_cast<int64_t>(scale.height));
        if (settings.format == OutputFormat::Csv)
            AppendSummaryRow(report.summary, summary, scale, settings.layout.fileColumn,
                             settings.layout.unitColumns || scale.Calibrated(), path);
        else report.summary = SummaryJson(summary, scale);
    }
    return report;
}
