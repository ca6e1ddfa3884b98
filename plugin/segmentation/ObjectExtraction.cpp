// SPDX-License-Identifier: MIT
#include "segmentation/ObjectExtraction.h"

#include "common/WorkerPool.h"
#include "segmentation/ObjectAssembly.h"
#include "segmentation/PieceGrouping.h"
#include "segmentation/PieceLabels.h"
#include "segmentation/RunList.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <vector>

namespace {

// Bands for the pool: a few per thread, so that a thread done early takes another,
// and none of fewer than 16 rows, whose seams would cost more than they save.
size_t BandsFor(int32_t height)
{
    const size_t threads = WorkerPool::Instance().Threads();
    if (threads <= 1) return 1;
    const size_t byRows = static_cast<size_t>(height) / 16;
    return std::max<size_t>(1, std::min(threads * 4, byRows));
}

}  // namespace

ObjectList ExtractObjects(const MaskRowSource& rows, int32_t width, int32_t height, const SegmentationParams& limits,
                          size_t bandCount, LeftOutObjects* leftOut)
{
    if (leftOut) *leftOut = {};
    if (width <= 0 || height <= 0) return ObjectList{};
    if (bandCount == 0) bandCount = BandsFor(height);
    bandCount = std::min(bandCount, static_cast<size_t>(height));
    WorkerPool& pool = WorkerPool::Instance();

    // Runs and outline plane, band by band, and for every band but the top one the
    // summary of how its top row depends on its first row.
    OutlinePlane plane(width, height);
    std::vector<BandRuns> bands(bandCount);
    std::vector<BandSummary> summaries(bandCount > 1 ? bandCount : 0);
    pool.Run(bandCount, [&](size_t b) {
        const int32_t first = static_cast<int32_t>(static_cast<int64_t>(height) * b / bandCount);
        const int32_t end = static_cast<int32_t>(static_cast<int64_t>(height) * (b + 1) / bandCount);
        CutBand(rows, width, height, first, end, plane, bands[b], b + 1 < bandCount ? &summaries[b] : nullptr);
    });
    size_t totalRuns = 0;
    for (BandRuns& band : bands) {
        band.globalFirst = static_cast<uint32_t>(totalRuns);
        totalRuns += band.size();
    }
    if (totalRuns >= UINT32_MAX) throw std::bad_alloc();  // never for 2^31 - 1 pixels

    // Pieces: the summaries give every top row's pieces, from the bottom band up; then
    // all bands label at once.
    LargeBlockVector<uint32_t> labels(totalRuns);
    LargeBlockVector<PieceStats> stats(totalRuns);  // pieces are at most runs
    std::vector<uint32_t> offsets(bandCount, 0);
    std::vector<std::vector<uint32_t>> tops(bandCount);
    for (size_t b = 0; b + 1 < bandCount; ++b) {
        uint32_t seeds = 0;
        tops[b] = TopRowPieces(bands[b], b ? &bands[b - 1] : nullptr, b ? &tops[b - 1] : nullptr, summaries[b],
                               offsets[b], seeds);
        offsets[b + 1] = offsets[b] + seeds;
    }
    summaries = {};
    std::vector<BandLabels> labelled(bandCount);
    pool.Run(bandCount, [&](size_t b) {
        LabelBand(bands[b], b ? &bands[b - 1] : nullptr, b ? &tops[b - 1] : nullptr, offsets[b], plane, labels.data(),
                  stats.data(), labelled[b]);
        assert(b + 1 == bandCount ||
               (labelled[b].topPieces == tops[b] && labelled[b].seeds == offsets[b + 1] - offsets[b]));
    });
    const uint32_t pieces = offsets.back() + labelled.back().seeds;
    tops = {};

    // The pieces' own stats plus their shares in the bands above.
    for (size_t b = 1; b < bandCount; ++b) {
        BandLabels& l = labelled[b];
        l.incomingBefore.resize(l.incoming.size());
        for (size_t s = 0; s < l.incoming.size(); ++s) {
            PieceStats& st = stats[l.incoming[s]];
            l.incomingBefore[s] = st.runs;
            st.runs += l.incomingStats[s].runs;
            st.area += l.incomingStats[s].area;
            st.overlap += l.incomingStats[s].overlap;
            st.outline += l.incomingStats[s].outline;
        }
    }
    std::vector<const GrowingArray<PieceContact>*> contacts;
    for (const BandLabels& l : labelled) contacts.push_back(&l.contacts);
    PieceObjects objects(pieces, contacts, stats.data());
    for (BandLabels& l : labelled) l.contacts.Release();

    ObjectStorage storage;
    storage.plane = std::move(plane);
    LeftOutObjects dropped;
    AssembleObjects(bands, labelled, std::move(objects), std::move(labels), std::move(stats), limits, height, storage,
                    dropped);
    if (leftOut) *leftOut = dropped;
    return ObjectList(std::move(storage));
}

ObjectList ExtractObjects(const uint8_t* mask, int32_t width, int32_t height, const SegmentationParams& limits,
                          size_t bands, LeftOutObjects* leftOut)
{
    return ExtractObjects(StoredMaskRows(mask, width), width, height, limits, bands, leftOut);
}
