// SPDX-License-Identifier: MIT
#include "Dimensions.h"

#include "DibPixels.h"
#include "FileNames.h"
#include "SegmentedImage.h"

#include "common/Localized.h"
#include "shared/U16Text.h"
#include "dimension/CentreDistance.h"
#include "dimension/Measurements.h"
#include "dimension/TangentSearch.h"
#include "files/MeasurementFile.h"
#include "files/WriteFailure.h"
#include "shared/DibHeader.h"
#include "segmentation/Segment.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Computes tangents and chains on segmented objects, and carries them to and from measurement
// files together with the image and the parameters. Reading unpacks the stored bitmap into plain
// pixels. Writing runs the other way: it gets a packed bitmap from an image file or an array,
// segments it, rebuilds the tangents and chains on the objects found and stores the result.
// Failures leave as exceptions, with the file's shown name in the messages about reading and
// writing measurement files.
std::vector<TangentRecord> TangentsOf(const SegmentedObjects& objects, int32_t i, int32_t j)
{
    std::vector<TangentRecord> records;
    AddTangents(objects.Set(), i, j, records);
    return records;
}

ChainLabels ChainOf(const SegmentedObjects& objects, const std::vector<PickedPoint>& points, int32_t unitChoice)
{
    DimensionModel model;
    // Opens the chain that the points are appended to; without it, back() below would have no
    // chain to return.
    model.StartChain();
    for (const PickedPoint& p : points) AppendChainElement(objects.Set(), model, objects.height, p.x, p.y);
    ChainLabels out;
    out.elements = model.chains.back();
    const Chain& c = out.elements;
    // Written as k + 1 < size, since size - 1 would wrap round for an empty chain. Four elements
    // give three lengths and, in the next loop, two angles, each angle at the middle one of three
    // neighbours.
    for (size_t k = 0; k + 1 < c.size(); ++k) {
        const double pixels = PixelDistance(c[k].centreX, c[k].centreY, c[k + 1].centreX, c[k + 1].centreY);
        out.lengths.push_back(pixels);
        out.lengthLabels.push_back(LengthLabel(pixels, objects.xPelsPerMeter, unitChoice));
    }
    for (size_t k = 0; k + 2 < c.size(); ++k) {
        const AngleArc arc = ComputeAngleArc(c[k].centreX, c[k].centreY, c[k + 1].centreX, c[k + 1].centreY,
                                             c[k + 2].centreX, c[k + 2].centreY);
        out.angles.push_back(arc.value);
        out.angleLabels.push_back(AngleLabel(arc.value));
    }
    return out;
}

MeasurementParts ReadMeasurementParts(const std::string& path)
{
    MeasurementContent content;
    switch (ReadMeasurementFile(path, content)) {
    case FileResult::Ok: break;
    case FileResult::OpenFailed: throw FileError(Utf8FromU16(LocalFormat(u"ids_dimen_openfail", {ShownNameU16(path)})));
    case FileResult::ShortWrite:
    case FileResult::BadFormat:
        throw FileError(ShownName(path) + ": " + Utf8FromU16(LocalText(u"ids_dimen_badformat")));
    }
    MeasurementParts parts;
    // The bitmap is used in place, so `content` has to keep its block until the pixels and the
    // resolution have been taken out.
    const CBaseDib dib(content.block, CBaseDib::CopyMode::InPlace);
    DibPixels pixels;
    if (!ReadDibPixels(dib.Describe(), pixels))
        throw FileError(ShownName(path) + ": " + Utf8FromU16(LocalText(u"ids_dimen_badformat")));
    parts.pixels.gray = pixels.gray;
    parts.pixels.width = pixels.width;
    parts.pixels.height = pixels.height;
    parts.pixels.bytes = std::move(pixels.bytes);
    parts.xPelsPerMeter = dib.Header().xPelsPerMeter;
    parts.params = content.params;
    parts.tangents = std::move(content.pairs);
    parts.chains = std::move(content.chains);
    return parts;
}

namespace {

// A packed bitmap of an 8-bit array, as the image codec library makes one: gray
// values with a gray colour table, colours as 24-bit blue, green, red; rows from the
// bottom, each padded to four bytes.
UniqueImageBlock BitmapOf(const ArrayImage& image, int32_t xPelsPerMeter)
{
    if (image.pixels == ArrayPixels::Gray16)
        throw ArgumentError("a measurement file keeps 8-bit gray or colour images, not 16-bit samples");
    const bool gray = image.pixels == ArrayPixels::Gray8;
    const int32_t bits = gray ? 8 : 24;
    const auto stride = static_cast<size_t>(DibStride(bits, image.width));
    const size_t table = gray ? 256 * 4 : 0;
    const size_t length = DibHeader::kSize + table + stride * static_cast<size_t>(image.height);
    // Zeroed memory settles the bytes that no line below writes: the row padding and the fourth
    // byte of each colour table entry.
    auto* data = static_cast<uint8_t*>(std::calloc(1, length));
    if (!data) throw std::bad_alloc();
    UniqueImageBlock block(ImageBlock{data, length});
    DibHeader h;
    h.width = image.width;
    h.height = image.height;
    h.bitCount = static_cast<uint16_t>(bits);
    // The whole pixel area with its padding: a colour image 5 wide and 10 high has rows of 15
    // bytes padded to 16, so 160 bytes.
    h.sizeImage = static_cast<uint32_t>(stride * static_cast<size_t>(image.height));
    h.xPelsPerMeter = h.yPelsPerMeter = xPelsPerMeter > 0 ? xPelsPerMeter : 0;
    h.clrUsed = gray ? 256 : 0;
    h.Write(data);
    // Sets blue, green and red of entry v to v, the table that ReadDibPixels recognises as gray
    // when the file is read again.
    for (int v = 0; gray && v < 256; ++v) std::memset(data + DibHeader::kSize + 4 * v, v, 3);
    uint8_t* rows = data + DibHeader::kSize + table;
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* in = image.Row(y);
        // The top array row goes last: with 10 rows, y = 0 is written to stored row 9.
        uint8_t* out = rows + static_cast<size_t>(image.height - 1 - y) * stride;
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = in + x * image.pixelStep;
            if (gray) {
                out[x] = *p;
            } else {
                out[3 * x] = p[2 * image.channelStep];
                out[3 * x + 1] = p[image.channelStep];
                out[3 * x + 2] = p[0];
            }
        }
    }
    return block;
}

}  // namespace

DimensionModel WriteMeasurementParts(const std::string& path, const MeasurementParts& parts)
{
    const SegmentationParams& p = parts.params;
    // Checked before anything is loaded, so that bad limits cost no work and leave the output file
    // alone.
    if (LimitsInverted(p)) throw ArgumentError("the parameters have a minimum above its maximum");
    SegmentedImage loaded;
    UniqueImageBlock made;
    ImageBlock block;
    std::string error;
    if (!parts.image.path.empty()) {
        // Refuses an output path that is also the input image, before the image is read.
        if (!OutputIsNoInput(path, {parts.image.path}, error)) throw ArgumentError(error);
        if (!loaded.LoadImage(parts.image.path, 0, error, nullptr, 0, false)) throw LoadError(error);
        // `block` only refers to memory held by `loaded` or `made`. Both are declared at the top
        // of the function so that the memory lasts until the file is written.
        block = loaded.Image().Block();
        // Zero is a value to be set here, while a negative one keeps the resolution the image came
        // with.
        if (parts.xPelsPerMeter >= 0) {
            // The resolution asked for goes into the file's own header, as the host sets it.
            DibHeader h = DibHeader::Read(block.data);
            h.xPelsPerMeter = h.yPelsPerMeter = parts.xPelsPerMeter;
            h.Write(block.data);
        }
    } else {
        made = BitmapOf(parts.image.array, parts.xPelsPerMeter);
        block = made.Get();
    }
    CNum set;
    set.SetParams(p);
    const CBaseDib dib(block, CBaseDib::CopyMode::InPlace);
    // Only lack of memory stops the writing. Any other result goes on with the objects in the set,
    // even if there are none.
    if (Segment(set, dib.Describe()) == SegmentResult::OutOfMemory) throw std::bad_alloc();
    const int32_t count = static_cast<int32_t>(set.objects.size());
    // Object numbers start at 0, so with 5 objects 4 is the last one allowed. The pairs are
    // checked before the rebuilding uses them as indices.
    for (const TangentPair& pair : parts.tangents)
        if (pair.first < 0 || pair.second < 0 || pair.first >= count || pair.second >= count)
            throw ArgumentError("tangent " + std::to_string(pair.first) + "," + std::to_string(pair.second) +
                                " names no object; the image has " + std::to_string(count));
    DimensionModel model;
    RebuildDimensions(set, model, dib.Height(), parts.tangents, parts.chains);
    // The tangents and chains are taken from the rebuilt model rather than from `parts`, so the
    // file and the returned model agree.
    const WriteResult result = WriteMeasurementFile(path, block, set.Params(), model.tangents, model.chains);
    if (result != FileResult::Ok) throw FileError(Utf8FromU16(WriteFailureMessage(ShownNameU16(path), result.reason)));
    return model;
}
