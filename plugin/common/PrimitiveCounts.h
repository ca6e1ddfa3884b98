// SPDX-License-Identifier: MIT
#pragma once
// How often each drawn primitive (or each point that primitives crowd on) has come up while
// the drawing walks its lists: an open-addressing table that grows by doubling, so its cost
// follows the number of different keys, not the number of elements walked.
#include <cstddef>
#include <cstdint>
#include <vector>

// Everything that decides a primitive's pixels: its kind, a point and up to four more values
// (28 bytes, so that many keys stay in the processor's caches).
struct PrimitiveKey {
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
    bool operator==(const PrimitiveKey& o) const
    {
        return kind == o.kind && x == o.x && y == o.y && a == o.a && b == o.b && c == o.c && d == o.d;
    }
};

class PrimitiveCounts {
public:
    // Adds one to the key's count; returns the count it had before (0 the first time).
    uint32_t CountUp(const PrimitiveKey& key);
    // The key's count; 0 for a key never counted.
    uint32_t Count(const PrimitiveKey& key) const;
    bool Has(const PrimitiveKey& key) const { return Count(key) != 0; }
    size_t Size() const { return used_; }

private:
    struct Slot {
        PrimitiveKey key;
        uint32_t count = 0;  // 0: the slot is free
    };
    void Grow();
    size_t Find(const PrimitiveKey& key) const;

    std::vector<Slot> slots_;
    size_t used_ = 0;
};
