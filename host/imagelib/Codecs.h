// SPDX-License-Identifier: MIT
#pragma once
// The four codecs: encoding a bitmap into file bytes and decoding file bytes into a loader block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DibBlock.h"
#include "Formats.h"
#include "ImageSource.h"
#include "SourceDib.h"

namespace imagelib {

bool EncodeBmp(const SourceDib& dib, std::vector<uint8_t>& out, std::string& error);
bool EncodePng(const SourceDib& dib, PngOptions options, std::vector<uint8_t>& out, std::string& error);
bool EncodeJpeg(const SourceDib& dib, JpegOptions options, std::vector<uint8_t>& out, std::string& error);
// With `existing` (the bytes of the file already at the path), the image becomes its next page.
bool EncodeTiff(const SourceDib& dib, TiffOptions options, const std::vector<uint8_t>* existing,
                std::vector<uint8_t>& out, std::string& error);

// Each returns a malloc block or null with a one-line reason. The rows are decoded straight into
// the block, which is allocated only once the file's length shows it can hold the declared pixels.
void* DecodeBmp(ImageSource& source, const LoadLimits& limits, LoadError& error);
void* DecodePng(ImageSource& source, const LoadLimits& limits, LoadError& error);
void* DecodeJpeg(ImageSource& source, const LoadLimits& limits, LoadError& error);
void* DecodeTiff(ImageSource& source, const LoadLimits& limits, LoadError& error);
// The pages of a TIFF and the bits per sample of its first page, from its directories alone.
bool ProbeTiff(ImageSource& source, uint32_t& pageCount, uint32_t& sampleBits, LoadError& error);

}  // namespace imagelib
