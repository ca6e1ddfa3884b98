// SPDX-License-Identifier: MIT
#include "measures/ResultsTable.h"

#include "measures/MeasureColumns.h"
#include "measures/ObjectShapes.h"

#include <algorithm>

// Turns the found objects into rows of numbers, puts the rows in order and writes them as text.
// Lengths are converted once, while the rows are built, so sorting compares the full stored values
// and rounding happens only when a cell becomes text. Each row keeps its index in the object list,
// which still identifies the object after sorting has moved the row. Copied text takes positions
// in the shown order, not object indices.
ResultsTable BuildResultsTable(const ObjectList& objects, const ImageScale& image)
{
    ResultsTable table;
    table.calibrated = image.Calibrated();
    table.umPerPixel = image.UmPerPixel();
    // A factor of 1 keeps pixels. At 0.5 µm a pixel, a perimeter of 60 becomes 30 µm and an area
    // of 200, scaled twice, becomes 50 µm².
    const double length = table.calibrated ? table.umPerPixel : 1;
    const std::vector<ShapeMeasures> measures = MeasureShapes(objects, image.width, image.height);
    table.rows.resize(objects.size());
    std::vector<int64_t> areas(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        const CRally& o = objects[i];
        const ShapeMeasures& m = measures[i];
        ResultsRow& row = table.rows[i];
        row.index = static_cast<int32_t>(i);
        double* v = row.values;
        v[kResultsNumber] = static_cast<double>(i + 1);
        v[kResultsArea] = o.area * length * length;
        v[kResultsPerimeter] = o.perimeter * length;
        v[kResultsCentreX] = o.centreX;
        // Object rows count from the bottom and the table from the top: in an image 100 high, row
        // 0 shows as 99.
        v[kResultsCentreY] = image.height - 1 - o.centreRow;
        v[kResultsEquivalentDiameter] = m.equivalentDiameter * length;
        v[kResultsFeretMax] = m.feretMax * length;
        v[kResultsFeretMin] = m.feretMin * length;
        v[kResultsCircularity] = m.circularity;
        v[kResultsTouchesEdge] = m.touchesEdge ? 1 : 0;
        // The unscaled count, because the summary stays in pixels even when the rows don't.
        areas[i] = o.area;
    }
    // Widened before multiplying, so a very large image doesn't overflow 32 bits.
    table.summary = SummariseObjects(areas, static_cast<int64_t>(image.width) * image.height);
    return table;
}

void SortResults(std::vector<ResultsRow>& rows, int column, bool descending)
{
    // Any other column, such as the model's initial -1, leaves the order as it is.
    if (column < 0 || column >= kResultsColumns) return;
    std::sort(rows.begin(), rows.end(), [column, descending](const ResultsRow& a, const ResultsRow& b) {
        const double x = a.values[column], y = b.values[column];
        // Only the values reverse when descending; ties still go by rising index, so no two
        // objects compare equal and std::sort gives one definite order.
        if (x != y) return descending ? x > y : x < y;
        return a.index < b.index;
    });
}

std::string ResultsCellText(const ResultsRow& row, int column, bool calibrated, char decimalPoint)
{
    // Not range-checked here: the caller passes a column below kResultsColumns.
    const double v = row.values[column];
    int decimals = 3;
    switch (column) {
    case kResultsNumber:
    case kResultsCentreX:
    case kResultsCentreY:
    case kResultsTouchesEdge: decimals = 0; break;
    case kResultsArea:
    case kResultsPerimeter: decimals = calibrated ? 3 : 0; break;
    case kResultsCircularity: decimals = 4; break;
    default: break;
    }
    std::string text = FixedText(v, decimals);
    if (decimalPoint != '.') std::replace(text.begin(), text.end(), '.', decimalPoint);
    return text;
}

std::string ResultsTabText(const ResultsTable& table, const std::vector<size_t>& positions,
                           const std::vector<std::string>& headers, char decimalPoint)
{
    std::string out;
    for (size_t c = 0; c < headers.size(); ++c) out += (c ? "\t" : "") + headers[c];
    out += "\n";
    for (size_t p : positions) {
        // Positions past the last row are skipped, not treated as errors.
        if (p >= table.rows.size()) continue;
        for (int c = 0; c < kResultsColumns; ++c)
            out += (c ? "\t" : "") + ResultsCellText(table.rows[p], c, table.calibrated, decimalPoint);
        out += "\n";
    }
    return out;
}
