// SPDX-License-Identifier: MIT
#pragma once
// Where a window's image came from, as its host tells: the page of its file and, for an
// image of 16-bit samples shown through a display range, those samples, so that the
// status bar can read a pixel's own value beside the one shown.
#include "shared/DisplayedSample.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

struct ImageOrigin {
    struct FreeSamples {
        void operator()(uint16_t* p) const { std::free(p); }
    };

    uint32_t page = 1, pageCount = 1;
    uint32_t sampleBits = 8;
    int32_t displayLow = 0, displayHigh = 255;  // the samples shown as 0 and 255
    int32_t width = 0, height = 0;
    std::unique_ptr<uint16_t, FreeSamples> samples;  // width × height, top row first
    std::u16string fileName;                         // the file it was read from; empty when unknown

    // The image's gray values were mapped from its samples.
    bool Mapped() const { return samples != nullptr; }
    // The sample of pixel (x, y from the top); false beside the image or without samples.
    bool SampleAt(int32_t x, int32_t y, int32_t& value) const;
};

// The notes a host left beside its block (see HostImageNotes), for
// a block of the given size: null when there are none or they hold no notes. The
// samples are taken over whatever happens, and dropped when their size is not the block's.
std::unique_ptr<ImageOrigin> TakeHostImageNotes(void* argument, int32_t blockWidth, int32_t blockHeight);
