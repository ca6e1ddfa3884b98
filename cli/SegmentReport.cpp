// SPDX-License-Identifier: MIT
#include "SegmentReport.h"

#include "FileNames.h"
#include "GeoJsonOutput.h"
#include "LabelImage.h"
#include "SegmentedImage.h"
#include "StandardOutput.h"

#include "common/WorkerPool.h"
#include "measures/MeasureColumns.h"
#include "measures/NearestNeighbours.h"
#include "measures/ObjectShapes.h"
#include "segmentation/ObjectStepRun.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

void AppendNumber(std::string& out, int64_t value)
{
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string OutlineJson(const CRally& o, int32_t height)
{
    std::string s = "[";
    for (const PixelPos& p : o.outline.pixels) {
        s += s.size() > 1 ? ",[" : "[";
        AppendNumber(s, p.x);
        s += ',';
        AppendNumber(s, static_cast<int64_t>(height) - 1 - p.row);
        s += ']';
    }
    return s + "]";
}

}  // namespace

std::string ObjectJsonMembers(const ObjectList& objects, MeasuresByIndex measures, size_t i, const ImageScale& image,
                              const ObjectTableLayout& layout, bool outline)
{
    const double um = image.UmPerPixel();
    const CRally& o = objects[i];
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "\"index\": %zu, \"area\": %d, \"perimeter\": %d, \"centre_x\": %d, \"centre_y\": %d, "
                  "\"centre_row\": %d, \"outline_points\": %zu",
                  i, o.area, o.perimeter, o.centreX, image.height - 1 - o.centreRow, o.centreRow,
                  o.outline.pixels.size());
    std::string s = buffer;
    if (image.Calibrated())
        s += ", \"area_um2\": " + FixedText(o.area * um * um, 3) +
             ", \"perimeter_um\": " + FixedText(o.perimeter * um, 3);
    for (const MeasureColumn* c : layout.measures) {
        const double value = c->value(measures[i]);
        s += std::string(", \"") + c->name + "\": " + FormatMeasure(*c, value);
        if (image.Calibrated() && IsLength(c->kind))
            s += std::string(", \"") + c->name + "_um\": " + FixedText(value * um, 3);
    }
    if (outline) s += ", \"outline\": " + OutlineJson(o, image.height);
    return s;
}

namespace {

// The entries of the objects, each on a line of its own after `indent`, separated by
// commas, as the array of objects has always been written.
std::string ObjectsJson(const ObjectList& objects, MeasuresByIndex measures, const size_t* begin, const size_t* end,
                        const ImageScale& image, const SegmentSettings& settings, const char* indent, bool first)
{
    std::string s;
    for (const size_t* at = begin; at != end; ++at) {
        s += first ? "\n" : ",\n";
        s += indent;
        s += "{" + ObjectJsonMembers(objects, measures, *at, image, settings.layout, settings.layout.outline) + "}";
        first = false;
    }
    return s;
}

std::string SpreadJson(const char* name, const ValueSpread& v, double scale, bool any)
{
    std::string s = std::string("\"") + name + "\": {";
    const char* keys[] = {"mean", "median", "stddev", "min", "max"};
    const double values[] = {v.mean, v.median, v.stddev, v.min, v.max};
    for (int k = 0; k < 5; ++k)
        s += std::string(k ? ", \"" : "\"") + keys[k] + "\": " + (any ? FixedText(values[k] * scale, 3) : "null");
    return s + "}";
}

std::string SummaryJson(const ObjectSummary& summary, const ImageScale& image)
{
    const bool any = summary.count > 0;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer,
                  "{\"count\": %" PRId64 ", \"total_area\": %" PRId64 ", \"area_fraction\": ", summary.count,
                  summary.totalArea);
    std::string s = buffer + FixedText(summary.areaFraction, 6);
    s += ", " + SpreadJson("area", summary.area, 1, any);
    s += ", " + SpreadJson("equivalent_diameter", summary.equivalentDiameter, 1, any);
    if (image.Calibrated()) {
        const double um = image.UmPerPixel();
        s += ", \"total_area_um2\": " + FixedText(static_cast<double>(summary.totalArea) * um * um, 3);
        s += ", " + SpreadJson("area_um2", summary.area, um * um, any);
        s += ", " + SpreadJson("equivalent_diameter_um", summary.equivalentDiameter, um, any);
    }
    // The nearest-neighbour spreads: null without an object that has a neighbour.
    for (const MeasureSpread& m : summary.measures) {
        const auto add = [&](const std::string& name, double scale) {
            const bool has = m.count > 0;
            s += ", \"" + name + "\": {\"mean\": " + (has ? FixedText(m.spread.mean * scale, 3) : "null") +
                 ", \"stddev\": " + (has ? FixedText(m.spread.stddev * scale, 3) : "null") + "}";
        };
        add(m.name, 1);
        if (image.Calibrated()) add(std::string(m.name) + "_um", image.UmPerPixel());
    }
    return s + "}";
}

// "steps for cell.png: fill-holes, remove (2 objects filled, 1 removed)", naming only what the applied steps count.
std::string StepsNote(const ObjectSteps& steps, const StepCounts& counts, const std::string& shownName)
{
    std::string what;
    auto add = [&](bool on, int64_t n, const char* text) {
        if (!on) return;
        what += (what.empty() ? "" : ", ") + std::to_string(n) + text;
    };
    add(steps.region.Active(), counts.regionArea, " pixels in the region");
    add(steps.fillHoles, counts.filled, counts.filled == 1 ? " object filled" : " objects filled");
    add(steps.split, counts.split, counts.split == 1 ? " object split" : " objects split");
    add(steps.excludeEdges, counts.excluded, " excluded at the edge");
    add(!steps.removed.empty(), counts.removed, " removed");
    return "steps for " + shownName + ": " + steps.Names() + " (" + what + ")";
}

std::string StepsJson(const ObjectSteps& steps, const StepCounts& counts)
{
    std::string s = "{\"applied\": [";
    const std::string names = steps.Names();
    for (size_t from = 0; from < names.size();) {
        const size_t to = std::min(names.find(", ", from), names.size());
        s += (from ? ", \"" : "\"") + names.substr(from, to - from) + "\"";
        from = to + 2;
    }
    s += "]";
    if (steps.region.Active()) s += ", \"region_area\": " + std::to_string(counts.regionArea);
    if (steps.fillHoles) s += ", \"filled\": " + std::to_string(counts.filled);
    if (steps.split)
        s += ", \"split\": " + std::to_string(counts.split) +
             ", \"split_tolerance\": " + FixedText(steps.splitTolerance, 3);
    if (steps.excludeEdges) s += ", \"excluded\": " + std::to_string(counts.excluded);
    if (!steps.removed.empty()) s += ", \"removed\": " + std::to_string(counts.removed);
    return s + "}";
}

// Memory used again from image to image instead of fresh: the rows and measures of a
// noisy image take hundreds of megabytes, and fresh memory costs a page fault per
// page, which the job threads would take side by side.
//
// Each job's thread keeps its image block and its measures' room; the room of written
// rows comes back from the printer and goes to whichever job takes it.
struct JobRoom {
    ShapeScratches shapes;
    std::vector<ShapeMeasures> measures;
    void* imageBlock = nullptr;  // the last image's, for the next image to load into
    JobRoom() = default;
    JobRoom(const JobRoom&) = delete;
    JobRoom& operator=(const JobRoom&) = delete;
    ~JobRoom() { std::free(imageBlock); }
};
thread_local JobRoom jobRoom;

// Objects whose rows one task makes.
constexpr size_t kRowStretch = 4096;

std::mutex rowRoomMutex;
std::vector<std::string> rowRooms;  // empty texts with room
size_t mostTexts = 1;               // the most texts one image's rows took so far

std::string TakeRowRoom()
{
    std::lock_guard<std::mutex> lock(rowRoomMutex);
    if (rowRooms.empty()) return {};
    std::string text = std::move(rowRooms.back());
    rowRooms.pop_back();
    return text;
}

}  // namespace

void GiveBackRowRoom(std::vector<std::string>&& rows, size_t keep)
{
    std::vector<std::string> dropped;  // freed outside the lock
    std::lock_guard<std::mutex> lock(rowRoomMutex);
    mostTexts = std::max(mostTexts, rows.size());
    for (std::string& text : rows) {
        text.clear();
        if (text.capacity() > 0) rowRooms.push_back(std::move(text));
    }
    rows.clear();
    // Beyond what may wait, the texts given back last are the first to go.
    while (rowRooms.size() > keep * mostTexts) {
        dropped.push_back(std::move(rowRooms.back()));
        rowRooms.pop_back();
    }
}

namespace {

// `bytes` rounded up to a power of two: the texts of stretches of rows, handed on from
// one image to the next, then fit each other, instead of each being made anew a
// little larger than the last.
size_t RoomFor(size_t bytes)
{
    size_t room = 4096;
    while (room < bytes) room *= 2;
    return room;
}

// Room of a thread that measures the objects of a stretch of rows.
struct StretchRoom {
    ShapeScratches::Room shapes;
    std::vector<ShapeMeasures> measures;
};

// With filled holes the objects have none left: their holes measures tell what was
// filled instead. `measures` are those of the objects from `first` on.
void TakeFilledHoles(const CNum& set, size_t first, std::vector<ShapeMeasures>& measures)
{
    if (set.filled.empty()) return;
    for (size_t k = 0; k < measures.size() && first + k < set.filled.size(); ++k) {
        measures[k].holesArea = set.filled[first + k].area;
        measures[k].holesCount = set.filled[first + k].count;
    }
}

// The label image and the GeoJSON objects of the objects the table takes.
bool WriteObjectFiles(const SegmentedImage& image, const ImageScale& scale, const std::vector<ShapeMeasures>& measures,
                      const std::vector<size_t>* kept, const SegmentSettings& settings, std::string& error)
{
    const ObjectList& objects = image.Objects().objects;
    if (!settings.labelsPath.empty()) {
        const LabelImageGeometry geometry{scale.width, scale.height, image.XPelsPerMeter(), image.YPelsPerMeter()};
        if (!WriteLabelImage(settings.labelsPath, objects, kept, geometry, error)) return false;
    }
    if (settings.geoJsonPath.empty()) return true;
    // Every object's measures for the properties, unless the edge filter measured them.
    std::vector<ShapeMeasures> own;
    if (measures.empty() && !settings.layout.measures.empty()) {
        ShapeScratches scratches;
        MeasureShapes(objects, scale.width, scale.height, scratches, own);
        TakeFilledHoles(image.Objects(), 0, own);
    }
    const MeasuresByIndex byIndex(measures.empty() ? own : measures);
    return WriteGeoJson(
        settings.geoJsonPath, objects, kept, scale.height,
        [&](size_t i) { return ObjectJsonMembers(objects, byIndex, i, scale, settings.layout, false); }, error);
}

}  // namespace

// What an image's rows are made of, kept while they are written.
struct RowSource {
    SegmentedImage image;
    ImageScale scale;
    std::vector<ShapeMeasures> measures;  // every object's, unless each stretch measures its own
    bool measureStretches = false;        // with all and measure columns: measured as the rows are made
    bool all = true;                      // every object, or those of `kept`
    std::vector<size_t> kept;             // their indices
    SegmentSettings settings;
    std::string fileCell;  // the file column's name: escaped as messages show names

    size_t Count() const { return all ? image.Objects().objects.size() : kept.size(); }
    size_t Stretches() const { return (Count() + kRowStretch - 1) / kRowStretch; }
    // The rows of stretch `s`: those of kRowStretch objects from s * kRowStretch on.
    void AppendStretch(std::string& out, size_t s) const
    {
        Append(out, s * kRowStretch, std::min(Count(), (s + 1) * kRowStretch));
    }
    // The rows of the objects [begin, end) of those taken; JSON entries carry their
    // comma, all but the very first.
    void Append(std::string& out, size_t begin, size_t end) const
    {
        std::vector<size_t> indices;
        const size_t* first = kept.data() + begin;
        if (all) {
            indices.resize(end - begin);
            for (size_t i = begin; i < end; ++i) indices[i - begin] = i;
            first = indices.data();
        }
        const ObjectList& objects = image.Objects().objects;
        MeasuresByIndex byIndex(measures);
        if (measureStretches) {
            thread_local StretchRoom room;
            MeasureShapeStretch(objects, begin, end, scale.width, scale.height, room.shapes, room.measures);
            TakeFilledHoles(image.Objects(), begin, room.measures);
            byIndex = MeasuresByIndex(room.measures.data(), begin);
        }
        // The first rows tell how long all will be: room for them at once, instead of
        // growing (and copying) the text of millions of rows step by step.
        const size_t count = end - begin, sample = std::min<size_t>(count, 256);
        const size_t before = out.size();
        auto append = [&](size_t from, size_t to) {
            if (settings.format == OutputFormat::Csv)
                AppendObjectRows(out, settings.layout, objects, byIndex, first + from, first + to, scale, fileCell);
            else
                out += ObjectsJson(objects, byIndex, first + from, first + to, scale, settings,
                                   settings.jsonImages ? "    " : "  ", begin + from == 0);
        };
        append(0, sample);
        if (sample == 0 || sample == count) return;
        out.reserve(RoomFor(out.size() + (out.size() - before) / sample * (count - sample) * 9 / 8));
        append(sample, count);
    }
};

bool ImageReport::HasRows() const { return streamed ? streamed->Count() > 0 : !rows.empty(); }

void ImageReport::WriteRows() const
{
    if (!streamed) {
        for (const std::string& text : rows) WriteOut(text);
        return;
    }
    // The pool makes a few stretches of rows at a time, which are written in order.
    WorkerPool& pool = WorkerPool::Instance();
    const size_t atOnce = 4 * pool.Threads();
    const size_t stretches = streamed->Stretches();
    std::vector<std::string> texts(atOnce);
    for (size_t first = 0; first < stretches; first += atOnce) {
        const size_t now = std::min(atOnce, stretches - first);
        pool.Run(now, [&](size_t t) {
            texts[t].clear();
            streamed->AppendStretch(texts[t], first + t);
        });
        for (size_t t = 0; t < now; ++t) WriteOut(texts[t]);
    }
}

ImageReport ReportImage(const std::string& path, const SegmentSettings& settings, uint32_t page,
                        const std::string& pageName)
{
    ImageReport report;
    const std::string& name = pageName.empty() ? path : pageName;
    const auto source = std::make_shared<RowSource>();
    SegmentedImage& image = source->image;
    void* reuse = std::exchange(jobRoom.imageBlock, nullptr);
    if (!image.LoadImage(path, settings.maxImagePixels, report.error, reuse, page)) return report;
    if (settings.resolution) {
        report.resolution = ResolutionNote(*settings.resolution, image.XPelsPerMeter(), ShownName(name));
        image.SetResolution(settings.resolution->pelsPerMeter);
    }
    if (!GrayWindowFits(settings.grayOption, image, name, report.error)) return report;
    SegmentationParams params = settings.params;
    const char* samples = image.Deep() ? " in 16-bit samples" : "";
    if (image.Deep()) report.depth = 16;
    if (settings.autoGray) {
        const std::optional<AutoWindow> window = image.Deep()
                                                     ? ChooseSampleWindow16(image.Samples(), *settings.autoGray)
                                                     : ChooseGrayWindow(image.Image().Describe(), *settings.autoGray);
        if (!window) {
            report.error = "cannot choose a gray window for " + ShownName(name) + ": it has fewer than two gray values";
            return report;
        }
        params.grayMin = window->grayMin;
        params.grayMax = window->grayMax;
        report.note = "gray window " + std::to_string(window->grayMin) + ":" + std::to_string(window->grayMax) +
                      " (Otsu threshold " + std::to_string(window->threshold) + ")" + samples + " for " +
                      ShownName(name);
        report.gray = "{\"threshold\": " + std::to_string(window->threshold) +
                      ", \"min\": " + std::to_string(window->grayMin) +
                      ", \"max\": " + std::to_string(window->grayMax) + "}";
    } else if (image.Deep()) {
        report.note = "gray window " + std::to_string(params.grayMin) + ":" + std::to_string(params.grayMax) + samples +
                      " for " + ShownName(name);
    }
    if (!image.SegmentWith(params, report.error, settings.steps)) return report;
    report.ok = true;
    report.leftOut = LeftOutNote(image.Objects(), ShownName(path));

    const ImageScale scale{image.Image().Width(), image.Height(), image.XPelsPerMeter()};
    report.calibrated = scale.Calibrated();
    const ObjectList& objects = image.Objects().objects;
    // Edge exclusion and removals leave objects out of the rows and the summary; they
    // need every object's measures first. Without them the rows measure their objects
    // a stretch at a time as they are made, so that the measures of millions of
    // objects are never held at once.
    const bool leaveOut = settings.steps.excludeEdges || !settings.steps.removed.empty();
    // So do the nearest neighbours, which measure the objects against each other
    // (among all objects found, those left out included).
    const bool byCentre = NeedsNeighbours(settings.layout.measures, NeighbourNeed::ByCentre);
    const bool byGap = NeedsNeighbours(settings.layout.measures, NeighbourNeed::ByGap);
    const bool measureAll = leaveOut || byCentre || byGap;
    std::vector<ShapeMeasures> measures;
    if (measureAll) {
        measures.swap(jobRoom.measures);
        MeasureShapes(objects, scale.width, scale.height, jobRoom.shapes, measures);
        if (byCentre || byGap) ApplyNeighbours(FindObjectNeighbours(objects, byCentre, byGap), 0, measures);
    }
    // Which objects the rows and the summary take; without leaving out all of them,
    // with no list (there may be millions).
    std::vector<size_t> kept;
    StepCounts counts = image.Objects().stepCounts;
    if (leaveOut) kept = KeptObjects(objects, scale.width, scale.height, settings.steps, counts);
    if (settings.steps.Any()) {
        report.steps = StepsNote(settings.steps, counts, ShownName(name));
        report.stepsJson = StepsJson(settings.steps, counts);
    }
    source->all = !leaveOut;
    if (!WriteObjectFiles(image, scale, measures, leaveOut ? &kept : nullptr, settings, report.error)) {
        report.ok = false;
        return report;
    }
    if (settings.summary != SummaryMode::None) {
        std::vector<int64_t> areas;
        areas.reserve(source->all ? objects.size() : kept.size());
        if (source->all)
            for (const CRally& o : objects) areas.push_back(o.area);
        else
            for (size_t i : kept) areas.push_back(objects[i].area);
        ObjectSummary summary = SummariseObjects(
            areas, counts.regionArea >= 0 ? counts.regionArea : static_cast<int64_t>(scale.width) * scale.height);
        if (byCentre || byGap) {
            std::vector<ShapeMeasures> taken;
            if (!source->all)
                for (size_t i : kept) taken.push_back(measures[i]);
            summary.measures = NeighbourSpreads(settings.layout.measures, source->all ? measures : taken);
        }
        if (settings.format == OutputFormat::Csv)
            AppendSummaryRow(report.summary, summary, scale, settings.layout.fileColumn,
                             settings.layout.unitColumns || scale.Calibrated(), ShownName(name));
        else report.summary = SummaryJson(summary, scale);
    }
    if (settings.summary != SummaryMode::Only) {
        source->scale = scale;
        source->measures = std::move(measures);
        source->measureStretches = !measureAll && !settings.layout.measures.empty();
        source->kept = std::move(kept);
        source->settings = settings;
        source->fileCell = ShownName(name);
        if (settings.streamRows) {
            report.streamed = source;
            return report;
        }
        // A stretch of rows a task on the pool, which takes the cores that other jobs
        // leave (the last images of a run). The pool's share is asked for again every
        // few stretches, so that cores which other jobs give up while the rows are made
        // join in.
        report.rows.resize(source->Stretches());
        WorkerPool& pool = WorkerPool::Instance();
        for (size_t done = 0; done < report.rows.size();) {
            const size_t first = done;
            done = std::min(report.rows.size(), done + 4 * pool.Threads());
            pool.Run(done - first, [&](size_t t) {
                report.rows[first + t] = TakeRowRoom();
                source->AppendStretch(report.rows[first + t], first + t);
            });
        }
        measures.swap(source->measures);
    }
    jobRoom.measures.swap(measures);
    jobRoom.imageBlock = image.ReleaseBlock();
    return report;
}
