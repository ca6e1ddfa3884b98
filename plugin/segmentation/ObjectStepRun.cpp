// SPDX-License-Identifier: MIT
#include "segmentation/ObjectStepRun.h"

#include "segmentation/FillHoles.h"
#include "segmentation/SplitTouching.h"
#include "document/ObjectList.h"

#include <algorithm>
#include <charconv>

namespace {

// Numbers the 4-connected groups of filled pixels from 1.
void NumberHoles(const std::vector<uint8_t>& filled, int32_t width, std::vector<uint32_t>& holes)
{
    const size_t w = static_cast<size_t>(width), n = filled.size();
    holes.assign(n, 0);
    uint32_t next = 0;
    std::vector<size_t> stack;
    // Scan order decides the numbers: a hole gets its number at its lowest, then leftmost pixel.
    for (size_t start = 0; start < n; ++start) {
        if (!filled[start] || holes[start]) continue;
        holes[start] = ++next;
        stack.assign(1, start);
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            auto visit = [&](size_t j) {
                if (filled[j] && !holes[j]) {
                    // Numbered when pushed, not when popped, so a pixel enters the stack at most
                    // once.
                    holes[j] = next;
                    stack.push_back(j);
                }
            };
            const size_t x = i % w;
            // The column tests keep neighbours in the same row: with width 5, pixel 5 has x = 0,
            // and pixel 4 is the far end of the row below.
            if (x > 0) visit(i - 1);
            if (x + 1 < w) visit(i + 1);
            if (i >= w) visit(i - w);
            if (i + w < n) visit(i + w);
        }
    }
}

}  // namespace

void ApplyMaskSteps(const ObjectSteps& steps, uint8_t* mask, int32_t width, int32_t height, StepCounts& counts,
                    std::vector<uint32_t>* holes)
{
    if (steps.region.Active()) {
        ApplyRegion(steps.region, mask, width, height);
        counts.regionArea = RegionArea(steps.region, width, height);
    }
    // Runs on the mask already cut to the region. Without this step `holes` is left as the caller
    // passed it.
    if (steps.fillHoles) {
        std::vector<uint8_t> filled;
        counts.filledPixels = FillHoles(mask, width, height, holes ? &filled : nullptr);
        if (holes) NumberHoles(filled, width, *holes);
    }
    if (steps.split) counts.split = SplitTouching(mask, width, height, steps.splitTolerance).objectsSplit;
}

std::vector<size_t> KeptObjects(const ObjectList& objects, int32_t width, int32_t height, const ObjectSteps& steps,
                                StepCounts& counts)
{
    // One flag per object, so a repeated index counts once and an index past the list has no
    // effect.
    std::vector<uint8_t> removed(objects.size(), 0);
    for (size_t i : steps.removed)
        if (i < removed.size()) removed[i] = 1;
    std::vector<size_t> kept;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (steps.excludeEdges) {
            const CRally o = objects[i];
            bool edge = false;
            // A run's columns are contiguous, so its two ends are enough to tell whether it
            // touches the left or right border.
            for (const RunRecord *r = o.runs.records(), *end = r + o.runs.size(); r != end && !edge; ++r)
                edge = r->row == 0 || r->row == height - 1 || r->firstX == 0 || r->lastX == width - 1;
            // Tested before the removals: an object that is both at the edge and removed counts
            // only as excluded.
            if (edge) {
                ++counts.excluded;
                continue;
            }
        }
        if (removed[i]) {
            ++counts.removed;
            continue;
        }
        kept.push_back(i);
    }
    return kept;
}

bool ParseRemovedObjects(const std::string& text, std::vector<size_t>& out, std::string& why)
{
    std::vector<size_t> indices;
    size_t from = 0;
    while (true) {
        const size_t to = std::min(text.find(',', from), text.size());
        const char* first = text.data() + from;
        const char* last = text.data() + to;
        size_t value = 0;
        const auto result = std::from_chars(first, last, value);
        // The number must fill the whole field, so "1, 2" fails at the space and "3," at the empty
        // field after the comma; empty text fails too.
        if (first == last || result.ec != std::errc() || result.ptr != last || value > 0x7fffffffu) {
            why = "needs object indices from 0 separated by commas, not '" + text + "'";
            return false;
        }
        indices.push_back(value);
        if (to == text.size()) break;
        from = to + 1;
    }
    // Ascending without repeats: "7,2,7" gives 2, 7.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // Replaced only once every field has been read, so a failure leaves `out` unchanged.
    out = std::move(indices);
    return true;
}
