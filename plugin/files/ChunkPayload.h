// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/ByteStreams.h"

// Building blocks of chunk payloads: little-endian numbers, IEEE 754 doubles,
// and strings as their byte length (8 bytes) and UTF-8 bytes.
class PayloadWriter : public VectorSink {
public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void U64(uint64_t v) { WriteU64(v); }
    void I32(int32_t v) { WriteI32(v); }
    void F64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        WriteU64(bits);
    }
    void Text(const std::string& s)
    {
        WriteU64(s.size());
        Write(s.data(), s.size());
    }
};

// Reads a payload; every read fails once the payload is used up, and At End
// tells whether it was read exactly.
class PayloadReader {
public:
    explicit PayloadReader(const std::vector<uint8_t>& payload) : source_(payload.data(), payload.size()) {}
    bool U8(uint8_t& v) { return source_.Read(&v, 1); }
    bool U64(uint64_t& v) { return source_.ReadU64(v); }
    bool I32(int32_t& v) { return source_.ReadI32(v); }
    bool F64(double& v)
    {
        uint64_t bits;
        if (!source_.ReadU64(bits)) return false;
        std::memcpy(&v, &bits, 8);
        return true;
    }
    bool Text(std::string& s)
    {
        uint64_t size = 0;
        if (!source_.ReadU64(size) || size > source_.Left()) return false;
        s.resize(static_cast<size_t>(size));
        return source_.Read(s.data(), s.size());
    }
    // True when `count` records of `size` bytes can still follow.
    bool CanHold(uint64_t count, uint64_t size) const { return source_.CanHold(count, size); }
    bool AtEnd() const { return source_.Left() == 0; }

private:
    SpanSource source_;
};
