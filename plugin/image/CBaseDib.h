// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>

#include "shared/DibHeader.h"
#include "image/ImageBlock.h"

// The image descriptor: pointers into the wrapper's work copy and its geometry.
// `nLength` is the work copy's length; readers that index pixels stay inside it.
struct ImageDescriptor {
    const uint8_t* lpDib = nullptr;
    const uint8_t* lpBits = nullptr;
    int32_t nHeight = 0;
    int32_t nWidth = 0;
    int32_t nStride = 0;
    int32_t nBitCount = 0;
    size_t nLength = 0;

    // True when the descriptor holds pixel data whose rows all lie inside the copy.
    bool HasPixels() const;
};

// The image wrapper: a private work copy of the whole image block (its full
// allocated length) and the geometry read from its header. The block itself
// is not owned.
class CBaseDib {
public:
    // Own: the wrapper makes its own copy of the block. InPlace: it reads the block
    // where it is, for an owner that leaves the block unchanged while the wrapper lives
    // (a program that loads an image only to measure it needs no second copy of it).
    enum class CopyMode { Own, InPlace };

    explicit CBaseDib(const ImageBlock& block, CopyMode mode = CopyMode::Own);
    virtual ~CBaseDib();
    CBaseDib(const CBaseDib&) = delete;
    CBaseDib& operator=(const CBaseDib&) = delete;

    const ImageBlock& Block() const { return block_; }
    DibHeader Header() const;  // of the image block
    const uint8_t* WorkCopy() const { return copy_; }
    size_t WorkLength() const { return copy_ ? block_.length : 0; }

    uint8_t BitCount() const { return bitCount_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    int32_t ColourEntries() const { return colourEntries_; }

    // The descriptor over the work copy; without a work copy it has no pixel data.
    ImageDescriptor Describe() const;

private:
    ImageBlock block_;
    uint8_t* copy_ = nullptr;
    bool ownsCopy_ = true;
    uint8_t bitCount_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
    int32_t colourEntries_ = 0;
};
