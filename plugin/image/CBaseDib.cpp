// SPDX-License-Identifier: MIT
#include "image/CBaseDib.h"

#include <cstdlib>
#include <cstring>

// Wraps an image block and describes its pixels. The constructor reads the geometry from the
// header and either copies the block or points at it; Describe builds pointers from that, and
// HasPixels checks the descriptor against the header in the work copy. A block too short for a
// header leaves the geometry zero and no work copy, while a failed allocation keeps the geometry.
bool ImageDescriptor::HasPixels() const
{
    if (!lpDib || !lpBits || nLength == 0) return false;
    const DibLayout layout = ComputeDibLayout(lpDib, nLength);
    return layout.fits && layout.header.width == nWidth && layout.header.height == nHeight;
}

CBaseDib::CBaseDib(const ImageBlock& block, CopyMode mode) : block_(block)
{
    if (!block_.data || block_.length < DibHeader::kSize) return;
    const DibHeader h = DibHeader::Read(block_.data);
    bitCount_ = static_cast<uint8_t>(h.bitCount & 0xFF);
    width_ = h.width;
    height_ = h.height;
    colourEntries_ = static_cast<int32_t>(DibColourEntries(bitCount_, h.clrUsed));
    stride_ = static_cast<int32_t>(DibStride(bitCount_, width_));
    if (mode == CopyMode::InPlace) {
        copy_ = block_.data;
        // The block belongs to the caller here, so the destructor must not free it.
        ownsCopy_ = false;
        return;
    }
    copy_ = static_cast<uint8_t*>(std::malloc(block_.length));
    if (copy_) std::memcpy(copy_, block_.data, block_.length);
}

CBaseDib::~CBaseDib()
{
    if (ownsCopy_) std::free(copy_);
}

DibHeader CBaseDib::Header() const
{
    return block_.data && block_.length >= DibHeader::kSize ? DibHeader::Read(block_.data) : DibHeader{};
}

ImageDescriptor CBaseDib::Describe() const
{
    ImageDescriptor d;
    d.nHeight = height_;
    d.nWidth = width_;
    d.nStride = stride_;
    d.nBitCount = bitCount_;
    if (copy_) {
        d.lpDib = copy_;
        d.nLength = block_.length;
        // The pixels follow the header and 4 bytes per colour: 256 entries put them at 1064.
        const uint64_t bitsOffset = DibHeader::kSize + 4ull * static_cast<uint32_t>(colourEntries_);
        if (bitsOffset <= block_.length) d.lpBits = copy_ + bitsOffset;
    }
    return d;
}
