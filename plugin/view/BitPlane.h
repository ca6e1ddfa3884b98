// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// One bit per pixel, rows of 64-bit words, bit i of word w being column 64·w + i.
class BitPlane {
public:
    BitPlane() = default;
    // Every bit clear.
    BitPlane(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    size_t MemoryBytes() const { return words_.capacity() * sizeof(uint64_t); }

    void Set(int32_t x, int32_t y)
    {
        words_[Index(y) + static_cast<size_t>(x) / 64] |= uint64_t{1} << (static_cast<unsigned>(x) % 64);
    }
    bool Test(int32_t x, int32_t y) const
    {
        return (words_[Index(y) + static_cast<size_t>(x) / 64] >> (static_cast<unsigned>(x) % 64)) & 1;
    }

    // Half the size each way, rounded up: a bit is set where any of the (up to) 2 × 2 bits it covers is.
    BitPlane Halved() const;

    // Calls take(first, end) for each run of set bits of row y within [x0, x1), left to right.
    template <class Take>
    void ForEachRun(int32_t y, int32_t x0, int32_t x1, Take take) const
    {
        if (y < 0 || y >= height_) return;
        if (x0 < 0) x0 = 0;
        if (x1 > width_) x1 = width_;
        const uint64_t* row = words_.data() + Index(y);
        int32_t runStart = -1;
        for (int32_t w = x0 / 64; w * 64 < x1; ++w) {
            uint64_t bits = row[w];
            const int32_t base = w * 64;
            if (base < x0) bits &= ~uint64_t{0} << (x0 - base);
            if (x1 - base < 64) bits &= (uint64_t{1} << (x1 - base)) - 1;
            int32_t at = 0;  // bits below `at` are done
            while (at < 64) {
                if (runStart >= 0) {
                    // Inside a run: it goes on to the next clear bit.
                    const uint64_t clear = ~bits & (~uint64_t{0} << at);
                    if (clear == 0) break;  // on into the next word
                    const int32_t end = __builtin_ctzll(clear);
                    take(runStart, base + end);
                    runStart = -1;
                    at = end;
                } else {
                    const uint64_t set = at < 64 ? bits & (~uint64_t{0} << at) : 0;
                    if (set == 0) break;
                    at = __builtin_ctzll(set);
                    runStart = base + at;
                }
            }
        }
        if (runStart >= 0) take(runStart, x1);
    }

private:
    size_t Index(int32_t y) const { return static_cast<size_t>(y) * rowWords_; }

    int32_t width_ = 0;
    int32_t height_ = 0;
    size_t rowWords_ = 0;
    std::vector<uint64_t> words_;
};
