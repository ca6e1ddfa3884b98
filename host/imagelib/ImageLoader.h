// SPDX-License-Identifier: MIT
#pragma once
// Loading image files into loader blocks. Qt-free: the host calls it on a thread of its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DibBlock.h"

namespace imagelib {

// Decodes the bytes of a BMP, PNG, JPEG or TIFF file (told apart by their signatures) into one
// malloc block holding a packed bitmap, or null with a one-line reason.
void* LoadImageFromMemory(const uint8_t* data, size_t size, const LoadLimits& limits, std::string& error);

// The same for a file at a UTF-8 path.
void* LoadImageFile(const std::string& path, const LoadLimits& limits, std::string& error);

}  // namespace imagelib
