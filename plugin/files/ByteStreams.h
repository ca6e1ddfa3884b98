// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "shared/ByteIO.h"

// Where a file writer puts its bytes: each write transfers its whole length or fails.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(const void* data, size_t n) = 0;

    bool WriteU64(uint64_t v)
    {
        uint8_t b[8];
        PutU64(b, v);
        return Write(b, 8);
    }
    bool WriteI32(int32_t v)
    {
        uint8_t b[4];
        PutI32(b, v);
        return Write(b, 4);
    }
};

// Collects the bytes in memory.
class VectorSink : public ByteSink {
public:
    bool Write(const void* data, size_t n) override
    {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        return true;
    }
    std::vector<uint8_t> bytes;
};

// Where a file reader takes its bytes from. Left() bounds what can still come,
// so that a count or length read from the file is checked before anything is
// allocated for it.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills `out` with exactly n bytes, or returns false.
    virtual bool Read(void* out, size_t n) = 0;
    virtual uint64_t Left() const = 0;

    bool ReadU64(uint64_t& v)
    {
        uint8_t b[8];
        if (!Read(b, 8)) return false;
        v = GetU64(b);
        return true;
    }
    bool ReadI32(int32_t& v)
    {
        uint8_t b[4];
        if (!Read(b, 4)) return false;
        v = GetI32(b);
        return true;
    }
    // True when `count` records of `size` bytes can still follow, without overflow.
    bool CanHold(uint64_t count, uint64_t size) const { return size != 0 && count <= Left() / size; }
};

// Reads from a byte span that the caller keeps alive.
class SpanSource : public ByteSource {
public:
    SpanSource(const uint8_t* data, size_t size) : p_(data), left_(data ? size : 0) {}
    bool Read(void* out, size_t n) override
    {
        if (n > left_) {
            left_ = 0;
            return false;
        }
        if (n) std::memcpy(out, p_, n);
        p_ += n;
        left_ -= n;
        return true;
    }
    uint64_t Left() const override { return left_; }

private:
    const uint8_t* p_;
    size_t left_;
};

// The files' 39-byte signatures: 38 characters and their zero byte, all compared.
constexpr size_t kSignatureSize = 39;
inline bool WriteSignature(ByteSink& sink, const char (&signature)[kSignatureSize])
{
    return sink.Write(signature, kSignatureSize);
}
inline bool ReadSignature(ByteSource& source, const char (&signature)[kSignatureSize])
{
    char read[kSignatureSize];
    return source.Read(read, kSignatureSize) && std::memcmp(read, signature, kSignatureSize) == 0;
}
