// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>

// One malloc block holding a packed bitmap, with its allocated length kept
// beside the pointer (the host measures it with the allocator's size query).
// A plain view of the block: whoever holds an ImageBlock doesn't own it.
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

// The one owner of an image block: frees it when it goes, hands it on by moving.
class UniqueImageBlock {
public:
    UniqueImageBlock() = default;
    // Takes over a block whose length is already known (read from a file, made by a test).
    explicit UniqueImageBlock(ImageBlock block) noexcept : block_(block) {}
    // Takes over a host's block as AdoptHostBlock does.
    static UniqueImageBlock AdoptHost(void* block) { return UniqueImageBlock(AdoptHostBlock(block)); }
    ~UniqueImageBlock() { ReleaseImageBlock(block_); }

    UniqueImageBlock(UniqueImageBlock&& other) noexcept : block_(other.Release()) {}
    UniqueImageBlock& operator=(UniqueImageBlock&& other) noexcept
    {
        if (this != &other) {
            ReleaseImageBlock(block_);
            block_ = other.Release();
        }
        return *this;
    }
    UniqueImageBlock(const UniqueImageBlock&) = delete;
    UniqueImageBlock& operator=(const UniqueImageBlock&) = delete;

    const ImageBlock& Get() const { return block_; }
    explicit operator bool() const { return block_.data != nullptr; }
    // Gives the block up without freeing it.
    ImageBlock Release() noexcept
    {
        const ImageBlock block = block_;
        block_ = ImageBlock{};
        return block;
    }

private:
    ImageBlock block_;
};
