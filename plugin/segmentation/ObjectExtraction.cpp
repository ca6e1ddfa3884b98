#include "segmentation/ObjectExtraction.h"

#include "segmentation/ObjectOutline.h"
#include "segmentation/ObjectValues.h"
#include "segmentation/RunGrouping.h"
#include "segmentation/RunList.h"

namespace {

bool WithinLimits(int32_t area, int32_t perimeter, const SegmentationParams& limits)
{
    return area <= limits.areaMax && area >= limits.areaMin && perimeter <= limits.perimeterMax &&
           perimeter >= limits.perimeterMin;
}

void SetRunLine(CLine& line, const MaskRun& run, int32_t objectPos)
{
    line.pixels = PixelList::Run(run.row, run.firstX, static_cast<uint32_t>(run.Length()));
    line.joined = 1;
    line.row = run.row;
    line.lastX = run.lastX;
    line.firstX = run.firstX;
    line.objectPos = objectPos;
    line.runPerimeter = 2 * (run.lastX - run.firstX) + 4;
}

}  // namespace

std::vector<CRally> ExtractObjects(const uint8_t* mask, int32_t width, int32_t height,
                                   const SegmentationParams& limits)
{
    RunGroups groups;
    {
        const MaskRuns list = CutIntoRuns(mask, width, height);
        groups = GroupRunsIntoObjects(list);
    }  // the groups hold their own copy of the runs
    const OutlineCollector outlines(mask, width, height);

    std::vector<CRally> objects;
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
        // The outline is counted first, then written beside the runs straight into a
        // list of that size: the compact run list is read twice, the runs not at all.
        size_t outlinePoints = 0;
        forEachRun([&](const MaskRun& run) { outlinePoints += outlines.CountRun(run.row, run.firstX, run.lastX); });
        object.runs.reserve(static_cast<size_t>(sums.runs));
        object.outline.pixels.AssignWith(outlinePoints, [&](PixelPos* out) {
            PixelPos* next = out;
            // The runs' object position is the object's place before the filter.
            forEachRun([&](const MaskRun& run) {
                SetRunLine(object.runs.emplace_back(), run, static_cast<int32_t>(k));
                next = outlines.WriteRun(run.row, run.firstX, run.lastX, next);
            });
            return static_cast<size_t>(next - out);
        });
        object.area = area;
        object.perimeter = perimeter;
        object.overlapCount = static_cast<int32_t>(groups.overlap[k]);
        object.centreRow = RoundedMean(sums.rowSum, sums.area);
        object.centreX = RoundedMean(sums.xSum, sums.area);
        object.objectIndex = static_cast<int32_t>(objects.size() - 1);
    }
    return objects;
}
