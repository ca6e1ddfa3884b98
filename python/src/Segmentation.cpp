// SPDX-License-Identifier: MIT
#include "Segmentation.h"

#include "FileNames.h"
#include "RoundColumn.h"
#include "SegmentedImage.h"

#include "common/WorkerPool.h"
#include "measures/ObjectShapes.h"
#include "measures/ObjectSummary.h"
#include "measures/ObjectTable.h"
#include "common/LargeBlockAllocator.h"
#include "segmentation/ObjectExtraction.h"
#include "segmentation/Segment.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// The measures' room of the calling thread's last image, for its next one.
thread_local std::vector<ShapeMeasures> spareMeasures;

}  // namespace

// The special members are defined here and not in the header, because there SegmentedImage is only
// declared, and destroying or moving its unique_ptr needs the complete type.
SegmentedObjects::SegmentedObjects() = default;
SegmentedObjects::~SegmentedObjects()
{
    // Only a larger buffer replaces the spare one; a smaller one is freed with this object. The
    // spare belongs to the thread that runs this destructor, which need not be the one that
    // segmented the image.
    if (measures.capacity() > spareMeasures.capacity()) spareMeasures.swap(measures);
}
SegmentedObjects::SegmentedObjects(SegmentedObjects&&) noexcept = default;
SegmentedObjects& SegmentedObjects::operator=(SegmentedObjects&&) noexcept = default;

// `file` decides where the objects live, so SegmentArray leaves it null and its results are found
// in `set`.
const CNum& SegmentedObjects::Set() const { return file ? file->Objects() : set; }

FileError LoadError(std::string message)
{
    // The leading space belongs to the advice, so cutting it off leaves no stray blank. The size
    // is compared first because the subtraction would wrap round for a shorter message. A message
    // without this exact ending passes through unchanged.
    const std::string advice = " Raise the limit with --max-image-megapixels.";
    if (message.size() >= advice.size() && message.compare(message.size() - advice.size(), advice.size(), advice) == 0)
        message.replace(message.size() - advice.size(), advice.size(),
                        " Load it with another library and hand over its pixels as an array.");
    return FileError(message);
}

namespace {

std::string WindowText(int32_t min, int32_t max) { return std::to_string(min) + ":" + std::to_string(max); }

// Loads the image, settles the gray window, segments, then copies out the figures that the
// measuring and the table use later. The image object stays in `out.file`, since it owns the
// objects found.
void SegmentFile(const std::string& path, const SegmentRequest& request, SegmentedObjects& out)
{
    out.file = std::make_unique<SegmentedImage>();
    SegmentedImage& image = *out.file;
    std::string error;
    if (!image.LoadImage(path, request.maxImagePixels, error)) throw LoadError(error);
    SegmentationParams params = request.params;
    // A given window can only be checked once the image is loaded, because its gray values decide
    // what fits. An automatic window skips the check and overwrites grayMin and grayMax below.
    if (!request.autoGray && !GrayWindowFits(IntRange{params.grayMin, params.grayMax}, image, path, error))
        throw ArgumentError(error);
    if (request.autoGray) {
        const std::optional<AutoWindow> window = image.Deep()
                                                     ? ChooseSampleWindow16(image.Samples(), *request.autoGray)
                                                     : ChooseGrayWindow(image.Image().Describe(), *request.autoGray);
        if (!window)
            throw ArgumentError("cannot choose a gray window for " + ShownName(path) +
                                ": it has fewer than two gray values");
        params.grayMin = window->grayMin;
        params.grayMax = window->grayMax;
        out.threshold = window->threshold;
    }
    if (!image.SegmentWith(params, error)) throw OutOfMemory(error);
    // From here on the callers work from these copies, so they are taken before the pixel block is
    // released. The window copied is the one used, whether given or chosen.
    out.width = image.Image().Width();
    out.height = image.Height();
    out.xPelsPerMeter = image.XPelsPerMeter();
    out.grayMin = params.grayMin;
    out.grayMax = params.grayMax;
    out.sixteenBit = image.Deep();
    std::free(image.ReleaseBlock());  // the objects stay; the pixels are read no more
}

// The array counterpart of SegmentFile. It leaves xPelsPerMeter at 0, since an array brings no
// resolution; SegmentImage fills it in when the request has one.
void SegmentArray(const ArrayImage& image, const SegmentRequest& request, SegmentedObjects& out)
{
    SegmentationParams params = request.params;
    // Declared at function scope, so that it lives as long as `samples`, whose making is handed
    // this buffer.
    std::vector<uint16_t> copy;
    const bool sixteen = image.pixels == ArrayPixels::Gray16;
    // As dimen-cli refuses a window beyond the image's gray values.
    const int32_t largest = sixteen ? kLargestSample16 : 255;
    // For example, a window of 100:300 is refused for an 8-bit array, as 300 exceeds 255, while
    // 16-bit samples are held against kLargestSample16.
    if (!request.autoGray && (params.grayMin > largest || params.grayMax > largest))
        throw ArgumentError("the gray window " + WindowText(params.grayMin, params.grayMax) +
                            " lies outside the image's gray values, 0 to " + std::to_string(largest) +
                            (sixteen ? " (16-bit samples)" : " (8 bits)"));
    const GraySamples16 samples = sixteen ? SamplesOf(image, copy) : GraySamples16{};
    if (request.autoGray) {
        const std::optional<AutoWindow> window = sixteen
                                                     ? ChooseSampleWindow16(samples, *request.autoGray)
                                                     : ChooseGrayWindow(CountArrayGrayValues(image), *request.autoGray);
        if (!window)
            throw ArgumentError("cannot choose a gray window for the image: it has fewer than two gray values");
        params.grayMin = window->grayMin;
        params.grayMax = window->grayMax;
        out.threshold = window->threshold;
    }
    // The parameters must be set after the automatic choice and before the segmentation:
    // SegmentSamples16 receives no window other than the one in the set.
    out.set.SetParams(params);
    if (sixteen) {
        if (SegmentSamples16(out.set, samples) == SegmentResult::OutOfMemory) throw std::bad_alloc();
    } else {
        const ArrayMaskRows rows(image, params.grayMin, params.grayMax);
        out.set.objects = ExtractObjects(rows, image.width, image.height, params);
    }
    out.width = image.width;
    out.height = image.height;
    out.grayMin = params.grayMin;
    out.grayMax = params.grayMax;
    out.sixteenBit = sixteen;
}

}  // namespace

// Checks the limits before any costly work, segments from the file or the array, applies the
// requested resolution, measures if anything needs it, and lastly lists the objects to report. A
// path that is not empty wins over the array.
SegmentedObjects SegmentImage(const ImageSource& source, const SegmentRequest& request)
{
    const SegmentationParams& p = request.params;
    // Equal limits pass, giving a window of a single gray value. With autoGray the given window is
    // not looked at, because it will be replaced.
    if (!request.autoGray && p.grayMax < p.grayMin)
        throw ArgumentError("the gray window " + WindowText(p.grayMin, p.grayMax) +
                            " has its minimum above its maximum");
    if (p.areaMax < p.areaMin)
        throw ArgumentError("the area limits " + WindowText(p.areaMin, p.areaMax) +
                            " have the minimum above the maximum");
    if (p.perimeterMax < p.perimeterMin)
        throw ArgumentError("the perimeter limits " + WindowText(p.perimeterMin, p.perimeterMax) +
                            " have the minimum above the maximum");
    // Holds until the function returns, so it covers both the segmentation and the measuring.
    const WorkerPool::ThreadLimit limit(request.threads);
    SegmentedObjects out;
    if (!source.path.empty()) SegmentFile(source.path, request, out);
    else SegmentArray(source.array, request, out);
    // A request of 0 also overrides the file's resolution; only a negative value keeps it.
    if (request.xPelsPerMeter >= 0) out.xPelsPerMeter = request.xPelsPerMeter;

    const ObjectList& objects = out.Objects();
    // Leaving out edge objects needs the measures even when no measure column was asked for, as
    // touchesEdge is read from them below.
    if (request.measureAll || request.excludeEdges || !request.measures.empty()) {
        // The working room stays with the calling thread for its next image, as with
        // dimen-cli's jobs: the room of a large object is not faulted in afresh each time.
        thread_local ShapeScratches scratch;
        // The vector taken over may still hold the entries of an earlier image. It is swapped in
        // for its capacity, and MeasureShapes is relied on to set its size and contents.
        out.measures.swap(spareMeasures);
        MeasureShapes(objects, out.width, out.height, scratch, out.measures);
    }
    // `kept` holds ascending indices into the full list; objects and measures are not removed.
    // With four objects of which number 1 touches the edge, kept is {0, 2, 3}, Count() is 3 and
    // Listed(1) is 2.
    out.all = !request.excludeEdges;
    if (!out.all)
        for (size_t i = 0; i < objects.size(); ++i)
            if (!out.measures[i].touchesEdge) out.kept.push_back(i);
    return out;
}

namespace {

// Rows a task fills.
constexpr size_t kFillStretch = 4096;

// Tables from this size on live in the large blocks that the segmentation keeps for
// reuse; smaller ones cost few fresh pages.
constexpr size_t kCachedColumnBytes = size_t{256} << 10;

}  // namespace

ColumnBlock::ColumnBlock(std::vector<Column> columns, size_t rows) : columns_(std::move(columns)), rows_(rows)
{
    // Both int64 and double take 8 bytes, so all columns have the same stride: with 100 rows they
    // start at bytes 0, 800, 1600 and so on.
    for (size_t k = 0; k < columns_.size(); ++k) columns_[k].offset = k * rows * sizeof(double);
    // At least one byte, because malloc(0) may return null, which would be taken for a lack of
    // memory when a table has no rows.
    size_ = std::max<size_t>(1, columns_.size() * rows * sizeof(double));
    // The cells start out uninitialised; whoever creates the block has to write each of them.
    bytes_ = static_cast<uint8_t*>(size_ >= kCachedColumnBytes ? AllocateLargeBlock(size_) : std::malloc(size_));
    if (!bytes_) throw std::bad_alloc();
}

ColumnBlock::~ColumnBlock()
{
    // Must be the same test as in the constructor, since each kind of block has to go back to the
    // allocator it came from.
    if (size_ >= kCachedColumnBytes) ReleaseLargeBlock(bytes_, size_);
    else std::free(bytes_);
}

// Lists the column specs, checks them against the table's header, then fills one block in parallel
// stretches of rows. It needs the request that SegmentImage was given, or one whose measure
// columns were covered by it, because it reads `segmented.measures`.
std::unique_ptr<ColumnBlock> TableColumns(const SegmentedObjects& segmented, const SegmentRequest& request)
{
    const ImageScale scale{segmented.width, segmented.height, segmented.xPelsPerMeter};
    const bool calibrated = scale.Calibrated();
    const double um = scale.UmPerPixel();
    // The columns in the table's order; each measure column with its µm column when
    // the image has a resolution.
    struct Spec {
        std::string name;
        int decimals;  // -1: a whole number
        const MeasureColumn* measure;
        bool inUm;
    };
    std::vector<Spec> specs;
    // The fill below addresses these seven by number, 0 to 6, and the two calibrated ones as 7 and
    // 8, so a change of order here must be made there too.
    for (const char* name : {"index", "area", "perimeter", "centre_x", "centre_y", "centre_row", "outline_points"})
        specs.push_back({name, -1, nullptr, false});
    if (calibrated) {
        specs.push_back({"area_um2", 3, nullptr, true});
        specs.push_back({"perimeter_um", 3, nullptr, true});
    }
    for (const MeasureColumn* c : request.measures) {
        const int decimals = MeasureDecimals(*c);
        // A measure without decimals becomes an int64 column, marked by -1. Its µm column, if it
        // has one, always has three decimals and follows directly after it.
        specs.push_back({c->name, decimals == 0 ? -1 : decimals, c, false});
        if (calibrated && IsLength(c->kind)) specs.push_back({std::string(c->name) + "_um", 3, c, true});
    }
    // The table's header names the same columns in the same order.
    ObjectTableLayout layout;
    layout.measures = request.measures;
    std::string header;
    for (const Spec& s : specs) header += (header.empty() ? "" : ",") + s.name;
    // Compares names and order as one string, so a column added on one side only stops here
    // instead of yielding mislabelled values.
    if (header + "\n" != ObjectTableHeader(layout, calibrated))
        throw std::logic_error("the columns differ from the table's: " + header);

    const size_t rows = segmented.Count();
    std::vector<ColumnBlock::Column> names;
    for (const Spec& s : specs) names.push_back({s.name, s.decimals < 0, 0});
    auto block = std::make_unique<ColumnBlock>(std::move(names), rows);
    ColumnBlock& columns = *block;
    const size_t measureFrom = calibrated ? 9 : 7;
    const ObjectList& objects = segmented.Objects();
    const WorkerPool::ThreadLimit limit(request.threads);
    // Rounds up to whole stretches: 10000 rows give 3 tasks, the last with rows 8192 to 9999, and
    // no rows give none. Tasks write to separate rows of the shared block, so they need no lock.
    WorkerPool::Instance().Run((rows + kFillStretch - 1) / kFillStretch, [&](size_t task) {
        const size_t begin = task * kFillStretch, end = std::min(rows, begin + kFillStretch);
        // Column after column: each a stretch of consecutive values.
        int64_t* index = columns.Wholes(0) + begin;
        int64_t* area = columns.Wholes(1) + begin;
        int64_t* perimeter = columns.Wholes(2) + begin;
        int64_t* centreX = columns.Wholes(3) + begin;
        int64_t* centreY = columns.Wholes(4) + begin;
        int64_t* centreRow = columns.Wholes(5) + begin;
        int64_t* points = columns.Wholes(6) + begin;
        for (size_t r = begin; r < end;
             ++r, ++index, ++area, ++perimeter, ++centreX, ++centreY, ++centreRow, ++points) {
            // `r` is the row in the table and `i` the object's place in the full list. The index
            // column shows `i`, so numbers are skipped where edge objects were left out. centre_y
            // counts from the bottom: in an image 1200 high, row 0 becomes 1199.
            const size_t i = segmented.Listed(r);
            const CRally o = objects[i];
            *index = static_cast<int64_t>(i);
            *area = o.area;
            *perimeter = o.perimeter;
            *centreX = o.centreX;
            *centreY = static_cast<int64_t>(scale.height) - 1 - o.centreRow;
            *centreRow = o.centreRow;
            *points = static_cast<int64_t>(o.outline.pixels.size());
            if (calibrated) {
                columns.Values(7)[r] = FixedValue(o.area * um * um, 3);
                columns.Values(8)[r] = FixedValue(o.perimeter * um, 3);
            }
        }
        // Object after object for the measures, so that each object's measures are read
        // once, then column by column rounded as the text has them.
        const size_t count = specs.size() - measureFrom;
        // For each measure column exactly one of the two pointers is set, and that choice tells
        // the loops below which type the column holds.
        std::vector<int64_t*> wholes(count, nullptr);
        std::vector<double*> values(count, nullptr);
        for (size_t k = 0; k < count; ++k) {
            if (specs[measureFrom + k].decimals < 0) wholes[k] = columns.Wholes(measureFrom + k);
            else values[k] = columns.Values(measureFrom + k);
        }
        for (size_t r = begin; r < end && count > 0; ++r) {
            const ShapeMeasures& m = segmented.measures[segmented.Listed(r)];
            for (size_t k = 0; k < count; ++k) {
                const Spec& s = specs[measureFrom + k];
                const double value = s.measure->value(m);
                // Whole numbers are rounded at once, as the cell cannot hold a fraction. The
                // others are stored unrounded, with the µm factor already applied, and are rounded
                // only once in the pass below.
                if (wholes[k]) wholes[k][r] = static_cast<int64_t>(FixedValue(value, 0));
                else values[k][r] = s.inUm ? value * um : value;
            }
        }
        for (size_t k = 0; k < count; ++k)
            if (values[k]) RoundColumnAsWritten(values[k] + begin, end - begin, specs[measureFrom + k].decimals);
    });
    return block;
}

SummaryValues SummaryOf(const std::vector<int64_t>& areas, int64_t imagePixels, int32_t xPelsPerMeter)
{
    const ImageScale scale{0, 0, xPelsPerMeter};
    const bool calibrated = scale.Calibrated();
    const ObjectSummary summary = SummariseObjects(areas, imagePixels);
    SummaryValues out;
    std::string header = SummaryHeader(false, calibrated);
    header.pop_back();  // its line break
    // Splits the header at its commas; the last name has none after it and ends the loop. "a,b"
    // gives "a" from 0 to 1, then start is 2 and the rest is "b".
    for (size_t start = 0;;) {
        const size_t comma = header.find(',', start);
        out.names.push_back(header.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    const bool any = summary.count > 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto put = [&](double v, bool whole) {
        out.values.push_back(v);
        out.whole.push_back(whole);
    };
    // The five figures scale with the same factor, the standard deviation included. Without
    // objects each is NaN, while the count, total area and area fraction are still put as numbers.
    auto spread = [&](const ValueSpread& s, double factor) {
        for (double v : {s.mean, s.median, s.stddev, s.min, s.max}) put(any ? FixedValue(v * factor, 3) : nan, false);
    };
    // The calls from here on must follow the order of the header's names, since values and names
    // are matched by position alone.
    put(static_cast<double>(summary.count), true);
    put(static_cast<double>(summary.totalArea), true);
    put(FixedValue(summary.areaFraction, 6), false);
    spread(summary.area, 1);
    spread(summary.equivalentDiameter, 1);
    if (calibrated) {
        const double um = scale.UmPerPixel();
        put(FixedValue(static_cast<double>(summary.totalArea) * um * um, 3), false);
        spread(summary.area, um * um);
        spread(summary.equivalentDiameter, um);
    }
    // Only the numbers of names and values are compared, so two values put in the wrong order
    // would go unnoticed.
    if (out.names.size() != out.values.size())
        throw std::logic_error("the summary differs from the table's: " + header);
    return out;
}

int32_t PelsPerMeterOf(double umPerPixel)
{
    // 0.0005 µm keeps 1e6 / X within 32 bits; 2e6 µm is 1 pixel per metre, the coarsest.
    if (!(umPerPixel >= 0.0005 && umPerPixel <= 2e6))
        throw ArgumentError("um_per_pixel needs a number from 0.0005 to 2000000, not " +
                            (std::isfinite(umPerPixel) ? FixedText(umPerPixel, 6) : std::to_string(umPerPixel)));
    // Adding 0.5 before the cut rounds to the nearest whole number: 0.5 µm gives 2000000 and 0.3
    // µm gives 3333333. At the limit of 2e6 µm, 0.5 + 0.5 makes exactly 1, so the result is never
    // 0.
    return static_cast<int32_t>(1e6 / umPerPixel + 0.5);
}
