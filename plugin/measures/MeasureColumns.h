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

// One shape measure as a column of the object tables.
struct MeasureColumn {
    const char* name;
    MeasureKind kind;
    double (*value)(const ShapeMeasures&);
};

// Every measure, in the order "all" lists them.
const std::vector<MeasureColumn>& AllMeasureColumns();

// Names separated by commas (each once, in the order given); "all" among them stands
// for every measure in table order. On an unknown or repeated name, false with `error`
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
double FixedValue(double value, int decimals);
