// SPDX-License-Identifier: MIT
#pragma once
#include "document/ObjectModel.h"

// The six segmentation parameters in the settings store under "Dimension". The
// store holds unsigned 32-bit values; the parameters take their bit patterns as
// signed numbers.
void LoadSegmentationSettings(CNum& set);
void SaveSegmentationSettings(const CNum& set);
