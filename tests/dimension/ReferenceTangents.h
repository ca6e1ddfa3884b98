// SPDX-License-Identifier: MIT
#pragma once
// The tangent search exactly as described, step by step, with no shortcut:
// the oracle for AddTangents.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/DimensionModel.h"
#include "document/ObjectModel.h"

bool ReferenceTangents(const CNum& objects, int32_t i, int32_t j, std::vector<TangentRecord>& tangents);
