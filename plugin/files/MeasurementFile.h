// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/DimensionModel.h"
#include "files/AtomicFile.h"
#include "files/ByteStreams.h"
#include "files/ExtensionSection.h"
#include "files/FileResult.h"
#include "image/ImageBlock.h"
#include "document/ObjectModel.h"

// What a measurement file holds. The image block is a malloc block of exactly
// the stored length; the content owns it until the receiver takes it with
// TakeBlock (ApplyMeasurement does), and frees it otherwise.
struct MeasurementContent {
    ImageBlock block;
    SegmentationParams params;
    std::vector<TangentPair> pairs;   // object indices, unchecked: the rebuild refuses bad ones
    std::vector<StoredChain> chains;  // picked points, y from the top row
    ExtensionSection extension;       // what follows the closing signature

    MeasurementContent() = default;
    ~MeasurementContent() { ReleaseImageBlock(block); }
    MeasurementContent(MeasurementContent&& o) noexcept;
    MeasurementContent& operator=(MeasurementContent&& o) noexcept;
    MeasurementContent(const MeasurementContent&) = delete;
    MeasurementContent& operator=(const MeasurementContent&) = delete;

    ImageBlock TakeBlock();
};

extern const char kMeasurementSignature[kSignatureSize];

// The file's bytes: the image block with its whole length N, the six
// parameters, each tangent record's two object indices and each chain's picked
// points, between five signatures; then the extension section, if it holds anything.
bool WriteMeasurement(ByteSink& sink, const ImageBlock& viewBlock, const SegmentationParams& params,
                      const std::vector<TangentRecord>& tangents, const std::vector<Chain>& chains,
                      const ExtensionSection& extension = ExtensionSection{});

// Writes through a temporary file, so a failed save keeps the previous file.
WriteResult WriteMeasurementFile(const std::string& path, const ImageBlock& viewBlock, const SegmentationParams& params,
                                 const std::vector<TangentRecord>& tangents, const std::vector<Chain>& chains,
                                 const AtomicWriteOptions& options = {},
                                 const ExtensionSection& extension = ExtensionSection{});

// Reads a whole file; `out` is replaced only when every field and signature is
// sound. A length or count that the rest of the file can't hold, or an image
// block whose header, colour table and rows don't fit in its length, is a bad
// format; nothing is allocated for it. Only then are the bytes after the closing
// signature read, as the extension section: they never make the read fail, and
// what of them can't be read is kept in `out.extension` with its problems.
FileResult ReadMeasurement(ByteSource& source, MeasurementContent& out);
FileResult ParseMeasurement(const uint8_t* data, size_t size, MeasurementContent& out);
FileResult ReadMeasurementFile(const std::string& path, MeasurementContent& out);
