// SPDX-License-Identifier: MIT
#pragma once
// The formats of the codec library: numbers, extensions, names, storable bit counts and options.
#include <array>
#include <initializer_list>
#include <cstdint>
#include <string_view>

#include "ImageLib.h"

namespace imagelib {

using OptionsValue = std::array<uint8_t, kImageLibOptionsSize>;

constexpr uint32_t kFormatCount = 4;

bool IsFormat(uint32_t format);
const ImageLibFmtInfo* FormatInfo(uint32_t format);  // null for an unknown number
const ImageLibExtEntry* ExtensionTable();
bool CanStoreBitCount(uint32_t format, uint32_t bitCount);

// The format whose extension ends the path (after its last '.', ignoring case), or false.
bool FormatFromPath(std::u16string_view path, uint32_t& format);

OptionsValue DefaultOptions(uint32_t format);

// Typed views of an options value.
struct PngOptions {
    uint32_t level;
};
struct TiffOptions {
    uint32_t compression;
    bool append;
};
struct JpegOptions {
    uint32_t quality;
};
enum : uint32_t { kTiffNone = 0, kTiffLzw = 1, kTiffDeflate = 2 };

PngOptions ReadPngOptions(const OptionsValue& value);
TiffOptions ReadTiffOptions(const OptionsValue& value);
JpegOptions ReadJpegOptions(const OptionsValue& value);
void WritePngOptions(OptionsValue& value, PngOptions options);
void WriteTiffOptions(OptionsValue& value, TiffOptions options);
void WriteJpegOptions(OptionsValue& value, JpegOptions options);

}  // namespace imagelib
