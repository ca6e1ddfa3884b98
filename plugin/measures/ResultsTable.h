// SPDX-License-Identifier: MIT
#pragma once
// The rows of the window's Results table: each object's values in the shown unit
// (µm and µm² with a resolution, pixels without), sortable by any column.
#include <cstdint>
#include <string>
#include <vector>

#include "measures/ObjectSummary.h"
#include "measures/ObjectTable.h"
#include "document/ObjectModel.h"

enum ResultsColumn : int {
    kResultsNumber,  // the object number, index + 1
    kResultsArea,
    kResultsPerimeter,
    kResultsCentreX,  // pixels, from the left
    kResultsCentreY,  // pixels, from the top
    kResultsEquivalentDiameter,
    kResultsFeretMax,
    kResultsFeretMin,
    kResultsCircularity,
    kResultsTouchesEdge,  // 0 or 1
    kResultsColumns
};

struct ResultsRow {
    int32_t index = 0;  // in the object list
    double values[kResultsColumns] = {};
};

struct ResultsTable {
    std::vector<ResultsRow> rows;  // in the order shown
    bool calibrated = false;
    ObjectSummary summary;  // in pixels
    double umPerPixel = 0;
};

// The rows in list order, with the summary of all objects.
ResultsTable BuildResultsTable(const ObjectList& objects, const ImageScale& image);

// Orders the rows by one column, equal values by object number; stable.
void SortResults(std::vector<ResultsRow>& rows, int column, bool descending);

// A value as the table shows it, with `decimalPoint` ('.' or ',').
std::string ResultsCellText(const ResultsRow& row, int column, bool calibrated, char decimalPoint);

// The rows at `positions` (into table.rows) under a header line, tab-separated, one
// line each ending in "\n", for a spreadsheet.
std::string ResultsTabText(const ResultsTable& table, const std::vector<size_t>& positions,
                           const std::vector<std::string>& headers, char decimalPoint);
