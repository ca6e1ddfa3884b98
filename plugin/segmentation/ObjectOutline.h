#pragma once
#include <cstdint>
#include <cstddef>
#include <vector>

#include "segmentation/ObjectModel.h"

// Collects outline point lists: the pixels of an object's runs, in run order and
// left to right, that lie inside the image's outermost ring and have at least one
// of their four neighbours in the mask at 255. One collector serves all objects of
// a segmentation, so its working buffer grows to the longest outline and stays.
class OutlineCollector {
public:
    OutlineCollector(const uint8_t* mask, int32_t width, int32_t height)
        : mask_(mask), width_(width), height_(height) {}
    ~OutlineCollector();
    OutlineCollector(const OutlineCollector&) = delete;
    OutlineCollector& operator=(const OutlineCollector&) = delete;

    // Replaces `outline`'s pixel list by the outline points of the object with these runs.
    void Collect(const std::vector<CLine>& runs, CLine& outline);

private:
    // Writes the run's outline points from out[count] on; out has room for all its pixels.
    void AppendRun(const CLine& run, PixelPos* out, size_t& count) const;

    const uint8_t* mask_;
    int32_t width_;
    int32_t height_;
    // Uninitialised room: every point is written before it is read.
    PixelPos* buffer_ = nullptr;
    size_t capacity_ = 0;
};
