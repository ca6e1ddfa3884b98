// SPDX-License-Identifier: MIT
#include "common/PrimitiveCounts.h"

namespace {

// One multiply per field and a final mix: the table's cost is the probe, not the hash.
uint64_t Hash(const PrimitiveKey& k)
{
    uint64_t h = static_cast<uint32_t>(k.kind) * 0x9E3779B97F4A7C15ull;
    h = (h ^ static_cast<uint32_t>(k.x)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ static_cast<uint32_t>(k.y)) * 0x94D049BB133111EBull;
    h = (h ^ ((static_cast<uint64_t>(static_cast<uint32_t>(k.a)) << 32) | static_cast<uint32_t>(k.b))) *
        0x9E3779B97F4A7C15ull;
    h = (h ^ ((static_cast<uint64_t>(static_cast<uint32_t>(k.c)) << 32) | static_cast<uint32_t>(k.d))) *
        0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29) ^ (h >> 47);
}

}  // namespace

size_t PrimitiveCounts::Find(const PrimitiveKey& key) const
{
    const size_t mask = slots_.size() - 1;
    size_t i = static_cast<size_t>(Hash(key)) & mask;
    while (slots_[i].count != 0 && !(slots_[i].key == key)) i = (i + 1) & mask;
    return i;
}

void PrimitiveCounts::Grow()
{
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& s : old)
        if (s.count != 0) slots_[Find(s.key)] = s;
}

uint32_t PrimitiveCounts::Count(const PrimitiveKey& key) const
{
    if (slots_.empty()) return 0;
    return slots_[Find(key)].count;
}

uint32_t PrimitiveCounts::CountUp(const PrimitiveKey& key)
{
    // At most half full, so a probe always meets a free slot soon.
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[Find(key)];
    if (slot.count == 0) {
        slot.key = key;
        ++used_;
    }
    const uint32_t before = slot.count;
    if (slot.count < UINT32_MAX) ++slot.count;
    return before;
}
