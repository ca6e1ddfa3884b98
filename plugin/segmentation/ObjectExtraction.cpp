// SPDX-License-Identifier: MIT
#include "segmentation/ObjectExtraction.h"

#include "segmentation/ObjectOutline.h"
#include "segmentation/ObjectValues.h"
#include "segmentation/RunGrouping.h"
#include "segmentation/RunList.h"

#include <algorithm>

namespace {

bool WithinLimits(int32_t area, int32_t perimeter, const SegmentationParams& limits)
{
    return area <= limits.areaMax && area >= limits.areaMin && perimeter <= limits.perimeterMax &&
           perimeter >= limits.perimeterMin;
}

}  // namespace

std::vector<CRally> ExtractObjects(const uint8_t* mask, int32_t width, int32_t height, const SegmentationParams& limits)
{
    RunGroups groups;
    {
        const MaskRuns list = CutIntoRuns(mask, width, height);
        groups = GroupRunsIntoObjects(list);
    }  // the groups hold their own copy of the runs
    const OutlineCollector outlines(mask, width, height);

    size_t kept = 0;
    for (size_t k = 0; k < groups.ObjectCount(); ++k) {
        const ObjectSums& sums = groups.sums[k];
        kept += WithinLimits(static_cast<int32_t>(sums.area), sums.Perimeter(groups.overlap[k]), limits);
    }
    std::vector<CRally> objects;
    objects.reserve(kept);
    size_t outlinePointsLeft = outlines.TotalPoints();
    for (size_t k = 0; k < groups.ObjectCount(); ++k) {
        const ObjectSums& sums = groups.sums[k];
        const int32_t area = static_cast<int32_t>(sums.area);
        const int32_t perimeter = sums.Perimeter(groups.overlap[k]);
        // Filtered objects are never built: their runs would be dropped unread.
        if (!WithinLimits(area, perimeter, limits)) continue;

        const int32_t* firstPiece = groups.pieceOrder.data() + groups.objectStart[k];
        const int32_t* endPiece = groups.pieceOrder.data() + groups.objectStart[k + 1];
        auto forEachRun = [&](auto take) {
            for (const int32_t* p = firstPiece; p != endPiece; ++p) {
                const MaskRun* run = groups.runs.data() + groups.pieceStart[static_cast<size_t>(*p)];
                const MaskRun* end = groups.runs.data() + groups.pieceStart[static_cast<size_t>(*p) + 1];
                for (; run != end; ++run) take(*run);
            }
        };
        CRally& object = objects.emplace_back();
        object.runs.reserve(static_cast<size_t>(sums.runs));
        // The outline is written beside the runs into a list with room for as many
        // points as the object has pixels or the objects not yet built have outline
        // points, whichever is fewer. Room beyond an eighth more than its points is given
        // back; up to that it stays, so that the next segmentation of the image asks for
        // the same blocks as this one and finds them kept.
        const size_t room = std::min(static_cast<size_t>(area), outlinePointsLeft);
        // The runs' object position is the object's place before the filter.
        object.outline.pixels.AssignWith(room + OutlineCollector::kWriteSlack, [&](PixelPos* out) {
            PixelPos* next = out;
            forEachRun([&](const MaskRun& run) {
                object.runs.emplace_back(run.row, run.firstX, run.lastX, static_cast<int32_t>(k));
                next = outlines.WriteRun(run.row, run.firstX, run.lastX, next);
            });
            return static_cast<size_t>(next - out);
        });
        const size_t points = object.outline.pixels.size();
        const size_t spare = object.outline.pixels.capacity() - points;
        if (points == 0 || spare > std::max(OutlineCollector::kWriteSlack, points / 8))
            object.outline.pixels.ReleaseSpareRoom();
        outlinePointsLeft -= points;
        object.area = area;
        object.perimeter = perimeter;
        object.overlapCount = static_cast<int32_t>(groups.overlap[k]);
        object.centreRow = RoundedMean(sums.rowSum, sums.area);
        object.centreX = RoundedMean(sums.xSum, sums.area);
        object.objectIndex = static_cast<int32_t>(objects.size() - 1);
    }
    return objects;
}
