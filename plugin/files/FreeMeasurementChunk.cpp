// SPDX-License-Identifier: MIT
#include "files/FreeMeasurementChunk.h"

#include "files/ChunkPayload.h"

#include <cmath>

// Converts free measurements and gap pairs to chunk payloads and back. Both formats start with a
// 64-bit count, and the decoders read the fields in the order the encoders write them. A decoder
// fills a local vector and hands it over only after every check has passed.
std::vector<uint8_t> EncodeFreeMeasurements(const std::vector<FreeMeasurement>& measurements)
{
    PayloadWriter w;
    w.U64(measurements.size());
    for (const FreeMeasurement& m : measurements) {
        w.U8(static_cast<uint8_t>(m.kind));
        w.U64(m.points.size());
        for (const FreePoint& p : m.points) {
            w.F64(p.x);
            w.F64(p.y);
        }
    }
    return w.bytes;
}

bool DecodeFreeMeasurements(const std::vector<uint8_t>& payload, std::vector<FreeMeasurement>& out)
{
    PayloadReader r(payload);
    uint64_t count = 0;
    // A measurement takes at least 9 bytes, 1 for the kind and 8 for the point count. Checking
    // this first keeps a false count from sizing the vector.
    if (!r.U64(count) || !r.CanHold(count, 9)) return false;
    std::vector<FreeMeasurement> read(static_cast<size_t>(count));
    for (FreeMeasurement& m : read) {
        uint8_t kind = 0;
        uint64_t points = 0;
        // Kinds 1 to 4 are checked before the cast to FreeKind; a point is two 8-byte doubles,
        // hence 16.
        if (!r.U8(kind) || kind < 1 || kind > 4 || !r.U64(points) || !r.CanHold(points, 16)) return false;
        m.kind = static_cast<FreeKind>(kind);
        m.points.resize(static_cast<size_t>(points));
        for (FreePoint& p : m.points)
            if (!r.F64(p.x) || !r.F64(p.y) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (!HasPointsForKind(m)) return false;
    }
    if (!r.AtEnd()) return false;
    out = std::move(read);
    return true;
}

std::vector<uint8_t> EncodeGapPairs(const std::vector<GapPair>& gaps)
{
    PayloadWriter w;
    w.U64(gaps.size());
    for (const GapPair& g : gaps) {
        w.I32(g.first);
        w.I32(g.second);
    }
    return w.bytes;
}

bool DecodeGapPairs(const std::vector<uint8_t>& payload, std::vector<GapPair>& out)
{
    PayloadReader r(payload);
    uint64_t count = 0;
    // A pair is two 4-byte indices.
    if (!r.U64(count) || !r.CanHold(count, 8)) return false;
    std::vector<GapPair> read(static_cast<size_t>(count));
    for (GapPair& g : read)
        if (!r.I32(g.first) || !r.I32(g.second)) return false;
    if (!r.AtEnd()) return false;
    out = std::move(read);
    return true;
}
