// SPDX-License-Identifier: MIT
// The compiled part of the Python module dimen: the core's segmentation, measures and
// files behind a few functions that dimen/__init__.py wraps with its argument checks
// and documentation.
#include "DibPixels.h"
#include "Dimensions.h"
#include "RoundColumn.h"
#include "Segmentation.h"
#include "SegmentedImage.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "common/WorkerPool.h"
#include "measures/ObjectShapes.h"
#include "segmentation/ObjectExtraction.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace py = pybind11;

namespace {

// A vector handed to numpy without a copy: the array owns it.
template <class T>
py::array ToArray(std::vector<T>&& values, std::vector<py::ssize_t> shape = {})
{
    // Without a shape the array gets one dimension. The size has to be read before the vector is
    // moved from, and the stride loop below relies on the shape not being empty.
    if (shape.empty()) shape = {static_cast<py::ssize_t>(values.size())};
    auto* owned = new std::vector<T>(std::move(values));
    // The vector moves to the heap and the capsule deletes it. Passed as the base of the array,
    // the capsule lives as long as numpy refers to the data.
    py::capsule owner(owned, [](void* p) { delete static_cast<std::vector<T>*>(p); });
    std::vector<py::ssize_t> strides(shape.size(), sizeof(T));
    // Works from the last dimension to the first, for rows that follow each other without gaps. An
    // int32 array of 480 x 640 starts with strides {4, 4} and ends with {4 * 640, 4} = {2560, 4}.
    for (size_t k = shape.size() - 1; k > 0; --k) strides[k - 1] = strides[k] * shape[k];
    return py::array_t<T>(shape, strides, owned->data(), owner);
}

// The array as the core reads it, or an ArgumentError. The caller keeps it alive.
ArrayImage DescribeArray(const py::array& a)
{
    ArrayImage image;
    const bool u8 = py::isinstance<py::array_t<uint8_t>>(a) && a.dtype().itemsize() == 1;
    const bool u16 = py::isinstance<py::array_t<uint16_t>>(a) && a.dtype().itemsize() == 2;
    if (!u8 && !u16)
        throw ArgumentError("the image must be an array of uint8 or uint16, not " +
                            py::str(a.dtype()).cast<std::string>());
    if (a.ndim() == 3) {
        if (!u8) throw ArgumentError("a colour image must be uint8");
        if (a.shape(2) != 3)
            throw ArgumentError("a colour image needs 3 channels (red, green, blue), not " +
                                std::to_string(a.shape(2)));
        image.pixels = ArrayPixels::Rgb8;
        // A gray image keeps channelStep at 0, as it has no third dimension to take it from.
        image.channelStep = a.strides(2);
    } else if (a.ndim() == 2) {
        image.pixels = u8 ? ArrayPixels::Gray8 : ArrayPixels::Gray16;
    } else {
        throw ArgumentError("the image must have 2 dimensions (gray) or 3 (colour), not " + std::to_string(a.ndim()));
    }
    // Has to come before the sides are narrowed to 32 bits: a height of 2^32 + 5 would otherwise
    // turn into 5 and pass.
    const std::string shape = CheckArrayShape(a.shape(0), a.shape(1));
    if (!shape.empty()) throw ArgumentError(shape);
    image.height = static_cast<int32_t>(a.shape(0));
    image.width = static_cast<int32_t>(a.shape(1));
    // Steps are kept as numpy gives them, negative ones included. For a view turned upside down,
    // data() points at the row shown first, and a negative rowStep leads on from there.
    image.rowStep = a.strides(0);
    image.pixelStep = a.strides(1);
    image.data = static_cast<const uint8_t*>(a.data());
    return image;
}

// All that one call needs, collected while the interpreter lock is held, so that the core can work
// from plain C++ values after the lock is released. It holds a Python reference, so it must also
// be copied and destroyed under the lock; the callers keep it until their work is done.
struct Request {
    SegmentRequest core;
    py::object image;  // a path (str) or an array; kept while the core reads it
    ImageSource source;
};

Request MakeRequest(py::object image, std::pair<int32_t, int32_t> gray, const std::string& autoGray,
                    std::pair<int32_t, int32_t> area, std::pair<int32_t, int32_t> perimeter,
                    const std::string& measures, bool excludeEdges, int32_t xPelsPerMeter, size_t threads)
{
    Request r;
    // The description of an array holds just a bare pointer into its memory. This reference keeps
    // the array from being freed while the core reads without the lock.
    r.image = image;
    SegmentationParams& p = r.core.params;
    p.grayMin = gray.first;
    p.grayMax = gray.second;
    p.areaMin = area.first;
    p.areaMax = area.second;
    p.perimeterMin = perimeter.first;
    p.perimeterMax = perimeter.second;
    // Any other word leaves autoGray as SegmentRequest sets it up, and the limits in `gray` are
    // passed on in every case.
    if (autoGray == "auto") r.core.autoGray = ObjectBrightness::Bright;
    else if (autoGray == "auto-dark") r.core.autoGray = ObjectBrightness::Dark;
    if (!measures.empty()) {
        std::string why;
        // The parser's reason goes into the message, so the caller learns which part of the list
        // was refused.
        if (!ParseMeasureList(measures, r.core.measures, why)) throw ArgumentError("measure: " + why);
        // The module measures each object on its own; the neighbour columns would come out empty.
        for (const MeasureColumn* c : r.core.measures)
            if (c->neighbours != NeighbourNeed::None)
                throw ArgumentError(std::string("measure: '") + c->name + "' is not available in the Python module");
    }
    r.core.excludeEdges = excludeEdges;
    r.core.xPelsPerMeter = xPelsPerMeter;
    r.core.threads = threads;
    // A string is taken as a path and not opened here; loading is left to the segmentation, which
    // runs without the lock. An array is checked at once, since that needs Python calls.
    if (py::isinstance<py::str>(image)) r.source.path = image.cast<std::string>();
    else r.source.array = DescribeArray(image.cast<py::array>());
    return r;
}

SegmentedObjects Run(const Request& r)
{
    // Lets other Python threads run during the segmentation. The destructor takes the lock back on
    // an exception too, before it is turned into a Python error.
    py::gil_scoped_release unlocked;
    return SegmentImage(r.source, r.core);
}

py::dict ImageInfo(const SegmentedObjects& s)
{
    py::dict info;
    info["width"] = s.width;
    info["height"] = s.height;
    info["x_pels_per_meter"] = s.xPelsPerMeter;
    info["gray_window"] = py::make_tuple(s.grayMin, s.grayMax);
    // None when the segmentation reports no threshold, so that a threshold of 0 stays distinct
    // from having none.
    info["threshold"] = s.threshold ? py::object(py::int_(*s.threshold)) : py::object(py::none());
    info["sixteen_bit"] = s.sixteenBit;
    return info;
}

py::tuple SegmentTable(const Request& r)
{
    const SegmentedObjects s = Run(r);
    std::unique_ptr<ColumnBlock> block;
    {
        // Building the columns touches no Python objects. The scope ends before the dictionary is
        // made, which does need the lock.
        py::gil_scoped_release unlocked;
        block = TableColumns(s, r.core);
    }
    ColumnBlock* columns = block.release();
    // One capsule owns the whole block and every column array refers to it. A caller who keeps a
    // single column therefore keeps the memory of all of them.
    py::capsule owner(columns, [](void* p) { delete static_cast<ColumnBlock*>(p); });
    py::dict table;
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(columns->Rows())};
    for (size_t k = 0; k < columns->Columns().size(); ++k) {
        const ColumnBlock::Column& c = columns->Columns()[k];
        // Both kinds of column hold 8-byte values, int64_t or double, so the stride is 8 either
        // way and numpy reads them where they lie.
        if (c.whole) table[py::str(c.name)] = py::array_t<int64_t>(shape, {8}, columns->Wholes(k), owner);
        else table[py::str(c.name)] = py::array_t<double>(shape, {8}, columns->Values(k), owner);
    }
    return py::make_tuple(table, ImageInfo(s));
}

py::tuple Labels(const Request& r)
{
    const SegmentedObjects s = Run(r);
    std::vector<int32_t> labels;
    {
        py::gil_scoped_release unlocked;
        // Everything starts as 0, the label of pixels that belong to no listed object.
        labels.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), 0);
        const ObjectList& objects = s.Objects();
        const auto width = static_cast<size_t>(s.width);
        for (size_t r = 0; r < s.Count(); ++r) {
            // r counts the listed objects, i is the object's index in the full list. The label
            // comes from i, so it doesn't shift when other objects are left out of the listing.
            const size_t i = s.Listed(r);
            const CRally o = objects[i];
            const RunRecord* run = o.runs.records();
            for (size_t k = 0; k < o.runs.size(); ++k, ++run) {
                // Runs count their rows from the bottom and the array from the top: with 480 rows,
                // run row 0 is written to array row 479.
                int32_t* row = labels.data() + static_cast<size_t>(s.height - 1 - run->row) * width;
                // lastX belongs to the run, hence the + 1 for the end: a run from 3 to 5 fills
                // three pixels. Labels are index + 1 to keep object 0 apart from the background;
                // if object 1 isn't listed, label 2 doesn't occur.
                std::fill(row + run->firstX, row + run->lastX + 1, static_cast<int32_t>(i + 1));
            }
        }
    }
    return py::make_tuple(ToArray(std::move(labels), {s.height, s.width}), ImageInfo(s));
}

py::tuple Outlines(const Request& r)
{
    const SegmentedObjects s = Run(r);
    py::list outlines;
    const ObjectList& objects = s.Objects();
    std::vector<int64_t> indices;
    for (size_t r = 0; r < s.Count(); ++r) {
        const size_t i = s.Listed(r);
        // Filled in step with the list of outlines, so that entry k of one belongs to entry k of
        // the other.
        indices.push_back(static_cast<int64_t>(i));
        const CRally o = objects[i];
        std::vector<int32_t> points;
        points.reserve(2 * o.outline.pixels.size());
        for (const PixelPos& p : o.outline.pixels) {
            points.push_back(p.x);
            // The row is turned to count from the top, as in the label image: with 480 rows, row 0
            // from the bottom becomes y = 479.
            points.push_back(s.height - 1 - p.row);
        }
        // Taken before the vector is moved away. Each point filled two entries, so 12 numbers make
        // an array of 6 x 2.
        const auto n = static_cast<py::ssize_t>(points.size() / 2);
        outlines.append(ToArray(std::move(points), {n, 2}));
    }
    return py::make_tuple(outlines, ToArray(std::move(indices)), ImageInfo(s));
}

py::dict Summary(py::array_t<int64_t, py::array::c_style | py::array::forcecast> areas, int64_t pixels,
                 int32_t xPelsPerMeter)
{
    if (areas.ndim() != 1) throw ArgumentError("the areas must be a 1-D array");
    // The argument type makes pybind11 convert the input to contiguous int64 values, which is what
    // lets it be read as one range. The copy means that no numpy memory is read once the lock is
    // released.
    const std::vector<int64_t> values(areas.data(), areas.data() + areas.size());
    SummaryValues summary;
    {
        py::gil_scoped_release unlocked;
        summary = SummaryOf(values, pixels, xPelsPerMeter);
    }
    py::dict out;
    for (size_t k = 0; k < summary.names.size(); ++k) {
        // Values marked whole become Python ints, the others floats.
        if (summary.whole[k]) out[py::str(summary.names[k])] = static_cast<int64_t>(summary.values[k]);
        else out[py::str(summary.names[k])] = summary.values[k];
    }
    return out;
}

// The image of a file as the segmentation reads it, with its resolution.
py::tuple ReadImage(const std::string& path, uint64_t maxImagePixels)
{
    SegmentedImage image;
    std::string error;
    DibPixels pixels;
    // Declared outside the scope so that the outcome survives it, and the error for unreadable
    // pixels is raised after the lock is back.
    bool read = false;
    {
        py::gil_scoped_release unlocked;
        if (!image.LoadImage(path, maxImagePixels, error)) throw LoadError(error);
        read = ReadDibPixels(image.Image().Describe(), pixels);
    }
    if (!read) throw FileError("cannot read " + path + ": no pixels of 1, 4, 8 or 24 bits");
    if (image.Deep()) {  // the 16-bit gray values that the segmentation reads
        const GraySamples16 samples = image.Samples();
        std::vector<uint16_t> values(static_cast<size_t>(samples.width) * static_cast<size_t>(samples.height));
        // Copied row by row because the rows of the samples may lie further apart than their
        // width, while the array handed out has no gaps.
        for (int32_t y = 0; y < samples.height; ++y)
            std::copy(samples.Row(y), samples.Row(y) + samples.width,
                      values.begin() + static_cast<std::ptrdiff_t>(y) * samples.width);
        return py::make_tuple(ToArray(std::move(values), {samples.height, samples.width}), image.XPelsPerMeter());
    }
    std::vector<py::ssize_t> shape{pixels.height, pixels.width};
    // A gray image gives height x width, a colour image height x width x 3, matching the one or
    // three bytes per pixel that ReadDibPixels writes.
    if (!pixels.gray) shape.push_back(3);
    return py::make_tuple(ToArray(std::move(pixels.bytes), shape), image.XPelsPerMeter());
}

py::dict TangentsTable(const Request& r, int32_t i, int32_t j)
{
    std::vector<TangentRecord> records;
    {
        py::gil_scoped_release unlocked;
        // The objects live only within this scope. The records are copied out of them, so the
        // table below can be built after they are gone.
        const SegmentedObjects s = SegmentImage(r.source, r.core);
        const auto count = static_cast<int64_t>(s.Objects().size());
        // Both numbers are checked here to give a clear error, where TangentsOf alone would just
        // return no tangents. With 5 objects, 0 to 4 are accepted.
        for (int32_t k : {i, j})
            if (k < 0 || k >= count)
                throw ArgumentError("tangents: object " + std::to_string(k) + " names no object; the image has " +
                                    std::to_string(count));
        records = TangentsOf(s, i, j);
    }
    // The order has to match `values` in the loop below, since a column's name and its data are
    // joined by position alone. A new column needs an entry in both lists and a higher loop limit.
    static const char* const names[] = {"first_centre_x",  "first_centre_row",
                                        "second_centre_x", "second_centre_row",
                                        "first_touch_x",   "first_touch_row",
                                        "second_touch_x",  "second_touch_row",
                                        "outer",           "first",
                                        "second"};
    py::dict table;
    // Goes through the records once per column. With no tangents the table still has all its
    // names, each with an empty array.
    for (size_t k = 0; k < 11; ++k) {
        std::vector<int64_t> column;
        for (const TangentRecord& t : records) {
            const int32_t values[] = {t.firstCentreX, t.firstCentreRow, t.secondCentreX, t.secondCentreRow,
                                      t.firstTouchX,  t.firstTouchRow,  t.secondTouchX,  t.secondTouchRow,
                                      t.outer,        t.firstIndex,     t.secondIndex};
            column.push_back(values[k]);
        }
        table[names[k]] = ToArray(std::move(column));
    }
    return table;
}

std::vector<PickedPoint> PointsOf(const std::vector<std::pair<int32_t, int32_t>>& points)
{
    std::vector<PickedPoint> out;
    for (const auto& p : points) out.push_back({p.first, p.second});
    return out;
}

py::dict ChainTable(const Request& r, const std::vector<std::pair<int32_t, int32_t>>& points, int32_t unitChoice)
{
    ChainLabels chain;
    {
        py::gil_scoped_release unlocked;
        const SegmentedObjects s = SegmentImage(r.source, r.core);
        // The chain holds its own elements, lengths and labels, so the segmented objects can be
        // dropped at the end of the scope.
        chain = ChainOf(s, PointsOf(points), unitChoice);
    }
    std::vector<int64_t> cx, cy, px, py_;
    for (const ChainElement& e : chain.elements) {
        cx.push_back(e.centreX);
        cy.push_back(e.centreY);
        px.push_back(e.pickedX);
        py_.push_back(e.pickedY);
    }
    py::dict elements;
    elements["centre_x"] = ToArray(std::move(cx));
    elements["centre_y"] = ToArray(std::move(cy));
    elements["picked_x"] = ToArray(std::move(px));
    elements["picked_y"] = ToArray(std::move(py_));
    py::dict out;
    out["elements"] = elements;
    out["lengths"] = ToArray(std::move(chain.lengths));
    // The labels become a Python list of strings, while the numbers beside them go to numpy arrays
    // without a copy. Entry k of the labels belongs to entry k of the numbers.
    out["length_labels"] = chain.lengthLabels;
    out["angles"] = ToArray(std::move(chain.angles));
    out["angle_labels"] = chain.angleLabels;
    return out;
}

py::dict ParamsDict(const SegmentationParams& p)
{
    py::dict d;
    // Each pair is (minimum, maximum), the order in which MakeRequest takes them, so what was read
    // can be passed back for writing.
    d["gray"] = py::make_tuple(p.grayMin, p.grayMax);
    d["area"] = py::make_tuple(p.areaMin, p.areaMax);
    d["perimeter"] = py::make_tuple(p.perimeterMin, p.perimeterMax);
    return d;
}

py::tuple ReadMeasurement(const std::string& path)
{
    MeasurementParts parts;
    {
        py::gil_scoped_release unlocked;
        parts = ReadMeasurementParts(path);
    }
    // The shape is worked out before the bytes are handed over to the array: two dimensions for
    // gray, a third of 3 for colour.
    std::vector<py::ssize_t> shape{parts.pixels.height, parts.pixels.width};
    if (!parts.pixels.gray) shape.push_back(3);
    py::list tangents, chains;
    for (const TangentPair& t : parts.tangents) tangents.append(py::make_tuple(t.first, t.second));
    for (const StoredChain& c : parts.chains) {
        // One list per chain, so chains stay separate; a chain without points appears as an empty
        // list.
        py::list points;
        for (const PickedPoint& p : c) points.append(py::make_tuple(p.x, p.y));
        chains.append(points);
    }
    return py::make_tuple(ToArray(std::move(parts.pixels.bytes), shape), parts.xPelsPerMeter, ParamsDict(parts.params),
                          tangents, chains);
}

py::tuple WriteMeasurement(const std::string& path, const Request& r,
                           const std::vector<std::pair<int32_t, int32_t>>& tangents,
                           const std::vector<std::vector<std::pair<int32_t, int32_t>>>& chains)
{
    MeasurementParts parts;
    // For an array this copies the description, not the pixels. The memory stays alive through the
    // reference in `r`, which lasts until the file is written.
    parts.image = r.source;
    // Of the request's other settings only the resolution and the limits go into the file;
    // automatic gray limits, measures and threads play no part here.
    parts.xPelsPerMeter = r.core.xPelsPerMeter;
    parts.params = r.core.params;
    for (const auto& t : tangents) parts.tangents.push_back({t.first, t.second});
    for (const auto& c : chains) parts.chains.push_back(PointsOf(c));
    DimensionModel model;
    {
        py::gil_scoped_release unlocked;
        model = WriteMeasurementParts(path, parts);
    }
    // Both counts come from the model that was written, not from the arguments, so the caller can
    // see how many tangent lines and chain elements really resulted.
    size_t elements = 0;
    for (const Chain& c : model.chains) elements += c.size();
    return py::make_tuple(model.tangents.size(), elements);
}

// For bench/python/compare.py: seconds of the core's own work on an array, called
// in-process as a C++ program would, with nothing of the Python call: the segmentation
// of the array where it lies and every shape measure, on one thread; with `table`, also
// the table's columns as segment makes them.
double CoreSeconds(py::array image, int32_t grayMin, int32_t grayMax, bool table)
{
    // Describing the array calls into Python and so has to precede the release of the lock. The
    // parameter `image` keeps the memory alive during the run.
    const ArrayImage array = DescribeArray(image);
    py::gil_scoped_release unlocked;
    const WorkerPool::ThreadLimit one(1);
    // Kept per thread from one call to the next, so that repeated timings can reuse the scratch
    // memory instead of measuring its first allocation each time.
    thread_local CNum set;
    thread_local ShapeScratches scratch;
    thread_local std::vector<ShapeMeasures> measures;
    // In this list each maximum comes before its minimum, so the gray limits are swapped against
    // the parameter order. Area and perimeter run from 0 to INT32_MAX, which keeps them from
    // limiting the objects.
    set.SetParams({grayMax, grayMin, INT32_MAX, 0, INT32_MAX, 0});
    // A fresh object set, as dimen-cli segment has for each image: the previous image's
    // objects are gone before the next are found.
    set.ClearObjects();
    // Started after the old objects are cleared, so that freeing them isn't counted. Building the
    // mask's look-up table is counted.
    const auto start = std::chrono::steady_clock::now();
    const ArrayMaskRows rows(array, grayMin, grayMax);
    set.objects = ExtractObjects(rows, array.width, array.height, set.Params());
    MeasureShapes(set.objects, array.width, array.height, scratch, measures);
    if (table) {
        // The same table as the module's, from the same objects and measures.
        SegmentedObjects segmented;
        // Objects and measures are moved into the structure that TableColumns takes, and moved
        // back afterwards, so the time contains no copy of them and the next call finds its
        // storage again.
        segmented.set.objects = std::move(set.objects);
        segmented.width = array.width;
        segmented.height = array.height;
        segmented.measures.swap(measures);
        SegmentRequest request;
        for (const MeasureColumn& c : AllMeasureColumns()) request.measures.push_back(&c);
        const std::unique_ptr<ColumnBlock> columns = TableColumns(segmented, request);
        set.objects = std::move(segmented.set.objects);
        measures.swap(segmented.measures);
    }
    // Read after the table's scope has closed, so with `table` the time includes freeing the
    // columns as well as making them.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

PYBIND11_MODULE(_dimen, m)
{
    m.doc() = "The compiled core of dimen: see the module dimen.";
    // Gives the module's own exceptions the Python types ValueError, OSError and MemoryError. One
    // that matches none of the handlers leaves this function again, and pybind11 passes it to the
    // translators registered before, its standard ones among them.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const ArgumentError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const FileError& e) {
            PyErr_SetString(PyExc_OSError, e.what());
        } catch (const OutOfMemory& e) {
            PyErr_SetString(PyExc_MemoryError, e.what());
        }
    });
    // Registers a function with the nine arguments that the segmenting calls share, so that their
    // names and order are written down once. `run` is captured by value, because the binding
    // outlives this lambda's call.
    auto request = [](const char* name, auto run, py::module_& module) {
        module.def(
            name,
            [run](py::object image, std::pair<int32_t, int32_t> gray, const std::string& autoGray,
                  std::pair<int32_t, int32_t> area, std::pair<int32_t, int32_t> perimeter, const std::string& measures,
                  bool excludeEdges, int32_t xPelsPerMeter, size_t threads) {
                // The request is a temporary that lasts until `run` returns, and with it the
                // reference to the image.
                return run(MakeRequest(image, gray, autoGray, area, perimeter, measures, excludeEdges, xPelsPerMeter,
                                       threads));
            },
            py::arg("image"), py::arg("gray"), py::arg("auto_gray"), py::arg("area"), py::arg("perimeter"),
            py::arg("measures"), py::arg("exclude_edges"), py::arg("x_pels_per_meter"), py::arg("threads"));
    };
    request("segment", SegmentTable, m);
    request("labels", Labels, m);
    request("outlines", Outlines, m);
    m.def(
        "tangents",
        [](py::object image, std::pair<int32_t, int32_t> gray, std::pair<int32_t, int32_t> area,
           std::pair<int32_t, int32_t> perimeter, int32_t i,
           int32_t j) { return TangentsTable(MakeRequest(image, gray, "", area, perimeter, "", false, -1, 0), i, j); },
        py::arg("image"), py::arg("gray"), py::arg("area"), py::arg("perimeter"), py::arg("i"), py::arg("j"));
    m.def(
        "chain",
        [](py::object image, std::pair<int32_t, int32_t> gray, std::pair<int32_t, int32_t> area,
           std::pair<int32_t, int32_t> perimeter, int32_t xPelsPerMeter,
           const std::vector<std::pair<int32_t, int32_t>>& points, int32_t unit) {
            // Unlike for tangents, the resolution is passed on, since the length labels are
            // converted with it into the chosen unit.
            return ChainTable(MakeRequest(image, gray, "", area, perimeter, "", false, xPelsPerMeter, 0), points, unit);
        },
        py::arg("image"), py::arg("gray"), py::arg("area"), py::arg("perimeter"), py::arg("x_pels_per_meter"),
        py::arg("points"), py::arg("unit"));
    m.def("read_measurement", ReadMeasurement, py::arg("path"));
    m.def(
        "write_measurement",
        [](const std::string& path, py::object image, std::pair<int32_t, int32_t> gray,
           std::pair<int32_t, int32_t> area, std::pair<int32_t, int32_t> perimeter, int32_t xPelsPerMeter,
           const std::vector<std::pair<int32_t, int32_t>>& tangents,
           const std::vector<std::vector<std::pair<int32_t, int32_t>>>& chains) {
            // The request serves to check and describe the image here; the segmentation itself
            // happens inside WriteMeasurementParts, with the same limits.
            return WriteMeasurement(path, MakeRequest(image, gray, "", area, perimeter, "", false, xPelsPerMeter, 0),
                                    tangents, chains);
        },
        py::arg("path"), py::arg("image"), py::arg("gray"), py::arg("area"), py::arg("perimeter"),
        py::arg("x_pels_per_meter"), py::arg("tangents"), py::arg("chains"));
    m.def("summary", Summary, py::arg("areas"), py::arg("pixels"), py::arg("x_pels_per_meter"));
    m.def("read_image", ReadImage, py::arg("path"), py::arg("max_image_pixels") = 0);
    m.def("pels_per_meter", PelsPerMeterOf, py::arg("um_per_pixel"));
    m.def("_round_as_written", [](py::array_t<double, py::array::c_style | py::array::forcecast> values, int decimals) {
        // Rounding works in place on a copy, because pybind11 may hand over the caller's own array
        // when no conversion is needed. The result has one dimension, whatever the shape of the
        // input.
        std::vector<double> out(values.data(), values.data() + values.size());
        RoundColumnAsWritten(out.data(), out.size(), decimals);
        return ToArray(std::move(out));
    });
    m.def("_core_seconds", CoreSeconds, py::arg("image"), py::arg("gray_min"), py::arg("gray_max"),
          py::arg("table") = false);
    // Gives the names in the order of AllMeasureColumns, including those that MakeRequest refuses
    // because they need neighbours.
    m.def("measure_names", [] {
        std::vector<std::string> names;
        for (const MeasureColumn& c : AllMeasureColumns()) names.push_back(c.name);
        return names;
    });
}
