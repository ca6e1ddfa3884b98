// SPDX-License-Identifier: MIT
#pragma once
// The four codecs: encoding a bitmap into file bytes and decoding file bytes into a loader block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DibBlock.h"
#include "Formats.h"
#include "SourceDib.h"

namespace imagelib {

bool EncodeBmp(const SourceDib& dib, std::vector<uint8_t>& out, std::string& error);
bool EncodePng(const SourceDib& dib, PngOptions options, std::vector<uint8_t>& out, std::string& error);
bool EncodeJpeg(const SourceDib& dib, JpegOptions options, std::vector<uint8_t>& out, std::string& error);
// With `existing` (the bytes of the file already at the path), the image becomes its next page.
bool EncodeTiff(const SourceDib& dib, TiffOptions options, const std::vector<uint8_t>* existing,
                std::vector<uint8_t>& out, std::string& error);

// Each returns a malloc block or null with a one-line reason.
void* DecodeBmp(const uint8_t* data, size_t size, const LoadLimits& limits, std::string& error);
void* DecodePng(const uint8_t* data, size_t size, const LoadLimits& limits, std::string& error);
void* DecodeJpeg(const uint8_t* data, size_t size, const LoadLimits& limits, std::string& error);
void* DecodeTiff(const uint8_t* data, size_t size, const LoadLimits& limits, std::string& error);

}  // namespace imagelib
