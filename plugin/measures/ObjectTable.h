// SPDX-License-Identifier: MIT
#pragma once
// The object table and the summary as comma-separated text in the C locale: the
// format of dimen-cli segment and of the window's CSV export.
#include <cstdint>
#include <string>
#include <vector>

#include "measures/MeasureColumns.h"
#include "measures/ObjectSummary.h"
#include "measures/ShapeMeasures.h"
#include "document/ObjectModel.h"

struct ObjectTableLayout {
    std::vector<const MeasureColumn*> measures;  // extra columns after the fixed ones
    bool fileColumn = false;                     // a first column "file" (several images in one table)
    bool unitColumns = false;                    // µm columns whatever the image, empty without a resolution
    bool outline = false;                        // a last column of the outline points
    // For a spreadsheet, not a program: a text cell it would run as a formula gets a
    // leading apostrophe (SpreadsheetField).
    bool forSpreadsheet = false;
};

// What the table needs of the image: y counts from the top, and one pixel is
// 1e6 / xPelsPerMeter µm on both axes when that is positive.
struct ImageScale {
    int32_t width = 0;
    int32_t height = 0;
    int32_t xPelsPerMeter = 0;
    bool Calibrated() const { return xPelsPerMeter > 0; }
    double UmPerPixel() const { return Calibrated() ? 1e6 / xPelsPerMeter : 0; }
};

// The header line (with its newline); the µm columns appear when `calibrated` or the
// layout asks for them.
std::string ObjectTableHeader(const ObjectTableLayout& layout, bool calibrated);

// Measures looked up by object index: a list of every object's, or a stretch of
// those from the object `first` on.
struct MeasuresByIndex {
    const ShapeMeasures* data = nullptr;
    size_t first = 0;
    MeasuresByIndex(const std::vector<ShapeMeasures>& all) : data(all.data()) {}  // NOLINT: a list is one
    MeasuresByIndex(const ShapeMeasures* stretch, size_t firstIndex) : data(stretch), first(firstIndex) {}
    const ShapeMeasures& operator[](size_t i) const { return data[i - first]; }
};

// The rows of the objects named by `indices` (positions in `objects`, which stay the
// rows' index column); `measures` holds every object's measures when the layout has
// measure columns.
void AppendObjectRows(std::string& out, const ObjectTableLayout& layout, const ObjectList& objects,
                      const std::vector<ShapeMeasures>& measures, const std::vector<size_t>& indices,
                      const ImageScale& image, const std::string& file);
// The same for the objects named by [first, end), a stretch of such indices, with
// `measures` holding those of the objects named.
void AppendObjectRows(std::string& out, const ObjectTableLayout& layout, const ObjectList& objects,
                      MeasuresByIndex measures, const size_t* first, const size_t* end, const ImageScale& image,
                      const std::string& file);

// The outline points as "x,y" pairs separated by blanks, y counted from the top.
std::string OutlineText(const CRally& object, int32_t height);

// `measures`: the table's measure columns; the nearest-neighbour lengths among them
// add their mean and standard deviation (NAME_mean, NAME_stddev, and NAME_mean_um,
// NAME_stddev_um among the µm columns).
std::string SummaryHeader(bool fileColumn, bool unitColumns, const std::vector<const MeasureColumn*>& measures = {});
// The columns' spreads over `measures` (only objects with a neighbour count).
std::vector<MeasureSpread> NeighbourSpreads(const std::vector<const MeasureColumn*>& columns,
                                            const std::vector<ShapeMeasures>& measures);
void AppendSummaryRow(std::string& out, const ObjectSummary& summary, const ImageScale& image, bool fileColumn,
                      bool unitColumns, const std::string& file);

// A CSV field: quoted, with doubled quotes, when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);
// The same for a spreadsheet: a text that begins with "=", "+", "-", "@", a tab or a
// carriage return, which a spreadsheet would run as a formula, first gets an apostrophe,
// which it shows as text (OWASP's advice against CSV injection).
std::string SpreadsheetField(const std::string& text);
