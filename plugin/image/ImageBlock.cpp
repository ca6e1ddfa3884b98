// SPDX-License-Identifier: MIT
#include "image/ImageBlock.h"

#include "shared/DibHeader.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

// Wraps a host's malloc block with its usable size, which may exceed the size asked for, and frees
// it again.
ImageBlock AdoptHostBlock(void* raw)
{
    ImageBlock block;
    if (!raw) return block;
    block.data = static_cast<uint8_t*>(raw);
    block.length = malloc_usable_size(raw);
    const DibLayout layout = ComputeDibLayout(block.data, block.length);
    // Without a fitting layout the block stays as it came.
    if (layout.fits && layout.bitmapLength < block.length)
        std::memset(block.data + layout.bitmapLength, 0, block.length - layout.bitmapLength);
    return block;
}

void ReleaseImageBlock(ImageBlock& block)
{
    // free accepts null, so releasing twice does nothing more.
    std::free(block.data);
    block.data = nullptr;
    block.length = 0;
}
