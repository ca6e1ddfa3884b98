// SPDX-License-Identifier: MIT
#pragma once
// Running the optional object steps of document/ObjectSteps.h.
#include "document/ObjectSteps.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ObjectList;

// Runs the mask steps on a width × height mask (row 0 the bottom image row). `holes`,
// with fill holes, gets for every pixel the number (from 1) of the filled hole that
// it belongs to, else 0.
void ApplyMaskSteps(const ObjectSteps& steps, uint8_t* mask, int32_t width, int32_t height, StepCounts& counts,
                    std::vector<uint32_t>* holes);

// The indices of the objects that counts, rows and summary take: all but those left
// out at the edge and those removed (which keep their place in the list). Adds the
// numbers left out to `counts`.
std::vector<size_t> KeptObjects(const ObjectList& objects, int32_t width, int32_t height, const ObjectSteps& steps,
                                StepCounts& counts);

// Reads "I,J,…" (object indices from 0) into `out`: false with the reason.
bool ParseRemovedObjects(const std::string& text, std::vector<size_t>& out, std::string& why);
