// SPDX-License-Identifier: MIT
#pragma once
// Loading image files into loader blocks. Qt-free: the host calls it on a thread of its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DibBlock.h"
#include "ImageSource.h"

namespace imagelib {

// Decodes a BMP, PNG, JPEG or TIFF file (told apart by their signatures) into one malloc block
// holding a packed bitmap, or null with a one-line reason.
void* LoadImage(ImageSource& source, const LoadLimits& limits, LoadError& error);

// The same for bytes in memory and for a file at a UTF-8 path.
void* LoadImageFromMemory(const uint8_t* data, size_t size, const LoadLimits& limits, LoadError& error);
void* LoadImageFile(const std::string& path, const LoadLimits& limits, LoadError& error);

// The pages of a file and the bits per sample of its first page, read from its header and
// directories alone: a TIFF's directory chain, a PNG's header; 1 page of 8 bits for the others.
bool ProbeImage(ImageSource& source, uint32_t& pageCount, uint32_t& sampleBits, LoadError& error);

}  // namespace imagelib
