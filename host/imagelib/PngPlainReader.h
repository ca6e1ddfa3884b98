// SPDX-License-Identifier: MIT
#pragma once
// PNG reading for the files cameras and programs write: non-interlaced gray, gray with alpha,
// RGB, RGBA and palette images, inflated with ISA-L and unfiltered here. It reads only files
// with nothing out of the ordinary (every chunk's CRC right, the chunks in order, the image
// data exactly as long as its rows); anything else it leaves to libpng, which then reads the
// file from its start and decides, so that every file gets libpng's pixels and reasons.
#include "DibBlock.h"
#include "ImageSource.h"

namespace imagelib {

// The block, or null when libpng should read the file instead.
void* ReadPlainPng(ImageSource& source, const LoadLimits& limits);

// libpng alone: the reference the plain reader is checked against.
void* DecodePngWithLibpng(ImageSource& source, const LoadLimits& limits, LoadError& error);

}  // namespace imagelib
