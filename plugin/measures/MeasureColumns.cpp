// SPDX-License-Identifier: MIT
#include "measures/MeasureColumns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

// Defines the tables of measure columns, turns a comma-separated list of names into columns, and
// writes values with a fixed count of decimals. Both tables are static, so the pointers
// ParseMeasureList hands out stay valid and a column keeps one address, which its test for repeats
// relies on. FormatMeasure gets the decimals from MeasureDecimals and the text from FixedText,
// which goes through WriteFixedText. There, whole-number arithmetic serves the common values and
// std::to_chars the rest. FixedValueExactly starts from the same rounding to get a number instead
// of text.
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
        {"holes_area", MeasureKind::Whole, [](const ShapeMeasures& m) { return double(m.holesArea); }},
        {"holes_count", MeasureKind::Whole, [](const ShapeMeasures& m) { return double(m.holesCount); }},
    };
    return columns;
}

// The two distance columns test their index first: below 0 means no neighbour, and the value
// becomes NaN whatever the distance field holds. The index columns give the negative index itself.
const std::vector<MeasureColumn>& NeighbourMeasureColumns()
{
    static const std::vector<MeasureColumn> columns{
        {"nn_index", MeasureKind::Whole, [](const ShapeMeasures& m) { return double(m.nnIndex); },
         NeighbourNeed::ByCentre},
        {"nn_distance", MeasureKind::Length,
         [](const ShapeMeasures& m) { return m.nnIndex < 0 ? std::nan("") : m.nnDistance; }, NeighbourNeed::ByCentre},
        {"nn_gap_index", MeasureKind::Whole, [](const ShapeMeasures& m) { return double(m.nnGapIndex); },
         NeighbourNeed::ByGap},
        {"nn_gap", MeasureKind::Length,
         [](const ShapeMeasures& m) { return m.nnGapIndex < 0 ? std::nan("") : m.nnGap; }, NeighbourNeed::ByGap},
    };
    return columns;
}

bool NeedsNeighbours(const std::vector<const MeasureColumn*>& columns, NeighbourNeed need)
{
    return std::any_of(columns.begin(), columns.end(), [&](const MeasureColumn* c) { return c->neighbours == need; });
}

bool ParseMeasureList(const std::string& text, std::vector<const MeasureColumn*>& out, std::string& error)
{
    // Cleared first and filled only on success, so a failed parse leaves `out` empty.
    out.clear();
    const std::vector<MeasureColumn>& all = AllMeasureColumns();
    bool everyOne = false;
    std::vector<const MeasureColumn*> named;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // Names are compared as they stand, without trimming: in "solidity, nn_gap" the second
        // name starts with a space and is unknown. An empty text or a trailing comma yields an
        // empty name, which is refused.
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const MeasureColumn* found = nullptr;
        for (const MeasureColumn& c : all)
            if (name == c.name) found = &c;
        for (const MeasureColumn& c : NeighbourMeasureColumns())
            if (name == c.name) found = &c;
        if (name == "all") {
            everyOne = true;
        } else if (!found) {
            error = name.empty() ? "an empty measure name" : "unknown measure '" + name + "'";
            return false;
        } else if (std::find(named.begin(), named.end(), found) != named.end()) {
            error = "measure '" + name + "' given twice";
            return false;
        } else {
            named.push_back(found);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (!everyOne) {
        out = std::move(named);
        return true;
    }
    // With "all", a shape measure that is also named isn't added again; only the named neighbour
    // columns follow, in the order given. "nn_gap,all,solidity" gives the shape table once, then
    // nn_gap.
    for (const MeasureColumn& c : all) out.push_back(&c);
    for (const MeasureColumn* c : named)
        if (c->neighbours != NeighbourNeed::None) out.push_back(c);
    return true;
}

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// The value with `decimals` (0 to 6) decimals as printf writes it, rounded to the
// nearest with ties to even, from the double's exact binary value in whole numbers:
// for values below 2^52 with at most 100 bits after the point (the others, and
// infinities and NaN, are left to to_chars), the written text is −whole / 10^decimals
// or whole / 10^decimals. False when it isn't such a value.
bool RoundFixedExactly(double value, int decimals, bool& negative, UInt128& whole)
{
    if (decimals < 0 || decimals > 6) return false;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);  // |value| = mantissa × 2^−shift
    // Subnormals, with exponent bits 0, have no hidden leading bit and a fixed scale of 2^-1074.
    // The others gain the bit 2^52, and 1075 is the exponent bias 1023 plus the 52 fraction bits.
    int shift = 1074;
    if (biased != 0) {
        mantissa |= uint64_t{1} << 52;
        shift = 1075 - biased;
    }
    if (mantissa != 0 && (shift < 1 || shift > 100)) return false;  // 2^52 and above, tiny, inf, NaN
    // Zero arrives with shift 1074, more than a 128-bit number can be shifted by; with 1 it gives
    // whole 0.
    if (mantissa == 0) shift = 1;
    const UInt128 scaled = static_cast<UInt128>(mantissa) * kPowersOfTen[decimals];  // below 2^73
    whole = scaled >> shift;
    // The remainder against half a unit decides the rounding. 0.125 with two decimals has mantissa
    // 2^52 and shift 55: that is 12.5 units, so whole is 12, rest equals half, and the even 12
    // stays. 0.375 gives 37.5 units, and the odd 37 goes up to 38.
    const UInt128 rest = scaled - (whole << shift), half = static_cast<UInt128>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1))) ++whole;
    // Taken from the sign bit, not from a comparison, so -0.0 and negative values that round to
    // zero keep their minus, as in "-0.000".
    negative = bits >> 63;
    return true;
}

char* WriteFixedExactly(char* out, double value, int decimals)
{
    bool negative = false;
    UInt128 whole = 0;
    if (!RoundFixedExactly(value, decimals, negative, whole)) return nullptr;
    const uint64_t scale = kPowersOfTen[decimals];
    if (negative) *out++ = '-';
    // In 64 bits when it fits: dividing 128 bits takes a library call.
    const bool narrow = (whole >> 64) == 0;
    const uint64_t integer = narrow ? static_cast<uint64_t>(whole) / scale : static_cast<uint64_t>(whole / scale);
    uint64_t digits = narrow ? static_cast<uint64_t>(whole) % scale : static_cast<uint64_t>(whole % scale);
    out = std::to_chars(out, out + 20, integer).ptr;
    if (decimals == 0) return out;
    *out++ = '.';
    // Filled from the right so that leading zeros appear: 3.05 with three decimals has whole 3050,
    // digits 50, and writes "050".
    for (int d = decimals - 1; d >= 0; --d, digits /= 10) out[d] = static_cast<char>('0' + digits % 10);
    return out + decimals;
}

}  // namespace

char* WriteFixedText(char* out, double value, int decimals)
{
    if (char* end = WriteFixedExactly(out, value, decimals)) return end;
    // Takes what the exact route declines: 2^52 and above, tiny values, infinities, NaN and other
    // counts of decimals. A text longer than the room fails here, as 1e70 with three decimals does
    // with its 75 characters, and becomes "nan".
    const auto result = std::to_chars(out, out + kFixedTextRoom, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc()) return result.ptr;
    static const char kNan[] = "nan";
    return std::copy(kNan, kNan + 3, out);
}

double FixedValueExactly(double value, int decimals)
{
    bool negative = false;
    UInt128 whole = 0;
    // Below 2^53 the whole number is a double, and one division rounds the quotient as
    // reading the text does.
    if (RoundFixedExactly(value, decimals, negative, whole) && whole < (UInt128{1} << 53)) {
        const double v =
            static_cast<double>(static_cast<uint64_t>(whole)) / static_cast<double>(kPowersOfTen[decimals]);
        // `whole` carries no sign; negating a zero gives -0.0, which agrees with the text
        // "-0.000".
        return negative ? -v : v;
    }
    char text[kFixedTextRoom];
    const char* end = WriteFixedText(text, value, decimals);
    double read = 0;
    const char* begin = text;
    const bool minus = *begin == '-';
    if (std::from_chars(begin + (minus ? 1 : 0), end, read).ec != std::errc()) return value;  // nan, inf
    return minus ? -read : read;
}

std::string FixedText(double value, int decimals)
{
    char buffer[kFixedTextRoom];
    return std::string(buffer, WriteFixedText(buffer, value, decimals));
}

int MeasureDecimals(const MeasureColumn& column)
{
    switch (column.kind) {
    case MeasureKind::Whole:
    case MeasureKind::WholeLength: return 0;
    case MeasureKind::Ratio: return 4;
    case MeasureKind::Length:
    case MeasureKind::Angle: break;
    }
    // Reached by Length and Angle through the break, and by a value outside the enum.
    return 3;
}

std::string FormatMeasure(const MeasureColumn& column, double value)
{
    return FixedText(value, MeasureDecimals(column));
}
