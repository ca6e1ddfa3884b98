// SPDX-License-Identifier: MIT
#include "SegmentedImage.h"

#include "ImageLib.h"

#include "common/U16Text.h"
#include "segmentation/Segment.h"
#include "segmentation/SegmentationSettings.h"

namespace {

void ReadMegapixelsOption(ArgReader& reader, uint64_t& pixels)
{
    const auto value = reader.Value();
    if (!value) return;
    const auto megapixels = ParseInt(*value);
    if (!megapixels || *megapixels < 1 || uint64_t(*megapixels) * 1000000 > kImageLibMaxPixelsCeiling) {
        reader.Fail("option --max-image-megapixels needs a whole number from 1 to 2000, not '" + *value + "'");
        return;
    }
    pixels = uint64_t(*megapixels) * 1000000;
}

}  // namespace

bool ReadSegmentationOption(ArgReader& reader, SegmentationOptions& options)
{
    if (reader.Name() == "--max-image-megapixels") ReadMegapixelsOption(reader, options.maxImagePixels);
    else if (reader.Name() == "--gray") ReadRangeOption(reader, options.gray);
    else if (reader.Name() == "--area") ReadRangeOption(reader, options.area);
    else if (reader.Name() == "--perimeter") ReadRangeOption(reader, options.perimeter);
    else return false;
    return true;
}

SegmentedImage::~SegmentedImage()
{
    dib_.reset();
    ReleaseImageBlock(block_);
}

bool SegmentedImage::Load(const std::string& path, const SegmentationOptions& options, std::string& error)
{
    char16_t reason[512] = {};
    int result = kImageLibLoadOk;
    void* raw = ImageLib_LoadWithLimit(U16FromUtf8(path).c_str(), options.maxImagePixels, &result, reason,
                                       sizeof reason / sizeof reason[0]);
    if (!raw) {
        const std::string why = Utf8FromU16(U16FromPointer(reason));
        error = "cannot read " + path + (why.empty() ? std::string() : ": " + why);
        if (result == kImageLibLoadOverLimit) error += " Raise the limit with --max-image-megapixels.";
        return false;
    }
    block_ = AdoptHostBlock(raw);
    dib_ = std::make_unique<CBaseDib>(block_);
    LoadSegmentationSettings(set_);
    if (options.gray) {
        set_.grayMin = options.gray->min;
        set_.grayMax = options.gray->max;
    }
    if (options.area) {
        set_.areaMin = options.area->min;
        set_.areaMax = options.area->max;
    }
    if (options.perimeter) {
        set_.perimeterMin = options.perimeter->min;
        set_.perimeterMax = options.perimeter->max;
    }
    Segment(set_, dib_->Describe());
    return true;
}
