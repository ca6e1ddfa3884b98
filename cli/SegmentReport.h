// SPDX-License-Identifier: MIT
#pragma once
// One image of dimen-cli segment: loaded, segmented and written out as text, so
// that images can be measured side by side and printed in order afterwards.
#include "CliOptions.h"
#include "SegmentedImage.h"

#include "segmentation/AutoGrayWindow.h"
#include "measures/ObjectTable.h"
#include "document/ObjectModel.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class SummaryMode { None, WithRows, Only };

struct SegmentSettings {
    SegmentationParams params;    // the gray window is replaced by the chosen one with autoGray
    uint64_t maxImagePixels = 0;  // 0: the codec library's default
    std::optional<ObjectBrightness> autoGray;
    OutputFormat format = OutputFormat::Csv;
    ObjectTableLayout layout;
    ObjectSteps steps;  // the optional object steps
    SummaryMode summary = SummaryMode::None;
    // JSON as {"images": [...]} with each image's file, window and summary, instead
    // of the plain array of objects.
    bool jsonImages = false;
    // The rows are written from the objects when the report is printed, instead of
    // being held as text: for a single image, which may have millions of objects.
    bool streamRows = false;
    // Files beside the table, for one image: the label image and the GeoJSON objects.
    std::string labelsPath, geoJsonPath;
    std::optional<IntRange> grayOption;          // --gray as given, checked against each image's range
    std::optional<ChosenResolution> resolution;  // --um-per-pixel or --calibration
};

class SegmentedImage;
struct RowSource;

struct ImageReport {
    bool ok = false;
    std::string error;       // one line, when not ok
    std::string note;        // for standard error: the chosen gray window
    std::string resolution;  // for standard error: the resolution given in place of the image's own
    std::string leftOut;     // for standard error: the objects the limits left out (LeftOutNote)
    std::string steps;       // for standard error: the object steps applied and what they did
    std::string stepsJson;   // JSON: the same as an object
    bool calibrated = false;
    uint32_t depth = 8;  // bits of the gray values segmented: 16 for 16-bit samples
    // CSV rows without header, or the objects' JSON entries: the text of one stretch
    // of objects each.
    std::vector<std::string> rows;
    std::string summary;                        // CSV: one summary row; JSON: the summary object
    std::string gray;                           // JSON: the chosen window's object
    std::shared_ptr<const RowSource> streamed;  // with streamRows: what `rows` would be made of

    bool HasRows() const;
    // `rows`, or the streamed rows made a stretch at a time on the worker pool, to
    // standard output (StandardOutput.h).
    void WriteRows() const;
};

// `page` of the file (from 0), named `pageName` in the table and messages (the path when empty).
ImageReport ReportImage(const std::string& path, const SegmentSettings& settings, uint32_t page = 0,
                        const std::string& pageName = {});
// Hands the texts of written rows back, so that the next images' rows use their room.
// Room for at most `keep` images waits (one for each job while images are still to
// be started, none after that): the rest is freed now, while jobs still run, instead
// of all at the end.
void GiveBackRowRoom(std::vector<std::string>&& rows, size_t keep);

// The members of object i's JSON entry ("index": …, "area": …, the µm values with a
// resolution, the layout's measures, with `outline` its outline points), without braces.
std::string ObjectJsonMembers(const ObjectList& objects, MeasuresByIndex measures, size_t i, const ImageScale& image,
                              const ObjectTableLayout& layout, bool outline);
