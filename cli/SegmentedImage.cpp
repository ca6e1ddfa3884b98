// SPDX-License-Identifier: MIT
#include "SegmentedImage.h"

#include "FileNames.h"
#include "ImageLib.h"

#include "shared/U16Text.h"
#include "segmentation/Segment.h"
#include "segmentation/SegmentationSettings.h"
#include "measures/MeasureColumns.h"
#include "measures/NamedCalibrations.h"
#include "shared/ByteIO.h"
#include "shared/DibHeader.h"

#include <charconv>
#include <cstdio>

namespace {

// Leaves `pixels` untouched when the value is missing or refused; the error is recorded in the
// reader, so the caller needs no result.
void ReadMegapixelsOption(ArgReader& reader, uint64_t& pixels)
{
    const auto value = reader.Value();
    if (!value) return;
    const auto megapixels = ParseInt(*value);
    // The test for values under 1 comes first, so no negative number reaches the unsigned cast.
    // The product is formed in 64 bits because 3000 * 1000000 would not fit a 32-bit int.
    if (!megapixels || *megapixels < 1 || uint64_t(*megapixels) * 1000000 > kImageLibMaxPixelsCeiling) {
        reader.Fail("option --max-image-megapixels needs a whole number from 1 to 2000, not '" + *value + "'");
        return;
    }
    pixels = uint64_t(*megapixels) * 1000000;
}

}  // namespace

void ReadGrayWindow(ArgReader& reader, const std::string& value, std::optional<IntRange>& out)
{
    const auto range = ParseRange(value);
    if (!range) {
        reader.Fail("option --gray needs MIN:MAX with whole numbers, not '" + value + "'");
        return;
    }
    // Only the widest range is checked here: 0:300 passes, and GrayWindowFits refuses it later if
    // the image turns out to have 8-bit gray values.
    if (range->min < 0 || range->max < 0 || range->min > kLargestSample16 || range->max > kLargestSample16) {
        reader.Fail("option --gray needs gray values from 0 to 255 (to 65535 for 16-bit images), not '" + value + "'");
        return;
    }
    out = range;
}

// The result tells whether the option was recognised, not whether its value was good: a bad value
// still returns true, with the error recorded in the reader.
bool ReadSegmentationOption(ArgReader& reader, SegmentationOptions& options)
{
    if (reader.Name() == "--max-image-megapixels") ReadMegapixelsOption(reader, options.maxImagePixels);
    else if (reader.Name() == "--gray") {
        const auto value = reader.Value();
        if (value) ReadGrayWindow(reader, *value, options.gray);
    } else if (reader.Name() == "--area") ReadRangeOption(reader, options.area);
    else if (reader.Name() == "--perimeter") ReadRangeOption(reader, options.perimeter);
    else return ReadResolutionOption(reader, options);
    return true;
}

// Returns false only for an option it doesn't know, so a caller can go on to try its own options.
bool ReadResolutionOption(ArgReader& reader, SegmentationOptions& options)
{
    if (reader.Name() == "--um-per-pixel") {
        const auto value = reader.Value();
        if (!value) return true;
        double um = 0;
        const auto read = std::from_chars(value->data(), value->data() + value->size(), um);
        // The whole text must be consumed: from_chars stops at the first character it can't use,
        // so "0.5um" would otherwise be read as 0.5.
        if (read.ec != std::errc() || read.ptr != value->data() + value->size() || !PelsPerMeterFromUm(um))
            reader.Fail("option --um-per-pixel takes a positive number of micrometres, not '" + *value + "'");
        else options.umPerPixel = um;
    } else if (reader.Name() == "--calibration") {
        if (const auto value = reader.Value()) options.calibrationName = *value;
    } else {
        return false;
    }
    // Checked after either option is stored, so the conflict is found whichever of the two comes
    // first on the command line.
    if (options.umPerPixel && options.calibrationName)
        reader.Fail("give either --um-per-pixel or --calibration, not both");
    return true;
}

void SetBlockResolution(const ImageBlock& block, int32_t pelsPerMeter)
{
    // The header's pixels-per-metre fields, x then y, at bytes 24 and 28.
    if (!block.data || block.length < DibHeader::kSize) return;
    PutI32(block.data + 24, pelsPerMeter);
    PutI32(block.data + 28, pelsPerMeter);
}

// `out` is cleared first, so true with an empty `out` means that no resolution was asked for and
// the image keeps its own.
bool ResolveResolution(const SegmentationOptions& options, std::optional<ChosenResolution>& out, std::string& error)
{
    out.reset();
    double um = 0;
    std::string from;
    if (options.umPerPixel) {
        um = *options.umPerPixel;
        from = "--um-per-pixel " + FixedText(um, 6);
    } else if (options.calibrationName) {
        const std::optional<double> named = FindNamedCalibration(*options.calibrationName);
        if (!named) {
            error = "the settings store holds no calibration named '" + *options.calibrationName + "'";
            return false;
        }
        um = *named;
        from = "calibration \"" + *options.calibrationName + "\"";
    } else {
        return true;
    }
    // The header holds whole pixels per metre, so the value is converted here: 0.5 um gives
    // 2000000. `um` stays as requested, beside the converted number.
    const std::optional<int32_t> ppm = PelsPerMeterFromUm(um);
    if (!ppm) {
        error = from + " gives no resolution an image can keep";
        return false;
    }
    out = ChosenResolution{*ppm, um, from};
    return true;
}

// Shows the resolution as stored, worked back from the whole number: 3333 pixels/m prints as about
// 300.03 um even if 300 was asked for. An own value of 0 or less counts as none, which also keeps
// it out of the division.
std::string ResolutionNote(const ChosenResolution& chosen, int32_t ownPelsPerMeter, const std::string& shownName)
{
    const std::string own = ownPelsPerMeter > 0
                                ? ", in place of its own " + FixedText(1e6 / ownPelsPerMeter, 6) + " um per pixel"
                                : std::string(" (it had none)");
    return "resolution for " + shownName + ": " + FixedText(1e6 / chosen.pelsPerMeter, 6) + " um per pixel (" +
           std::to_string(chosen.pelsPerMeter) + " pixels/m) from " + chosen.from + own;
}

SegmentedImage::~SegmentedImage()
{
    // The dib works in place on the block's memory, so it goes before the block is released.
    dib_.reset();
    ReleaseImageBlock(block_);
}

// Starts from the settings store on each call and lays the given options over it. Each option
// replaces both ends of its range, so a minimum from the command line is never paired with a
// stored maximum.
SegmentationParams ResolveSegmentationParams(const SegmentationOptions& options)
{
    CNum set;
    LoadSegmentationSettings(set);
    if (options.gray) {
        set.params.grayMin = options.gray->min;
        set.params.grayMax = options.gray->max;
    }
    if (options.area) {
        set.params.areaMin = options.area->min;
        set.params.areaMax = options.area->max;
    }
    if (options.perimeter) {
        set.params.perimeterMin = options.perimeter->min;
        set.params.perimeterMax = options.perimeter->max;
    }
    return set.Params();
}

std::string LeftOutNote(const CNum& set, const std::string& shownName)
{
    const LeftOutObjects& left = set.leftOut;
    if (left.Total() == 0) return {};
    struct Part {
        int64_t count;
        const char* what;
        int32_t limit;
    };
    // The limits come from the set's current parameters, so the note must be made before the set
    // is given others. Reasons with a zero count are skipped: 3 and 1 in the first and last rows
    // give "3 larger than the area maximum (10000), 1 with a perimeter below the minimum (20)".
    const Part parts[] = {{left.aboveAreaMax, "larger than the area maximum", set.params.areaMax},
                          {left.belowAreaMin, "smaller than the area minimum", set.params.areaMin},
                          {left.abovePerimeterMax, "with a perimeter above the maximum", set.params.perimeterMax},
                          {left.belowPerimeterMin, "with a perimeter below the minimum", set.params.perimeterMin}};
    std::string note = shownName + ": " + std::to_string(left.Total()) + (left.Total() == 1 ? " object" : " objects") +
                       " left out by the limits: ";
    bool first = true;
    for (const Part& part : parts) {
        if (part.count == 0) continue;
        if (!first) note += ", ";
        first = false;
        note += std::to_string(part.count) + " " + part.what + " (" + std::to_string(part.limit) + ")";
    }
    return note;
}

// Needs a loaded image, since the upper limit depends on whether it has 16-bit samples. Only that
// limit is tested; ReadGrayWindow has already refused negative ends.
bool GrayWindowFits(const std::optional<IntRange>& gray, const SegmentedImage& image, const std::string& name,
                    std::string& error)
{
    if (!gray || (gray->min <= image.LargestGray() && gray->max <= image.LargestGray())) return true;
    error = "the gray window " + std::to_string(gray->min) + ":" + std::to_string(gray->max) + " lies outside " +
            ShownName(name) + "'s gray values, 0 to " + std::to_string(image.LargestGray()) +
            (image.Deep() ? " (16-bit samples)" : " (8 bits)");
    return false;
}

bool SegmentedImage::Load(const std::string& path, const SegmentationOptions& options, std::string& error, bool deep)
{
    std::optional<ChosenResolution> resolution;
    // Resolved before the file is read, so an unknown calibration name fails without decoding an
    // image.
    if (!ResolveResolution(options, resolution, error)) return false;
    if (!LoadImage(path, options.maxImagePixels, error, nullptr, 0, deep)) return false;
    if (resolution) {
        // The note has to come before SetResolution, which overwrites the image's own value that
        // it quotes.
        std::fprintf(stderr, "dimen-cli: %s\n", ResolutionNote(*resolution, XPelsPerMeter(), ShownName(path)).c_str());
        SetResolution(resolution->pelsPerMeter);
    }
    if (!GrayWindowFits(options.gray, *this, path, error)) return false;
    return SegmentWith(ResolveSegmentationParams(options), error);
}

// A view, not a copy: it is valid until the next LoadImage or ReleaseBlock, or the end of this
// object. Rows follow each other without padding, so the stride is the width.
GraySamples16 SegmentedImage::Samples() const
{
    if (!samples_) return {};
    return GraySamples16{samples_.get(), dib_->Width(), dib_->Height(), static_cast<size_t>(dib_->Width())};
}

// To load again into the same object, call ReleaseBlock first and pass its result as `reuse`:
// `block_` is overwritten here without being released.
bool SegmentedImage::LoadImage(const std::string& path, uint64_t maxImagePixels, std::string& error, void* reuse,
                               uint32_t page, bool deep)
{
    char16_t reason[512] = {};
    int result = kImageLibLoadOk;
    ImageLibPageInfo info{};
    void* raw =
        ImageLib_LoadPage(U16FromPath(path).c_str(), maxImagePixels, page, deep ? uint32_t{kImageLibLoadSamples} : 0u,
                          reuse, &info, &result, reason, sizeof reason / sizeof reason[0]);
    // Ownership is taken before the failure check, so samples are freed on every path; `info`
    // starts zeroed, which makes this null when none were delivered.
    samples_.reset(info.samples);
    if (!raw) {
        const std::string why = Utf8FromU16(U16FromPointer(reason));
        error = "cannot read " + ShownName(path) + (why.empty() ? std::string() : ": " + why);
        if (result == kImageLibLoadOverLimit) error += " Raise the limit with --max-image-megapixels.";
        return false;
    }
    path_ = path;
    block_ = AdoptHostBlock(raw);
    // Uses the block's own memory, so `block_` must be set before this and outlive the dib.
    dib_ = std::make_unique<CBaseDib>(block_, CBaseDib::CopyMode::InPlace);  // nothing changes the block
    return true;
}

void SegmentedImage::SetResolution(int32_t pelsPerMeter) { SetBlockResolution(block_, pelsPerMeter); }

// The caller owns the returned block. Clearing `block_` keeps the destructor from releasing it
// too, and Image() and the size and resolution getters must not be called until another load
// succeeds.
void* SegmentedImage::ReleaseBlock()
{
    dib_.reset();
    samples_.reset();
    void* block = block_.data;
    block_ = ImageBlock{};
    return block;
}

// Needs a loaded image. The parameters and steps are stored in the set first, because the
// segmentation reads them from there and leaves its objects in the same set.
bool SegmentedImage::SegmentWith(const SegmentationParams& params, std::string& error, const ObjectSteps& steps)
{
    set_.SetParams(params);
    set_.steps = steps;
    // With samples present the gray window is compared with 16-bit values, otherwise with the
    // bitmap's 8-bit ones, so `params` must be in the matching range.
    const SegmentResult result =
        (samples_ ? SegmentSamples16(set_, Samples()) : Segment(set_, dib_->Describe())).result;
    // Running out of memory is the only result treated as failure; any other returns true.
    if (result != SegmentResult::OutOfMemory) return true;
    error = "not enough memory for the objects of " + ShownName(path_);
    return false;
}
