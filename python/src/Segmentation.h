// SPDX-License-Identifier: MIT
#pragma once
// One image segmented for the Python module: from a file, loaded as dimen-cli loads
// it, or from an array; the objects, their measures and the columns of the table
// that dimen-cli segment prints.
#include "ArrayImage.h"

#include "segmentation/AutoGrayWindow.h"
#include "measures/MeasureColumns.h"
#include "measures/ShapeMeasures.h"
#include "document/ObjectModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Errors as the module raises them: bad arguments, files, memory (std::bad_alloc).
struct ArgumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct OutOfMemory : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A load's error as the module says it: dimen-cli's, without the advice on its option
// for larger images, which the module has not (an array of any size is taken).
FileError LoadError(std::string message);

struct SegmentRequest {
    SegmentationParams params;  // the gray window is replaced by the chosen one with autoGray
    std::optional<ObjectBrightness> autoGray;
    std::vector<const MeasureColumn*> measures;
    bool excludeEdges = false;
    bool measureAll = false;      // every object's measures, whatever the columns (labels, outlines)
    int32_t xPelsPerMeter = -1;   // the resolution; -1: the file's (none for an array)
    size_t threads = 0;           // 0: every thread of the pool
    uint64_t maxImagePixels = 0;  // of a file; 0: the codec library's default
};

// Where the image comes from: a file, or an array that stays where it is while the
// segmentation reads it.
struct ImageSource {
    std::string path;  // when not empty
    ArrayImage array;
};

class SegmentedImage;

struct SegmentedObjects {
    SegmentedObjects();
    ~SegmentedObjects();
    SegmentedObjects(SegmentedObjects&&) noexcept;
    SegmentedObjects& operator=(SegmentedObjects&&) noexcept;
    const ObjectList& Objects() const { return Set().objects; }
    const CNum& Set() const;

    std::unique_ptr<SegmentedImage> file;  // the objects of a file live in it
    CNum set;                              // those of an array
    int32_t width = 0, height = 0;
    int32_t xPelsPerMeter = 0;
    int32_t grayMin = 0, grayMax = 0;     // the window used
    std::optional<int32_t> threshold;     // Otsu's, with an automatic window
    bool sixteenBit = false;              // gray values are 16-bit samples
    std::vector<ShapeMeasures> measures;  // every object's, when asked for or needed
    // The objects listed: every one, or those of `kept` (indices).
    bool all = true;
    std::vector<size_t> kept;
    size_t Count() const { return all ? Objects().size() : kept.size(); }
    size_t Listed(size_t r) const { return all ? r : kept[r]; }
};

// Segments and measures; throws ArgumentError, FileError, OutOfMemory or
// std::bad_alloc with dimen-cli's messages. Runs without the interpreter's lock.
SegmentedObjects SegmentImage(const ImageSource& source, const SegmentRequest& request);

// The columns of a table, one after the other in one block, which the arrays handed
// out share: one allocation a table, taken again from the large blocks that earlier
// tables gave back instead of fresh pages.
class ColumnBlock {
public:
    struct Column {
        std::string name;
        bool whole = false;  // int64 values, else double
        size_t offset = 0;   // bytes from the block's start
    };
    ColumnBlock(std::vector<Column> columns, size_t rows);
    ~ColumnBlock();
    ColumnBlock(const ColumnBlock&) = delete;
    ColumnBlock& operator=(const ColumnBlock&) = delete;

    const std::vector<Column>& Columns() const { return columns_; }
    size_t Rows() const { return rows_; }
    int64_t* Wholes(size_t k) { return reinterpret_cast<int64_t*>(bytes_ + columns_[k].offset); }
    double* Values(size_t k) { return reinterpret_cast<double*>(bytes_ + columns_[k].offset); }

private:
    std::vector<Column> columns_;
    size_t rows_ = 0, size_ = 0;
    uint8_t* bytes_ = nullptr;
};

// The columns of dimen-cli segment's table for one image (without a file column), in
// its order and with its names, each value that of its text.
std::unique_ptr<ColumnBlock> TableColumns(const SegmentedObjects& objects, const SegmentRequest& request);

// The names of the summary's values and the values themselves, as dimen-cli writes its
// summary row; NaN where it leaves a cell empty.
struct SummaryValues {
    std::vector<std::string> names;
    std::vector<double> values;
    std::vector<bool> whole;
};
SummaryValues SummaryOf(const std::vector<int64_t>& areas, int64_t imagePixels, int32_t xPelsPerMeter);

// The pixel per metre of `umPerPixel` µm per pixel, as dimen-host sets it; throws
// ArgumentError when it lies outside what a resolution holds.
int32_t PelsPerMeterOf(double umPerPixel);
