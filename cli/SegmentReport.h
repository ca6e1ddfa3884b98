// SPDX-License-Identifier: MIT
#pragma once
// One image of dimen-cli segment: loaded, segmented and written out as text, so
// that images can be measured side by side and printed in order afterwards.
#include "CliOptions.h"

#include "measures/AutoGrayWindow.h"
#include "measures/ObjectTable.h"
#include "segmentation/ObjectModel.h"

#include <optional>
#include <string>

enum class SummaryMode { None, WithRows, Only };

struct SegmentSettings {
    SegmentationParams params;    // the gray window is replaced by the chosen one with autoGray
    uint64_t maxImagePixels = 0;  // 0: the codec library's default
    std::optional<ObjectBrightness> autoGray;
    OutputFormat format = OutputFormat::Csv;
    ObjectTableLayout layout;
    bool excludeEdges = false;
    SummaryMode summary = SummaryMode::None;
    // JSON as {"images": [...]} with each image's file, window and summary, instead
    // of the plain array of objects.
    bool jsonImages = false;
};

struct ImageReport {
    bool ok = false;
    std::string error;  // one line, when not ok
    std::string note;   // for standard error: the chosen gray window
    bool calibrated = false;
    std::string rows;     // CSV rows without header; JSON: the objects' entries
    std::string summary;  // CSV: one summary row; JSON: the summary object
    std::string gray;     // JSON: the chosen window's object
};

ImageReport ReportImage(const std::string& path, const SegmentSettings& settings);

// JSON text of a string, with its quotes.
std::string JsonString(const std::string& text);
