// SPDX-License-Identifier: MIT
#include "segmentation/ObjectAssembly.h"

#include "common/WorkerPool.h"
#include "segmentation/ObjectValues.h"

#include <algorithm>

namespace {

constexpr uint32_t kNoPlace = ObjectLookupIndex::kNoRun;

// Whether the limits keep an object; if not, it is counted in `leftOut` under the
// first limit it breaks.
bool WithinLimits(int32_t area, int32_t perimeter, const SegmentationParams& limits, LeftOutObjects& leftOut)
{
    if (area > limits.areaMax) ++leftOut.aboveAreaMax;
    else if (area < limits.areaMin) ++leftOut.belowAreaMin;
    else if (perimeter > limits.perimeterMax) ++leftOut.abovePerimeterMax;
    else if (perimeter < limits.perimeterMin) ++leftOut.belowPerimeterMin;
    else return true;
    return false;
}

// An object's values from its totals.
int32_t AreaOf(const PieceStats& t) { return static_cast<int32_t>(t.area); }  // at most the image's pixels
int32_t PerimeterOf(const PieceStats& t) { return ObjectPerimeter(t.area, t.runs, t.overlap); }

// Values of every object from its pieces; the kept ones become records, and each of
// their pieces' run count is replaced by the place of the piece's first run (the
// runs of a dropped object's pieces have none). The pool shares the objects out by
// stretches of pieces: a first pass counts what each stretch keeps, a second writes.
void RecordObjects(const PieceObjects& objects, LargeBlockVector<PieceStats>& stats, const SegmentationParams& limits,
                   LargeBlockVector<ObjectRecord>& records, size_t& keptRuns, LeftOutObjects& leftOut)
{
    WorkerPool& pool = WorkerPool::Instance();
    const size_t pieces = objects.Pieces();
    const size_t stretches = pool.Threads() <= 1 ? 1 : std::max<size_t>(1, std::min(4 * pool.Threads(), pieces / 4096));
    struct Counts {
        size_t objects = 0, kept = 0, runs = 0;
        LeftOutObjects leftOut;
    };
    std::vector<Counts> counts(stretches + 1);
    auto stretch = [&](size_t k, uint32_t& begin, uint32_t& end) {
        begin = static_cast<uint32_t>(pieces * k / stretches);
        end = static_cast<uint32_t>(pieces * (k + 1) / stretches);
    };
    pool.Run(stretches, [&](size_t k) {
        uint32_t begin, end;
        stretch(k, begin, end);
        Counts& c = counts[k + 1];
        for (uint32_t first = begin; first < end; ++first) {
            if (!objects.StartsObject(first)) continue;
            const PieceStats t = objects.Totals(first);
            ++c.objects;
            if (!WithinLimits(AreaOf(t), PerimeterOf(t), limits, c.leftOut)) continue;
            ++c.kept;
            c.runs += t.runs;
        }
    });
    leftOut = {};
    for (size_t k = 0; k < stretches; ++k) leftOut.Add(counts[k + 1].leftOut);
    for (size_t k = 0; k < stretches; ++k) {
        counts[k + 1].objects += counts[k].objects;
        counts[k + 1].kept += counts[k].kept;
        counts[k + 1].runs += counts[k].runs;
    }
    records.resize(counts[stretches].kept);
    keptRuns = counts[stretches].runs;
    pool.Run(stretches, [&](size_t k) {
        uint32_t begin, end;
        stretch(k, begin, end);
        int32_t position = static_cast<int32_t>(counts[k].objects);  // before the filter
        size_t record = counts[k].kept;
        size_t run = counts[k].runs;
        for (uint32_t first = begin; first < end; ++first) {
            if (!objects.StartsObject(first)) continue;
            const PieceStats t = objects.Totals(first);
            LeftOutObjects counted;  // already counted in the first pass
            if (!WithinLimits(AreaOf(t), PerimeterOf(t), limits, counted)) {
                for (uint32_t p = first; p != PieceObjects::kEnd; p = objects.Next(p)) stats[p].runs = kNoPlace;
                ++position;
                continue;
            }
            ObjectRecord& r = records[record++];
            r.perimeter = PerimeterOf(t);
            r.area = AreaOf(t);
            r.overlapCount = static_cast<int32_t>(t.overlap);
            r.centreRow = 0;
            r.centreX = 0;
            r.objectPos = position++;
            r.firstRun = static_cast<uint32_t>(run);
            r.firstPoint = static_cast<uint32_t>(t.outline);  // a count until the sum over the objects
            for (uint32_t p = first; p != PieceObjects::kEnd; p = objects.Next(p)) {
                const uint32_t n = stats[p].runs;
                stats[p].runs = static_cast<uint32_t>(run);
                run += n;
            }
        }
    });
}

// Moves every kept run to its place, piece by piece in scan order, and turns each
// run's label into that place: the lookup index's entries. The band's runs are let go
// of as they are read, so that they and the placed runs are not held whole at once.
void PlaceRuns(BandRuns& band, const BandLabels& labelled, std::vector<uint32_t>& slotCursor,
               LargeBlockVector<PieceStats>& stats, uint32_t* labels, RunRecord* runs)
{
    constexpr uint32_t kReleaseStep = 16384;  // runs read between two releases
    uint32_t released = 0;
    for (int32_t row = band.firstRow; row < band.endRow; ++row) {
        if (band.RowFirst(row) >= released + kReleaseStep) {
            released = band.RowFirst(row);
            band.runs.ReleasePrefix(released);
        }
        const Span* spans = band.Row(row);
        uint32_t* rowLabels = labels + band.globalFirst + band.RowFirst(row);
        const uint32_t count = band.RowCount(row);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t label = rowLabels[i];
            uint32_t& cursor = label >= labelled.pieceOffset ? stats[label].runs : slotCursor[label];
            const uint32_t place = cursor;
            if (place != kNoPlace) {
                runs[place] = RunRecord{row, spans[i].lastX, spans[i].firstX};
                ++cursor;
            }
            rowLabels[i] = place;
        }
    }
}

struct PartialSums {
    size_t object;
    int64_t rowSum;
    int64_t xSum;
};

// Centres from the placed runs; then each record's first outline point from the counts
// it holds.
void CentresAndOutlines(ObjectStorage& s)
{
    const size_t objects = s.records.size();
    const size_t runs = s.runs.size();
    if (objects == 0) return;
    WorkerPool& pool = WorkerPool::Instance();
    const size_t threads = pool.Threads();
    const size_t chunks = threads <= 1 ? 1 : std::max<size_t>(1, std::min(threads * 4, runs / 4096));
    auto runEnd = [&](size_t k) { return k + 1 < objects ? s.records[k + 1].firstRun : runs; };
    auto finish = [&](const PartialSums& sums) {
        ObjectRecord& r = s.records[sums.object];
        r.centreRow = RoundedMean(sums.rowSum, r.area);
        r.centreX = RoundedMean(sums.xSum, r.area);
    };
    std::vector<std::vector<PartialSums>> split(chunks);  // objects cut by a chunk's ends
    pool.Run(chunks, [&](size_t c) {
        const size_t begin = runs * c / chunks, end = runs * (c + 1) / chunks;
        if (begin == end) return;
        size_t k =
            static_cast<size_t>(std::upper_bound(s.records.begin(), s.records.end(), begin,
                                                 [](size_t run, const ObjectRecord& o) { return run < o.firstRun; }) -
                                s.records.begin()) -
            1;
        for (; k < objects && s.records[k].firstRun < end; ++k) {
            const size_t from = std::max<size_t>(s.records[k].firstRun, begin);
            const size_t to = std::min(runEnd(k), end);
            PartialSums sums{k, 0, 0};
            for (size_t i = from; i < to; ++i) {
                const RunRecord& run = s.runs[i];
                const int64_t length = static_cast<int64_t>(run.lastX) - run.firstX + 1;
                sums.rowSum += length * run.row;
                sums.xSum +=
                    (static_cast<int64_t>(run.firstX) + run.lastX) * length / 2;  // (first + last) × length is even
            }
            if (from == s.records[k].firstRun && to == runEnd(k)) finish(sums);
            else split[c].push_back(sums);
        }
    });
    PartialSums pending{objects, 0, 0};
    for (const std::vector<PartialSums>& list : split)
        for (const PartialSums& part : list) {
            if (part.object != pending.object) {
                if (pending.object < objects) finish(pending);
                pending = part;
            } else {
                pending.rowSum += part.rowSum;
                pending.xSum += part.xSum;
            }
        }
    if (pending.object < objects) finish(pending);
    uint64_t points = 0;
    for (ObjectRecord& r : s.records) {
        const uint64_t n = r.firstPoint;
        r.firstPoint = static_cast<uint32_t>(points);
        points += n;
    }
    s.outlinePoints = points;
}

}  // namespace

void AssembleObjects(std::vector<BandRuns>& bands, std::vector<BandLabels>& labelled, PieceObjects&& pieceObjects,
                     LargeBlockVector<uint32_t>&& labels, LargeBlockVector<PieceStats>&& stats,
                     const SegmentationParams& limits, int32_t height, ObjectStorage& storage, LeftOutObjects& leftOut)
{
    size_t keptRuns = 0;
    {
        const PieceObjects objects = std::move(pieceObjects);  // not needed past the records
        RecordObjects(objects, stats, limits, storage.records, keptRuns, leftOut);
    }

    // A piece growing into a band above its own takes its places there after those of
    // its runs in the bands below.
    std::vector<std::vector<uint32_t>> slotCursors(bands.size());
    for (size_t b = 1; b < bands.size(); ++b) {
        const BandLabels& l = labelled[b];
        slotCursors[b].resize(l.incoming.size());
        for (size_t s = 0; s < l.incoming.size(); ++s) {
            const uint32_t start = stats[l.incoming[s]].runs;
            slotCursors[b][s] = start == kNoPlace ? kNoPlace : start + l.incomingBefore[s];
        }
    }
    storage.runs.resize(keptRuns);
    ObjectLookupIndex& index = storage.index;
    index.rows.resize(static_cast<size_t>(height));
    index.rowStart.resize(static_cast<size_t>(height) + 1);
    WorkerPool::Instance().Run(bands.size(), [&](size_t b) {
        PlaceRuns(bands[b], labelled[b], slotCursors[b], stats, labels.data(), storage.runs.data());
        for (int32_t row = bands[b].firstRow; row < bands[b].endRow; ++row) {
            index.rows[static_cast<size_t>(row)] = row;
            index.rowStart[static_cast<size_t>(row)] = bands[b].globalFirst + bands[b].RowFirst(row);
        }
        bands[b].runs.Release();
    });
    stats = LargeBlockVector<PieceStats>{};

    index.rowStart[static_cast<size_t>(height)] = static_cast<uint32_t>(labels.size());
    index.entries = std::move(labels);

    CentresAndOutlines(storage);
}
