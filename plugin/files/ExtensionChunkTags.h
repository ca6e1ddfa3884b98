// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "files/ExtensionSection.h"

// One tag per kind of state kept in the extension section; the payload's
// writer and reader live beside the feature that owns it.
constexpr uint32_t kCalibrationNameTag = ChunkTag("CALI");   // a name (ChunkPayload Text)
constexpr uint32_t kFreeMeasurementsTag = ChunkTag("FREE");  // files/FreeMeasurementChunk.h
constexpr uint32_t kGapDimensionsTag = ChunkTag("GAPS");     // files/FreeMeasurementChunk.h

// Every tag this build reads; a tag not listed is kept and reported as unknown.
constexpr uint32_t kKnownChunkTags[] = {kCalibrationNameTag, kFreeMeasurementsTag, kGapDimensionsTag};
