// SPDX-License-Identifier: MIT
#pragma once
// An image file loaded as the host loads it and segmented, for the subcommands.
#include "CliOptions.h"

#include "image/CBaseDib.h"
#include "image/ImageBlock.h"
#include "document/ObjectModel.h"
#include "segmentation/SampleImage.h"

#include <cstdlib>

#include <memory>
#include <optional>
#include <string>

// The common segmentation options; unset ones come from the settings store.
struct SegmentationOptions {
    std::optional<IntRange> gray, area, perimeter;
    uint64_t maxImagePixels = 0;  // --max-image-megapixels; 0 for the codec library's default
    // --um-per-pixel or --calibration NAME: replaces the image's own resolution.
    std::optional<double> umPerPixel;
    std::optional<std::string> calibrationName;
};

// Takes --um-per-pixel and --calibration alone, for commands that open measurement files.
bool ReadResolutionOption(ArgReader& reader, SegmentationOptions& options);
// Writes the pixels per metre into a block's header, on both axes.
void SetBlockResolution(const ImageBlock& block, int32_t pelsPerMeter);

// The resolution the options give the images, and where it came from.
struct ChosenResolution {
    int32_t pelsPerMeter = 0;
    double umPerPixel = 0;
    std::string from;  // "--um-per-pixel 0.5", "calibration \"10x objective\""
};
// Nothing when neither option is given; false, with `error`, for a name the settings
// store doesn't hold or a value that gives no pixels-per-metre number.
bool ResolveResolution(const SegmentationOptions& options, std::optional<ChosenResolution>& out, std::string& error);
// The stderr line saying which resolution an image got instead of its own.
std::string ResolutionNote(const ChosenResolution& chosen, int32_t ownPelsPerMeter, const std::string& shownName);

// The help lines of --um-per-pixel and --calibration.
#define DIMEN_RESOLUTION_HELP                                                                                          \
    "  --um-per-pixel X     give the image X micrometres per pixel on both axes, in place of\n"                        \
    "                       its own resolution (said on standard error)\n"                                             \
    "  --calibration NAME   the same with a named calibration of the settings store\n"                                 \
    "                       (section Calibrations: Count, Name1, UmPerPixel1, ...)\n"

// The help line of --max-image-megapixels, for every command that loads an image.
#define DIMEN_IMAGE_LIMIT_HELP                                                                                         \
    "  --max-image-megapixels N  load images of up to N megapixels (whole number, 1 to 2000;\n"                        \
    "                       300 by default)\n"                                                                         \
    "  --um-per-pixel X     give the image X micrometres per pixel on both axes, in place of\n"                        \
    "                       its own resolution (said on standard error)\n"                                             \
    "  --calibration NAME   the same with a named calibration of the settings store\n"

// Reads a --gray window MIN:MAX into `out`: whole numbers from 0 to 65535 (which of them
// fit an image is known once it is loaded, see GrayWindowFits), or records a clear error.
void ReadGrayWindow(ArgReader& reader, const std::string& value, std::optional<IntRange>& out);

// Takes --gray, --area, --perimeter and --max-image-megapixels; false when the reader is on
// another option.
bool ReadSegmentationOption(ArgReader& reader, SegmentationOptions& options);

class SegmentedImage;

// False, with the reason, when a gray window given on the command line lies outside the
// image's range: 0 to 255, or 0 to 65535 for an image segmented in 16-bit samples.
bool GrayWindowFits(const std::optional<IntRange>& gray, const SegmentedImage& image, const std::string& name,
                    std::string& error);

class SegmentedImage;

// The settings store's parameters with the options' windows and limits.
SegmentationParams ResolveSegmentationParams(const SegmentationOptions& options);

// One line on the objects that the set's limits left out, for `shownName`'s image:
// "cell.png: 1 object left out by the limits: 1 larger than the area maximum
// (10000)"; empty when none were.
std::string LeftOutNote(const CNum& set, const std::string& shownName);

class SegmentedImage {
public:
    SegmentedImage() = default;
    ~SegmentedImage();
    SegmentedImage(const SegmentedImage&) = delete;
    SegmentedImage& operator=(const SegmentedImage&) = delete;

    // Loads the file through the image codec library and segments it; on failure
    // (the file, or memory for its objects) `error` holds one line.
    // A 16-bit page is segmented in its own sample values unless `deep` is false (the
    // bitmap's 8-bit gray values then, as a measurement file keeps them).
    bool Load(const std::string& path, const SegmentationOptions& options, std::string& error, bool deep = true);
    // The same in two steps, for callers that choose the parameters after seeing the
    // image; neither step reads the settings store, so images load side by side.
    // `maxImagePixels` 0 is the codec library's default limit.
    // `reuse` is a block that ReleaseBlock gave earlier, or null: the load takes it over and
    // makes the new image there when it fits (see ImageLib_LoadReusing).
    // `page` counts from 0; `deep`: keep the 16-bit gray values of a page that has them.
    bool LoadImage(const std::string& path, uint64_t maxImagePixels, std::string& error, void* reuse = nullptr,
                   uint32_t page = 0, bool deep = true);
    // False, with `error`, when the objects don't fit in memory. The gray window is in
    // the image's own values: 16-bit samples when Deep(), else the 8-bit gray value.
    // `steps`: the optional object steps around the extraction.
    bool SegmentWith(const SegmentationParams& params, std::string& error, const ObjectSteps& steps = {});

    // Sets the image's pixels per metre on both axes, in its block.
    void SetResolution(int32_t pelsPerMeter);
    // Gives up the image's block, for the next LoadImage to reuse; the image is gone then.
    void* ReleaseBlock();

    const CNum& Objects() const { return set_; }
    const CBaseDib& Image() const { return *dib_; }
    int32_t Height() const { return dib_->Height(); }
    int32_t XPelsPerMeter() const { return dib_->Header().xPelsPerMeter; }
    int32_t YPelsPerMeter() const { return dib_->Header().yPelsPerMeter; }
    // The 16-bit gray values, when the page has them and they were asked for.
    bool Deep() const { return samples_ != nullptr; }
    GraySamples16 Samples() const;
    // The largest gray value of the image's range: 65535 when Deep(), else 255.
    int32_t LargestGray() const { return Deep() ? kLargestSample16 : 255; }

private:
    struct FreeSamples {
        void operator()(uint16_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint16_t, FreeSamples> samples_;
    std::string path_;
    ImageBlock block_;
    std::unique_ptr<CBaseDib> dib_;
    CNum set_;
};
