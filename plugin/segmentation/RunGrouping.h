#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "segmentation/ObjectValues.h"
#include "segmentation/RunList.h"

// The objects of a run list, in object-list order, each with its runs in the
// order in which the growth of pieces collects them, its overlap count (columns
// shared by touching runs) and the sums of its runs.
struct RunGroups {
    LargeBlockVector<int32_t> runOrder;     // run indices, object after object
    LargeBlockVector<int32_t> objectStart;  // object k's runs: runOrder[objectStart[k] .. objectStart[k + 1])
    LargeBlockVector<int64_t> overlap;      // per object
    LargeBlockVector<ObjectSums> sums;      // per object

    size_t ObjectCount() const { return overlap.size(); }
};

// Groups the runs into 8-connected objects with the same objects, object order
// and run order as growing one piece at a time from the first free run upwards,
// merging a piece into the earlier object that it meets, but in time near-linear
// in the number of runs.
//
// When a piece that has merged into one object meets a second earlier object, the
// two objects become one at the lower list position. Its runs are: the runs of the
// lower-positioned object, then those of the higher-positioned one (each without
// the growing piece's), then the growing piece's runs, those joined so far and
// those that join later.
RunGroups GroupRunsIntoObjects(const MaskRuns& runs);
