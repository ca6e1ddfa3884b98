// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/RegionOfInterest.h"

class ObjectList;

// The optional steps around the extraction, each off by default, run in this fixed
// order: region → threshold → extraction → fill holes → split → area and perimeter
// limits → edge exclusion → removals. With all off the objects are those of the
// plain segmentation.
struct ObjectSteps {
    ImageRegion region;           // only pixels inside are thresholded
    bool fillHoles = false;       // enclosed background joins the object around it
    bool split = false;           // touching objects cut along their distance map's valleys
    double splitTolerance = 0.5;  // how far a marker stands out, in pixels
    bool excludeEdges = false;    // objects with a pixel on the image's outermost ring left out
    std::vector<size_t> removed;  // object indices taken out of counts, rows and summary

    // Steps that change the mask before the objects are made of it.
    bool ChangesMask() const { return region.Active() || fillHoles || split; }
    bool Any() const { return ChangesMask() || excludeEdges || !removed.empty(); }
    // The applied steps' names, in their order, separated by ", " ("region, fill-holes").
    std::string Names() const;
};

// What the mask steps did, for the messages and the summary.
struct StepCounts {
    int64_t filled = 0;  // objects that holes were filled in
    int64_t filledPixels = 0;
    int64_t split = 0;        // objects cut into two or more parts
    int64_t excluded = 0;     // left out at the edge
    int64_t removed = 0;      // taken out by hand
    int64_t regionArea = -1;  // pixels inside the region; -1 without one
};
