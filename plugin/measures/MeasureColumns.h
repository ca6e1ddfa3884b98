// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "measures/ShapeMeasures.h"

// How a measure is written: whole numbers as they are, lengths with three decimals
// (whole-pixel lengths as whole numbers), both also in µm with a resolution, angles
// with three decimals, ratios with four.
enum class MeasureKind { Whole, WholeLength, Length, Angle, Ratio };

// Lengths get a µm column beside them.
inline bool IsLength(MeasureKind kind) { return kind == MeasureKind::Length || kind == MeasureKind::WholeLength; }

// What a column needs beside the object's own shape: its nearest neighbours.
enum class NeighbourNeed { None, ByCentre, ByGap };

// One shape measure as a column of the object tables.
struct MeasureColumn {
    const char* name;
    MeasureKind kind;
    double (*value)(const ShapeMeasures&);
    NeighbourNeed neighbours = NeighbourNeed::None;
};

// Every measure, in the order "all" lists them.
const std::vector<MeasureColumn>& AllMeasureColumns();
// The nearest-neighbour columns, which measure objects against each other and are
// named one by one: "all" keeps to the shape measures.
const std::vector<MeasureColumn>& NeighbourMeasureColumns();
bool NeedsNeighbours(const std::vector<const MeasureColumn*>& columns, NeighbourNeed need);

// Names separated by commas (each once, in the order given); "all" among them stands
// for every shape measure in table order. On an unknown or repeated name, false with `error`
// naming it.
bool ParseMeasureList(const std::string& text, std::vector<const MeasureColumn*>& out, std::string& error);

// The value in the C locale: "12", "3.162", "0.7854".
std::string FormatMeasure(const MeasureColumn& column, double value);
// The decimals FormatMeasure writes.
int MeasureDecimals(const MeasureColumn& column);

// A number with a fixed count of decimals and a dot, whatever the locale ("nan" for
// one longer than kFixedTextRoom characters).
std::string FixedText(double value, int decimals);
// The same text written at `out`, which has room for kFixedTextRoom characters;
// returns its end.
constexpr size_t kFixedTextRoom = 64;
char* WriteFixedText(char* out, double value, int decimals);
// The number that text stands for: the double nearest to it, as reading it gives.
// NaN and infinities stay as they are.
double FixedValueExactly(double value, int decimals);
inline double FixedValue(double value, int decimals)
{
    // Mostly the scaled value in double precision rounds as its exact value does: it is
    // within 2^-22 of it below 2^31, so unless it lies that close to a half, rounding it
    // (adding and taking away 1.5 × 2^52 rounds to a whole number, ties to even) gives
    // the same whole number, and one division the double that reading the text gives.
    static constexpr double kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals >= 0 && decimals <= 6) {
        const double scale = kScales[decimals];
        const double scaled = value * scale;
        if (scaled < 2147483648.0 && scaled > -2147483648.0) {
            constexpr double kRounder = 6755399441055744.0;  // 1.5 × 2^52
            const double whole = (scaled + kRounder) - kRounder;
            const double off = scaled - whole;  // in [-0.5, 0.5]
            if (off < 0.5 - 1.0 / (1 << 20) && off > -0.5 + 1.0 / (1 << 20))
                return whole != 0 ? whole / scale : (value < 0 || (value == 0 && 1 / value < 0) ? -0.0 : 0.0);
        }
    }
    return FixedValueExactly(value, decimals);
}
