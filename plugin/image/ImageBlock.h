// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>

// One malloc block holding a packed bitmap, with its allocated length kept
// beside the pointer (the host measures it with the allocator's size query).
struct ImageBlock {
    uint8_t* data = nullptr;
    size_t length = 0;

    explicit operator bool() const { return data != nullptr; }
};

// Takes over a block from the host: measures it and zeroes the slack between
// the bitmap's own length and the allocated size, so that files written from
// it never carry stale heap bytes.
ImageBlock AdoptHostBlock(void* block);
void ReleaseImageBlock(ImageBlock& block);
