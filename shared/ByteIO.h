// SPDX-License-Identifier: MIT
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Little-endian fields, read and written one by one: records are never cast onto bytes.

inline void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v)
{
    // 0x11223344 is stored as 44 33 22 11, whatever the machine's own byte order.
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void PutU64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }

inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p)
{
    // Each byte is widened before its shift: as a promoted int, a p[3] of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t GetU64(const uint8_t* p)
{
    uint64_t v = 0;
    // Runs from the highest byte down, so p[0] is shifted in last and ends lowest.
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }

// Appends fields to a growing byte buffer.
class ByteWriter {
public:
    void u8(uint8_t v) { bytes_.push_back(v); }
    void u32(uint32_t v)
    {
        uint8_t b[4];
        PutU32(b, v);
        raw(b, 4);
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void u64(uint64_t v)
    {
        uint8_t b[8];
        PutU64(b, v);
        raw(b, 8);
    }
    void raw(const void* data, size_t n)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        // data must not point into bytes_ itself: insert forbids a source range inside the vector
        // it grows.
        bytes_.insert(bytes_.end(), p, p + n);
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Reads fields from a byte span; every read checks what is left, and a failed
// read leaves the reader failed for good, so a parser checks ok() once at the end.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : p_(data), left_(size) {}
    bool ok() const { return ok_; }
    // Gives 0 after a failure, so a loop that runs while bytes are left ends.
    size_t left() const { return ok_ ? left_ : 0; }
    bool take(void* out, size_t n)
    {
        // Compares n with what is left before moving p_, so a huge n can't carry the pointer past
        // the span; out stays untouched on failure.
        if (!ok_ || n > left_) {
            ok_ = false;
            return false;
        }
        if (n) { std::copy(p_, p_ + n, static_cast<uint8_t*>(out)); }
        p_ += n;
        left_ -= n;
        return true;
    }
    // Hands back a pointer into the caller's span, not a copy, so it is valid only as long as
    // those bytes are.
    const uint8_t* skip(size_t n)
    {
        if (!ok_ || n > left_) {
            ok_ = false;
            return nullptr;
        }
        const uint8_t* at = p_;
        p_ += n;
        left_ -= n;
        return at;
    }
    uint8_t u8()
    {
        // A failed read returns this 0, which looks like a stored 0; only ok() tells them apart.
        uint8_t b = 0;
        take(&b, 1);
        return b;
    }
    uint32_t u32()
    {
        uint8_t b[4] = {};
        return take(b, 4) ? GetU32(b) : 0;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64()
    {
        uint8_t b[8] = {};
        return take(b, 8) ? GetU64(b) : 0;
    }
    void fail() { ok_ = false; }

private:
    const uint8_t* p_;
    size_t left_;
    bool ok_ = true;
};
