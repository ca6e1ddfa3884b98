// SPDX-License-Identifier: MIT
#include "Formats.h"

namespace imagelib {
namespace {

// Sets bit c for each bit count c, so {8, 24} becomes 0x01000100. The counts must be below 32 to
// fit the mask.
constexpr uint32_t Bits(std::initializer_list<uint32_t> counts)
{
    uint32_t mask = 0;
    for (uint32_t c : counts) mask |= 1u << c;
    return mask;
}

// Palette and gray bitmaps keep their depth in PNG, TIFF and BMP; JPEG stores 8-bit
// samples only, so it takes 8-bit (as gray or expanded colour) and 24-bit bitmaps.
const ImageLibFmtInfo kInfos[kFormatCount] = {
    {kImageLibPng, Bits({1, 4, 8, 24}), u"png", 1, u"Portable Network Graphics"},
    {kImageLibTiff, Bits({1, 4, 8, 24}), u"tif", 1, u"Tagged Image File Format"},
    {kImageLibBmp, Bits({1, 4, 8, 24}), u"bmp", 0, u"Device-Independent Bitmap"},
    {kImageLibJpeg, Bits({8, 24}), u"jpg", 1, u"JPEG"},
};

// The null entry ends the table for loops that have no count, such as the one in FormatFromPath.
// The extensions must be in lower case, because only the path's side of the comparison is folded.
const ImageLibExtEntry kExtensions[] = {
    {u"png", kImageLibPng},   {u"tif", kImageLibTiff}, {u"tiff", kImageLibTiff},
    {u"bmp", kImageLibBmp},   {u"dib", kImageLibBmp},  {u"jpg", kImageLibJpeg},
    {u"jpeg", kImageLibJpeg}, {u"jpe", kImageLibJpeg}, {nullptr, 0},
};

// Folds ASCII letters only, whatever the locale; other characters are compared as they are.
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

// The number lies in the first four bytes, lowest byte first on any machine: 90 is stored as 5A 00
// 00 00.
uint32_t GetU32(const OptionsValue& v)
{
    return uint32_t(v[0]) | uint32_t(v[1]) << 8 | uint32_t(v[2]) << 16 | uint32_t(v[3]) << 24;
}
void PutU32(OptionsValue& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i) v[i] = uint8_t(x >> (8 * i));
}

}  // namespace

bool IsFormat(uint32_t format) { return format < kFormatCount; }
// The format number is itself the index into kInfos, so the rows must stay in the order of the
// format constants.
const ImageLibFmtInfo* FormatInfo(uint32_t format) { return IsFormat(format) ? &kInfos[format] : nullptr; }
const ImageLibExtEntry* ExtensionTable() { return kExtensions; }

bool CanStoreBitCount(uint32_t format, uint32_t bitCount)
{
    // The test against 32 comes before the shift, which would be undefined for larger counts. For
    // JPEG, 24 finds its bit set and 4 doesn't.
    return IsFormat(format) && bitCount < 32 && (kInfos[format].saveBitCounts >> bitCount & 1u);
}

bool FormatFromPath(std::u16string_view path, uint32_t& format)
{
    // Only the last dot counts: "scan.old.PNG" gives "PNG", which matches png. For "scans.d/page"
    // the rest is "d/page", and its slash shows that the file has no extension. A path ending in a
    // dot leaves an empty extension, which matches no entry. `format` is set only on success.
    size_t dot = path.rfind(u'.');
    if (dot == std::u16string_view::npos) return false;
    std::u16string_view ext = path.substr(dot + 1);
    if (ext.find(u'/') != std::u16string_view::npos) return false;  // the dot belongs to a folder
    for (const ImageLibExtEntry* e = kExtensions; e->extension; ++e) {
        std::u16string_view known(e->extension);
        if (known.size() != ext.size()) continue;
        bool same = true;
        for (size_t i = 0; i < ext.size() && same; ++i) same = Lower(ext[i]) == known[i];
        if (same) {
            format = e->format;
            return true;
        }
    }
    return false;
}

OptionsValue DefaultOptions(uint32_t format)
{
    // Starts from all zeros, since the writers set only the bytes they use. BMP and unknown
    // formats keep the zeros.
    OptionsValue value{};
    if (format == kImageLibPng) WritePngOptions(value, {1});
    if (format == kImageLibTiff) WriteTiffOptions(value, {kTiffLzw, false});
    if (format == kImageLibJpeg) WriteJpegOptions(value, {90});
    return value;
}

PngOptions ReadPngOptions(const OptionsValue& value) { return {GetU32(value)}; }
// The fifth byte is the append flag: any nonzero value reads as true, though the writer stores
// just 0 or 1.
TiffOptions ReadTiffOptions(const OptionsValue& value) { return {GetU32(value), value[4] != 0}; }
JpegOptions ReadJpegOptions(const OptionsValue& value) { return {GetU32(value)}; }

void WritePngOptions(OptionsValue& value, PngOptions options) { PutU32(value, options.level); }
void WriteTiffOptions(OptionsValue& value, TiffOptions options)
{
    PutU32(value, options.compression);
    value[4] = options.append ? 1 : 0;
}
void WriteJpegOptions(OptionsValue& value, JpegOptions options) { PutU32(value, options.quality); }

}  // namespace imagelib
