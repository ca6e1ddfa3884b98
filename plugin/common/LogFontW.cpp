// SPDX-License-Identifier: MIT
#include "common/LogFontW.h"

#include "shared/ByteIO.h"

#include <algorithm>

// The scan stops at the array's end as well as at a zero, because Read can fill all 32 units
// without a terminator.
std::u16string LogFontW::FaceName() const
{
    size_t n = 0;
    while (n < kFaceNameUnits && faceName[n] != 0) ++n;
    return std::u16string(faceName, n);
}

void LogFontW::SetFaceName(const std::u16string& name)
{
    // The whole array is cleared first: it supplies the terminator, and no units of a longer
    // earlier name are left for Write to store or operator== to compare.
    std::fill(std::begin(faceName), std::end(faceName), u'\0');
    // One unit is held back for the terminator, so a name of 40 units keeps its first 31.
    const size_t n = std::min(name.size(), kFaceNameUnits - 1);
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), faceName);
}

// The caller provides 92 bytes. Fields go out one at a time at fixed offsets, so the struct's
// layout in memory doesn't matter: 5 × 4 bytes, then 8 single bytes up to offset 28, then 32 × 2
// bytes of name.
void LogFontW::Write(uint8_t* out) const
{
    PutI32(out + 0, height);
    PutI32(out + 4, width);
    PutI32(out + 8, escapement);
    PutI32(out + 12, orientation);
    PutI32(out + 16, weight);
    out[20] = italic;
    out[21] = underline;
    out[22] = strikeOut;
    out[23] = charSet;
    out[24] = outPrecision;
    out[25] = clipPrecision;
    out[26] = quality;
    out[27] = pitchAndFamily;
    for (size_t i = 0; i < kFaceNameUnits; ++i) PutU16(out + 28 + 2 * i, faceName[i]);
}

// Mirrors Write offset for offset, so a change to one needs the same change in the other. It needs
// 92 readable bytes and takes the values as they are; the height is not clamped here.
LogFontW LogFontW::Read(const uint8_t* in)
{
    LogFontW f;
    f.height = GetI32(in + 0);
    f.width = GetI32(in + 4);
    f.escapement = GetI32(in + 8);
    f.orientation = GetI32(in + 12);
    f.weight = GetI32(in + 16);
    f.italic = in[20];
    f.underline = in[21];
    f.strikeOut = in[22];
    f.charSet = in[23];
    f.outPrecision = in[24];
    f.clipPrecision = in[25];
    f.quality = in[26];
    f.pitchAndFamily = in[27];
    for (size_t i = 0; i < kFaceNameUnits; ++i) f.faceName[i] = static_cast<char16_t>(GetU16(in + 28 + 2 * i));
    return f;
}

// All 32 name units count, including those after the terminator: two records that give the same
// FaceName() can still differ here.
bool LogFontW::operator==(const LogFontW& o) const
{
    return height == o.height && width == o.width && escapement == o.escapement && orientation == o.orientation &&
           weight == o.weight && italic == o.italic && underline == o.underline && strikeOut == o.strikeOut &&
           charSet == o.charSet && outPrecision == o.outPrecision && clipPrecision == o.clipPrecision &&
           quality == o.quality && pitchAndFamily == o.pitchAndFamily &&
           std::equal(std::begin(faceName), std::end(faceName), o.faceName);
}

// The sign survives the clamp: -5000 becomes -2000.
int32_t ClampedFontHeight(int32_t height) { return std::clamp(height, -kMaxFontHeight, kMaxFontHeight); }
