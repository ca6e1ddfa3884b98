// SPDX-License-Identifier: MIT
#pragma once
#include "entry/ModuleState.h"
#include "files/MeasurementFile.h"
#include "image/ImageBlock.h"

// Replaces the shown measurement by one read from a file, in this order:
// objects, both dimension lists, wrapper and descriptor are discarded; the
// view's block is released and the read block becomes both the view's and the
// current block; wrapper and descriptor are built over it; the read parameters
// replace the segmentation's; the segmentation runs; both dimension lists are
// rebuilt from the stored pairs and chains. The view block and the current
// block are the same block while a window shows it; the pending tangent pick is left alone.
void ApplyMeasurement(ModuleState& state, ImageBlock& viewBlock, MeasurementContent&& content);
