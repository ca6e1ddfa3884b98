// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "segmentation/RegionOfInterest.h"

class ObjectList;

// The optional steps around the extraction, each off by default, run in this fixed
// order: region → threshold → extraction → fill holes → area and perimeter limits →
// edge exclusion → removals. With all off the objects are those of the
// plain segmentation.
struct ObjectSteps {
    ImageRegion region;           // only pixels inside are thresholded
    bool fillHoles = false;       // enclosed background joins the object around it
    bool excludeEdges = false;    // objects with a pixel on the image's outermost ring left out
    std::vector<size_t> removed;  // object indices taken out of counts, rows and summary

    // Steps that change the mask before the objects are made of it.
    bool ChangesMask() const { return region.Active() || fillHoles; }
    bool Any() const { return ChangesMask() || excludeEdges || !removed.empty(); }
    // The applied steps' names, in their order, separated by ", " ("region, fill-holes").
    std::string Names() const;
};

// What the mask steps did, for the messages and the summary.
struct StepCounts {
    int64_t filled = 0;  // objects that holes were filled in
    int64_t filledPixels = 0;
    int64_t excluded = 0;     // left out at the edge
    int64_t removed = 0;      // taken out by hand
    int64_t regionArea = -1;  // pixels inside the region; -1 without one
};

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
