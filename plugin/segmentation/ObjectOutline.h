#pragma once
#include <cstdint>
#include <cstddef>
#include <vector>

#include "segmentation/ObjectModel.h"

// Collects outline point lists: the pixels of an object's runs, in run order and
// left to right, that lie inside the image's outermost ring and have at least one
// of their four neighbours in the mask at 255.
class OutlineCollector {
public:
    OutlineCollector(const uint8_t* mask, int32_t width, int32_t height)
        : mask_(mask), width_(width), height_(height) {}

    // Replaces `outline`'s pixel list by the outline points of the object with these runs.
    void Collect(const RunVector& runs, CLine& outline) const;

private:
    // Counts the run's outline points, and with `out` also writes them from out[count]
    // on; out has one place more than the points.
    void AppendRun(const CLine& run, PixelPos* out, size_t& count) const;

    const uint8_t* mask_;
    int32_t width_;
    int32_t height_;
};
