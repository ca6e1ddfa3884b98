// SPDX-License-Identifier: MIT
// Any input must be refused or read without a crash, a hang or an unbounded
// allocation; what is read must write back as the same bytes up to the closing
// signature, and the extension section as the same bytes when it was sound. What
// of the section couldn't be read is written back whole and reads back as kept.
#include "files/ExtensionChunkTags.h"
#include "files/FreeMeasurementChunk.h"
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
    VectorSink described;
    if (!WriteMeasurement(described, content.block, content.params, tangents, chains) ||
        described.bytes.size() > size || std::memcmp(described.bytes.data(), data, described.bytes.size()) != 0)
        std::abort();

    const ExtensionSection& section = content.extension;
    // Nothing after the closing signature: no section (an empty one may stand there, signature and end).
    if (described.bytes.size() == size && (!section.Empty() || !section.problems.empty())) std::abort();
    // Bytes left unread are always reported.
    bool damageReported = false;
    for (const ExtensionProblem& p : section.problems)
        damageReported |= p.kind != ExtensionProblem::Kind::UnknownChunk &&
                          p.kind != ExtensionProblem::Kind::KeptBytes && p.kind != ExtensionProblem::Kind::MissingEnd;
    if (damageReported != !section.unreadable.empty()) std::abort();
    VectorSink whole;
    if (!WriteMeasurement(whole, content.block, content.params, tangents, chains, section)) std::abort();
    const bool sound = section.unreadable.empty() &&
                       (section.problems.empty() || section.problems.back().kind != ExtensionProblem::Kind::MissingEnd);
    if (sound && (whole.bytes.size() != size || std::memcmp(whole.bytes.data(), data, size) != 0)) std::abort();
    MeasurementContent reread;
    if (ParseMeasurement(whole.bytes.data(), whole.bytes.size(), reread) != FileResult::Ok) std::abort();
    std::vector<ExtensionChunk> expected = section.chunks;
    if (!section.unreadable.empty()) expected.push_back(ExtensionChunk{kKeptBytesTag, section.unreadable});
    if (reread.extension.chunks != expected || !reread.extension.unreadable.empty()) std::abort();

    // The chunks this build reads: a payload read whole writes back as the same bytes.
    std::vector<FreeMeasurement> free;
    if (const ExtensionChunk* c = section.Find(kFreeMeasurementsTag))
        if (DecodeFreeMeasurements(c->payload, free) && EncodeFreeMeasurements(free) != c->payload) std::abort();
    std::vector<GapPair> gaps;
    if (const ExtensionChunk* c = section.Find(kGapDimensionsTag))
        if (DecodeGapPairs(c->payload, gaps) && EncodeGapPairs(gaps) != c->payload) std::abort();
    return 0;
}
