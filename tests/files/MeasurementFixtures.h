// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/DimensionModel.h"
#include "shared/DibHeader.h"
#include "image/ImageBlock.h"
#include "document/ObjectModel.h"
#include "support/TestBitmap.h"

// A malloc'd 8-bit bitmap with a two-entry colour table, every byte behind the
// header numbered (table, pixels and the `slack` extra bytes after its rows, as
// an allocator leaves them), so that a byte dropped or moved shows.
inline ImageBlock MakeTestBlock(int32_t width, int32_t height, size_t slack = 0)
{
    TestBitmap bitmap(width, height, 8, 2, slack);
    for (size_t i = DibHeader::kSize; i < bitmap.Length(); ++i) bitmap.Data()[i] = static_cast<uint8_t>(i * 13 + 1);
    return bitmap.Release();
}

inline TangentRecord Tangent(int32_t first, int32_t second)
{
    TangentRecord t;
    t.firstCentreX = 99;  // not stored: only the indices are
    t.firstIndex = first;
    t.secondIndex = second;
    return t;
}

inline Chain MakeChain(const std::vector<PickedPoint>& picked)
{
    Chain chain;
    for (const PickedPoint& p : picked) chain.push_back(ChainElement{-7, -7, p.x, p.y});
    return chain;
}

// The file assembled field by field from its layout, independently of the writer.
class ExpectedFile {
public:
    ExpectedFile& Signature()
    {
        const char* s = "{D0B9F22E-7FED-4268-9530-187CA12089A5}";
        bytes.insert(bytes.end(), s, s + 38);
        bytes.push_back(0);
        return *this;
    }
    ExpectedFile& U64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    ExpectedFile& I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    ExpectedFile& Raw(const uint8_t* p, size_t n)
    {
        bytes.insert(bytes.end(), p, p + n);
        return *this;
    }
    std::vector<uint8_t> bytes;
};
