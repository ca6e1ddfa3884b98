// SPDX-License-Identifier: MIT
#include "image/ImageOrigin.h"

#include "PluginRecord.h"

#include <cstring>
#include <new>

// Checks a host's notes, moves what they hold into an ImageOrigin and reads single samples back
// from it. Samples are kept only together with a size and display range that passed the checks,
// and SampleAt relies on that size for its bounds.
bool ImageOrigin::SampleAt(int32_t x, int32_t y, int32_t& value) const
{
    if (!samples || x < 0 || y < 0 || x >= width || y >= height) return false;
    // Rows lie end to end without padding: with width 100, pixel (3, 2) is sample 203.
    value = samples.get()[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    return true;
}

std::unique_ptr<ImageOrigin> TakeHostImageNotes(void* argument, int32_t blockWidth, int32_t blockHeight)
{
    if (!argument) return nullptr;
    const auto* notes = static_cast<const HostImageNotes*>(argument);
    if (std::memcmp(notes->signature, DIMEN_IMAGE_NOTES_SIGNATURE, 8) != 0 || notes->size != sizeof(HostImageNotes))
        return nullptr;
    // Owned from here on, so the samples are freed on each later return that doesn't move them
    // into the origin.
    std::unique_ptr<uint16_t, ImageOrigin::FreeSamples> samples(notes->samples);
    auto origin = std::unique_ptr<ImageOrigin>(new (std::nothrow) ImageOrigin);
    if (!origin) return nullptr;
    // A name of any sensible length; a longer one (or none) gives no suggestion.
    for (size_t n = 0; notes->fileName && n < 4096; ++n)
        if (notes->fileName[n] == 0) {
            origin->fileName.assign(notes->fileName, n);
            break;
        }
    origin->pageCount = notes->pageCount > 0 ? notes->pageCount : 1;
    // A page outside 1 to pageCount falls back to 1, as page 5 of 3 does.
    origin->page = notes->page > 0 && notes->page <= origin->pageCount ? notes->page : 1;
    const bool fits = notes->width == blockWidth && notes->height == blockHeight && blockWidth > 0 && blockHeight > 0 &&
                      notes->displayLow >= 0 && notes->displayHigh <= 65535 && notes->displayLow <= notes->displayHigh;
    // On a mismatch the origin still carries its name and page, but Mapped() is false.
    if (samples && fits) {
        origin->samples = std::move(samples);
        origin->sampleBits = notes->sampleBits;
        origin->displayLow = notes->displayLow;
        origin->displayHigh = notes->displayHigh;
        origin->width = blockWidth;
        origin->height = blockHeight;
    }
    return origin;
}
