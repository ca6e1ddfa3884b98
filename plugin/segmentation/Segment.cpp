// SPDX-License-Identifier: MIT
#include "segmentation/Segment.h"

#include "segmentation/ObjectStepRun.h"

#include "segmentation/GrayMask.h"
#include "segmentation/ObjectExtraction.h"

#include <algorithm>
#include <new>

// Turns an image, or a ready mask, into the object list of a set in two stages: Segment checks the
// limits and the descriptor, then hands the rows of the thresholded mask to ExtractInto, which
// finds the objects. The overloads without limits pass the set's own parameters. Extraction reads
// straight from the rows unless the set's steps change the mask; then the whole mask is copied to
// memory, edited there and searched, and filled holes are credited to the objects around them.
SegmentOutcome Segment(CNum& set, ImageDescriptor descriptor) { return Segment(set, descriptor, set.Params()); }

SegmentOutcome Segment(CNum& set, ImageDescriptor descriptor, const SegmentationParams& limits)
{
    // Tested before the descriptor, so inverted limits keep the previous objects even when the
    // image is unusable as well.
    if (LimitsInverted(limits)) return {SegmentResult::LimitsInverted, {}};
    const ImageMaskRows rows(descriptor, limits.grayMin, limits.grayMax);
    if (!rows.Usable()) {
        set.ClearObjects();
        return {SegmentResult::Unusable, {}};
    }
    return ExtractInto(set, rows, descriptor.nWidth, descriptor.nHeight, limits);
}

namespace {

// Each object's share of the numbered holes.
std::vector<FilledHoles> HolesOfObjects(const ObjectList& objects, const std::vector<uint32_t>& holes, int32_t width)
{
    std::vector<FilledHoles> out(objects.size());
    std::vector<uint32_t> seen;
    for (size_t k = 0; k < objects.size(); ++k) {
        const CRally o = objects[k];
        seen.clear();
        for (const RunRecord *r = o.runs.records(), *end = r + o.runs.size(); r != end; ++r)
            for (int32_t x = r->firstX; x <= r->lastX; ++x) {
                // Holes are numbered per mask pixel, row by row, with 0 for a pixel that was not
                // filled: at width 10, row 2 and x 3 read entry 23.
                const uint32_t hole = holes[static_cast<size_t>(r->row) * static_cast<size_t>(width) + x];
                if (!hole) continue;
                ++out[k].area;
                // Counts distinct numbers: pixels of holes 7, 7 and 9 give an area of 3 but a
                // count of 2.
                if (std::find(seen.begin(), seen.end(), hole) == seen.end()) seen.push_back(hole);
            }
        out[k].count = static_cast<int32_t>(seen.size());
    }
    return out;
}

}  // namespace

SegmentOutcome ExtractInto(CNum& set, const MaskRowSource& rows, int32_t width, int32_t height)
{
    return ExtractInto(set, rows, width, height, set.Params());
}

SegmentOutcome ExtractInto(CNum& set, const MaskRowSource& rows, int32_t width, int32_t height,
                           const SegmentationParams& limits)
{
    SegmentOutcome outcome;
    StepCounts counts;
    std::vector<FilledHoles> filled;
    try {
        if (!set.steps.ChangesMask()) {
            set.objects = ExtractObjects(rows, width, height, limits, 0, &outcome.leftOut);
        } else {
            // The steps work on the whole mask; the limits then apply to their objects.
            const size_t w = static_cast<size_t>(width);
            std::vector<uint8_t> mask(w * static_cast<size_t>(height));
            for (int32_t row = 0; row < height; ++row) {
                uint8_t* to = mask.data() + static_cast<size_t>(row) * w;
                const uint8_t* from = rows.Row(row, to);
                // Row may fill the scratch buffer or return a pointer to other storage; only the
                // second case still needs copying.
                if (from != to) std::copy(from, from + w, to);
            }
            std::vector<uint32_t> holes;
            ApplyMaskSteps(set.steps, mask.data(), width, height, counts, &holes);
            set.objects = ExtractObjects(mask.data(), width, height, limits, 0, &outcome.leftOut);
            if (set.steps.fillHoles) {
                filled = HolesOfObjects(set.objects, holes, width);
                // Counts objects with a filled pixel, not holes: areas of 0, 5 and 2 give 2.
                counts.filled =
                    std::count_if(filled.begin(), filled.end(), [](const FilledHoles& f) { return f.area > 0; });
            }
        }
    } catch (const std::bad_alloc&) {
        return {SegmentResult::OutOfMemory, {}};
    }
    set.leftOut = outcome.leftOut;
    set.stepCounts = counts;
    // Empty unless the hole step ran, so no entries of an earlier list remain; otherwise entry k
    // belongs to object k.
    set.filled = std::move(filled);
    return outcome;
}
