// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "segmentation/ObjectValues.h"
#include "segmentation/RunList.h"

// The objects of a run list, in object-list order, each with its runs (its pieces'
// runs, piece after piece) in the order in which the growth of pieces collects them, its overlap count (columns
// shared by touching runs) and the sums of its runs.
struct RunGroups {
    LargeBlockVector<MaskRun> runs;         // piece after piece, each piece's runs in scan order
    LargeBlockVector<int32_t> pieceStart;   // piece p's runs: runs[pieceStart[p] .. pieceStart[p + 1])
    LargeBlockVector<int32_t> pieceOrder;   // pieces, object after object, each object's in merge order
    LargeBlockVector<int32_t> objectStart;  // object k's pieces: pieceOrder[objectStart[k] .. objectStart[k + 1])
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
