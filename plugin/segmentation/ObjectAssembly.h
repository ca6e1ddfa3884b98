// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "document/LeftOutObjects.h"
#include "document/ObjectList.h"
#include "document/ObjectModel.h"
#include "segmentation/PieceGrouping.h"
#include "segmentation/PieceLabels.h"
#include "segmentation/RunList.h"

// The objects' values, the filter by the limits, numbering, and the object list's
// arrays: every kept object's runs in their order, moved from the bands in one pass
// that the pool shares out by band; the lookup index, which is what the labels
// become; the centres and outline counts, shared out by stretches of runs.
//
// `labels` are the bands' run labels (own piece or incoming slot); `stats` the pieces'
// totals. `storage.plane` holds the outline plane already. The bands' runs, the
// pieces and their stats are released as soon as they have been read. `leftOut` gets
// the objects that the limits dropped.
void AssembleObjects(std::vector<BandRuns>& bands, std::vector<BandLabels>& labelled, PieceObjects&& objects,
                     LargeBlockVector<uint32_t>&& labels, LargeBlockVector<PieceStats>&& stats,
                     const SegmentationParams& limits, int32_t height, ObjectStorage& storage, LeftOutObjects& leftOut);
