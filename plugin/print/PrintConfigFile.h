// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/LogFontW.h"
#include "files/AtomicFile.h"
#include "files/ByteStreams.h"
#include "files/FileResult.h"
#include "document/ViewSettings.h"

// The six settings of the printed page, as the Print Setting dialog holds them.
struct PrintConfig {
    std::u16string header, body, footer;
    LogFontW headerFont, bodyFont, footerFont;
};

extern const char kPrintConfigSignature[kSignatureSize];

// The texts' capacities are those of the stored view settings (kHeaderCapacity
// and the others, in UTF-16 units with the terminating zero).

// Each text is written with its terminator, L = 2 × (units + 1), whatever its
// length: a text above its capacity is written whole and refused on reading.
bool WritePrintConfig(ByteSink& sink, const PrintConfig& config);
WriteResult WritePrintConfigFile(const std::string& path, const PrintConfig& config,
                                 const AtomicWriteOptions& options = {});

// `out` is replaced only when the whole file is sound. A text length above its
// capacity, or odd (it can't hold whole UTF-16 units), is a bad format. Each
// text ends at its first zero unit, or after its L bytes without one. Fonts are
// kept as stored, so a file round-trips byte for byte; their heights are
// clamped where they are used (ClampedFontHeight). Bytes after the closing
// signature are ignored.
FileResult ReadPrintConfig(ByteSource& source, PrintConfig& out);
FileResult ParsePrintConfig(const uint8_t* data, size_t size, PrintConfig& out);
FileResult ReadPrintConfigFile(const std::string& path, PrintConfig& out);
