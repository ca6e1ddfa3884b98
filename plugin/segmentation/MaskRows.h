// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>

// The rows of a mask (W bytes each, 0 an object pixel, 255 background, row 0 the
// bottom image row) as the extraction reads them: each row a few times, from several
// threads at once, in bands.
class MaskRowSource {
public:
    virtual ~MaskRowSource() = default;
    // Row `row`: a pointer to its bytes, either in a stored mask or in `scratch`
    // (room for W bytes), which this call fills.
    virtual const uint8_t* Row(int32_t row, uint8_t* scratch) const = 0;
};

// A mask held whole in memory.
class StoredMaskRows final : public MaskRowSource {
public:
    StoredMaskRows(const uint8_t* mask, int32_t width) : mask_(mask), width_(width) {}
    const uint8_t* Row(int32_t row, uint8_t*) const override
    {
        return mask_ + static_cast<size_t>(row) * static_cast<size_t>(width_);
    }

private:
    const uint8_t* mask_;
    int32_t width_;
};
