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

CLine MakeRunLine(const MaskRun& run, int32_t objectPos)
{
    CLine line;
    line.pixels = PixelList::Run(run.row, run.firstX, static_cast<uint32_t>(run.Length()));
    line.joined = 1;
    line.row = run.row;
    line.lastX = run.lastX;
    line.firstX = run.firstX;
    line.objectPos = objectPos;
    line.runPerimeter = 2 * (run.lastX - run.firstX) + 4;
    return line;
}

}  // namespace

std::vector<CRally> ExtractObjects(const uint8_t* mask, int32_t width, int32_t height,
                                   const SegmentationParams& limits)
{
    const MaskRuns list = CutIntoRuns(mask, width, height);
    const RunGroups groups = GroupRunsIntoObjects(list);

    std::vector<CRally> objects;
    for (size_t k = 0; k < groups.ObjectCount(); ++k) {
        const int32_t* first = groups.runOrder.data() + groups.objectStart[k];
        const int32_t* end = groups.runOrder.data() + groups.objectStart[k + 1];
        const ObjectSums& sums = groups.sums[k];
        const int32_t area = static_cast<int32_t>(sums.area);
        const int32_t perimeter = sums.Perimeter(groups.overlap[k]);
        // Filtered objects are never built: their runs would be dropped unread.
        if (!WithinLimits(area, perimeter, limits)) continue;

        CRally& object = objects.emplace_back();
        object.runs.reserve(static_cast<size_t>(end - first));
        // The runs' object position is the object's place before the filter.
        for (const int32_t* r = first; r != end; ++r)
            object.runs.push_back(MakeRunLine(list.runs[static_cast<size_t>(*r)], static_cast<int32_t>(k)));
        object.area = area;
        object.perimeter = perimeter;
        object.overlapCount = static_cast<int32_t>(groups.overlap[k]);
        object.centreRow = RoundedMean(sums.rowSum, sums.area);
        object.centreX = RoundedMean(sums.xSum, sums.area);
        object.objectIndex = static_cast<int32_t>(objects.size() - 1);
    }
    OutlineCollector outlines(mask, width, height);
    for (CRally& object : objects) outlines.Collect(object.runs, object.outline);
    return objects;
}
