// SPDX-License-Identifier: MIT
// Any input must be refused or read without a crash, a hang or an unbounded
// allocation; what is read must write back as the same bytes, up to the closing signature.
#include "files/MeasurementFile.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MeasurementContent content;
    if (ParseMeasurement(data, size, content) != FileResult::Ok) return 0;

    std::vector<TangentRecord> tangents;
    for (const TangentPair& p : content.pairs) {
        TangentRecord t;
        t.firstIndex = p.first;
        t.secondIndex = p.second;
        tangents.push_back(t);
    }
    std::vector<Chain> chains;
    for (const StoredChain& stored : content.chains) {
        Chain chain;
        for (const PickedPoint& p : stored) chain.push_back(ChainElement{0, 0, p.x, p.y});
        chains.push_back(chain);
    }
    VectorSink sink;
    if (!WriteMeasurement(sink, content.block, content.params, tangents, chains) || sink.bytes.size() > size ||
        std::memcmp(sink.bytes.data(), data, sink.bytes.size()) != 0)
        std::abort();
    return 0;
}
