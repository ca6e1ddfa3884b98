// SPDX-License-Identifier: MIT
#include "measures/ObjectTable.h"

#include <cmath>

#include <charconv>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

namespace {

// Writes CSV text for two tables: one row per object, and one summary row per image. The headers
// and the rows are built by separate functions that must choose the same columns in the same
// order, so both sides test the same layout and unit flags and share InSummary. Values that don't
// exist, such as micrometres without a calibration, become empty cells, which keeps the columns
// aligned. NeighbourSpreads prepares the neighbour columns' figures that AppendSummaryRow later
// prints from the summary.
void Appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Appendf(std::string& out, const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have, so longer text is cut to the 255
    // characters before the terminator; a negative result appends nothing.
    if (n > 0) out.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

// Spreads as "mean,median,stddev,min,max" of one value, each times `scale`.
void AppendSpread(std::string& out, const ValueSpread& s, double scale, int decimals)
{
    // The comma comes before each value, so the text continues a row that already has a cell.
    for (double v : {s.mean, s.median, s.stddev, s.min, s.max}) out += "," + FixedText(v * scale, decimals);
}

// In the order in which AppendSpread writes the values.
const char* const kSpreadNames[] = {"mean", "median", "stddev", "min", "max"};

}  // namespace

// Text with a comma, quote or line break is put in quotes, with inner quotes doubled: a"b becomes
// "a""b". Other text comes back as it is.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A leading apostrophe makes spreadsheet programs take the field as text instead of a formula: =A1
// becomes '=A1. It goes on before CsvField, so it ends up inside any quotes.
std::string SpreadsheetField(const std::string& text)
{
    const bool formula = !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos;
    return CsvField(formula ? "'" + text : text);
}

// Any change to the columns here needs the same change in AppendObjectRows. `calibrated` must
// agree with the image's Calibrated(), or the unit columns won't match the rows.
std::string ObjectTableHeader(const ObjectTableLayout& layout, bool calibrated)
{
    const bool units = calibrated || layout.unitColumns;
    std::string h = layout.fileColumn ? "file," : "";
    h += "index,area,perimeter,centre_x,centre_y,centre_row,outline_points";
    if (units) h += ",area_um2,perimeter_um";
    for (const MeasureColumn* c : layout.measures) {
        h += std::string(",") + c->name;
        if (units && IsLength(c->kind)) h += std::string(",") + c->name + "_um";
    }
    if (layout.outline) h += ",outline";
    return h + "\n";
}

// Gives "x,y" pairs parted by spaces, with y counted up from the bottom row: at height 100, row 0
// becomes 99.
std::string OutlineText(const CRally& object, int32_t height)
{
    std::string s;
    for (const PixelPos& p : object.outline.pixels) {
        if (!s.empty()) s += ' ';
        s += std::to_string(p.x) + "," + std::to_string(height - 1 - p.row);
    }
    return s;
}

void AppendObjectRows(std::string& out, const ObjectTableLayout& layout, const ObjectList& objects,
                      const std::vector<ShapeMeasures>& measures, const std::vector<size_t>& indices,
                      const ImageScale& image, const std::string& file)
{
    AppendObjectRows(out, layout, objects, measures, indices.data(), indices.data() + indices.size(), image, file);
}

// The indices choose the objects and their order; the same index picks the object and its measures
// and is printed as the row's first number.
void AppendObjectRows(std::string& out, const ObjectTableLayout& layout, const ObjectList& objects,
                      MeasuresByIndex measures, const size_t* first, const size_t* end, const ImageScale& image,
                      const std::string& file)
{
    const bool units = image.Calibrated() || layout.unitColumns;
    const double um = image.UmPerPixel();
    const std::string filePrefix =
        layout.fileColumn ? (layout.forSpreadsheet ? SpreadsheetField(file) : CsvField(file)) + "," : "";
    // A row of numbers (a segmentation of millions of objects makes as many) is put
    // together in `line` and appended at once.
    const size_t numbers = 9 + 2 * layout.measures.size();
    std::vector<char> line(numbers * (kFixedTextRoom + 1) + 1);
    for (const size_t* at = first; at != end; ++at) {
        const size_t i = *at;
        const CRally& o = objects[i];
        if (!filePrefix.empty()) out += filePrefix;
        char* p = line.data();
        // 21 characters hold any int64_t, whose longest text is 20 with the sign.
        auto whole = [&p](int64_t n) { p = std::to_chars(p, p + 21, n).ptr; };
        auto fixed = [&p](double v, int decimals) {
            *p++ = ',';
            p = WriteFixedText(p, v, decimals);
        };
        whole(static_cast<int64_t>(i));
        for (int64_t n : {int64_t{o.area}, int64_t{o.perimeter}, int64_t{o.centreX},
                          static_cast<int64_t>(image.height) - 1 - o.centreRow, int64_t{o.centreRow},
                          static_cast<int64_t>(o.outline.pixels.size())}) {
            *p++ = ',';
            whole(n);
        }
        if (image.Calibrated()) {
            // Area scales by the square and perimeter by the plain factor: at 0.5 µm per pixel,
            // 200 pixels are 50.000 µm².
            fixed(o.area * um * um, 3);
            fixed(o.perimeter * um, 3);
        } else if (units) {
            *p++ = ',';
            *p++ = ',';
        }
        for (const MeasureColumn* c : layout.measures) {
            const double value = c->value(measures[i]);
            fixed(value, MeasureDecimals(*c));
            if (units && IsLength(c->kind)) {
                if (image.Calibrated()) fixed(value * um, 3);
                else *p++ = ',';
            }
        }
        out.append(line.data(), static_cast<size_t>(p - line.data()));
        // The quotes are needed because the pairs contain commas.
        if (layout.outline) out += ",\"" + OutlineText(o, image.height) + "\"";
        out += '\n';
    }
}

namespace {

// Shared by the header and NeighbourSpreads, so that names and values cover the same measures.
bool InSummary(const MeasureColumn* c) { return c->neighbours != NeighbourNeed::None && IsLength(c->kind); }

// Writes two cells per measure in the summary's order, which has to be that of the columns given
// to SummaryHeader. A measure that no object has leaves both cells empty.
void AppendMeasureSpreads(std::string& out, const ObjectSummary& summary, double scale)
{
    for (const MeasureSpread& m : summary.measures) {
        if (m.count == 0) out += ",,";
        else out += "," + FixedText(m.spread.mean * scale, 3) + "," + FixedText(m.spread.stddev * scale, 3);
    }
}

}  // namespace

std::vector<MeasureSpread> NeighbourSpreads(const std::vector<const MeasureColumn*>& columns,
                                            const std::vector<ShapeMeasures>& measures)
{
    std::vector<MeasureSpread> out;
    for (const MeasureColumn* c : columns) {
        if (!InSummary(c)) continue;
        std::vector<double> values;
        for (const ShapeMeasures& m : measures) {
            const double v = c->value(m);
            // NaN marks an object without this measure; it would spoil the mean, so it is left out
            // and not counted.
            if (!std::isnan(v)) values.push_back(v);
        }
        MeasureSpread spread{c->name};
        // The count has to be read before the values are moved away on the next line.
        spread.count = static_cast<int64_t>(values.size());
        spread.spread = SpreadOf(std::move(values));
        out.push_back(spread);
    }
    return out;
}

// Unit columns repeat the whole pixel block after it, and depend on `unitColumns` alone;
// AppendSummaryRow must be given the same flag.
std::string SummaryHeader(bool fileColumn, bool unitColumns, const std::vector<const MeasureColumn*>& measures)
{
    std::string h = fileColumn ? "file," : "";
    h += "count,total_area,area_fraction";
    for (const char* n : kSpreadNames) h += std::string(",area_") + n;
    for (const char* n : kSpreadNames) h += std::string(",equivalent_diameter_") + n;
    for (const MeasureColumn* c : measures)
        if (InSummary(c)) h += std::string(",") + c->name + "_mean," + c->name + "_stddev";
    if (unitColumns) {
        h += ",total_area_um2";
        for (const char* n : kSpreadNames) h += std::string(",area_") + n + "_um2";
        for (const char* n : kSpreadNames) h += std::string(",equivalent_diameter_") + n + "_um";
        for (const MeasureColumn* c : measures)
            if (InSummary(c)) h += std::string(",") + c->name + "_mean_um," + c->name + "_stddev_um";
    }
    return h + "\n";
}

void AppendSummaryRow(std::string& out, const ObjectSummary& summary, const ImageScale& image, bool fileColumn,
                      bool unitColumns, const std::string& file)
{
    if (fileColumn) out += CsvField(file) + ",";
    Appendf(out, "%" PRId64 ",%" PRId64 ",%s", summary.count, summary.totalArea,
            FixedText(summary.areaFraction, 6).c_str());
    const bool any = summary.count > 0;  // without objects the spreads are empty cells
    if (any) {
        AppendSpread(out, summary.area, 1, 3);
        AppendSpread(out, summary.equivalentDiameter, 1, 3);
    } else {
        // Ten commas stand for the two spreads of five values.
        out += ",,,,,,,,,,";
    }
    AppendMeasureSpreads(out, summary, 1);
    if (unitColumns) {
        const double um = image.UmPerPixel();
        if (!image.Calibrated()) {
            // Eleven commas: one for the total area and ten for the two spreads. The loop adds two
            // per measure.
            out += ",,,,,,,,,,,";
            for (size_t i = 0; i < summary.measures.size(); ++i) out += ",,";
        } else {
            out += "," + FixedText(static_cast<double>(summary.totalArea) * um * um, 3);
            if (any) {
                // Each figure of the area spread, its standard deviation included, scales by the
                // square of the pixel size, those of the diameter by the size itself.
                AppendSpread(out, summary.area, um * um, 3);
                AppendSpread(out, summary.equivalentDiameter, um, 3);
            } else {
                out += ",,,,,,,,,,";
            }
            AppendMeasureSpreads(out, summary, um);
        }
    }
    out += "\n";
}
