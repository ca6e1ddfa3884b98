// SPDX-License-Identifier: MIT
// dimen-cli new: a measurement file built from an image without a window.
#include "Commands.h"
#include "FileNames.h"
#include "SegmentedImage.h"

#include "common/Localized.h"
#include "shared/U16Text.h"
#include "dimension/CentreDistance.h"
#include "dimension/TangentSearch.h"
#include "files/MeasurementFile.h"
#include "files/WriteFailure.h"

#include <cstdio>
#include <string>

namespace {

const char kHelp[] = "dimen-cli new IMAGE -o FILE.msf [--gray MIN:MAX] [--area MIN:MAX] [--perimeter MIN:MAX]\n"
                     "                    [--chain X,Y;X,Y;...]... [--tangent I,J]...\n"
                     "  Segments IMAGE as the Parameter dialog does and writes a measurement file\n"
                     "  with the dimensions that picking would have built:\n"
                     "  --chain X,Y;...   one centre-distance chain through the objects under these\n"
                     "                    image points (y counted from the top row); a point on no\n"
                     "                    object, or on the object picked just before, adds nothing\n"
                     "  --tangent I,J     the common tangents of the objects at list positions I and J\n"
                     "                    (0-based, as segment lists them)\n"
                     "  -o, --output FILE the measurement file to write\n"
                     "  Unset segmentation options come from the settings store.\n" DIMEN_IMAGE_LIMIT_HELP;

struct NewArgs {
    std::string image;
    std::string output;
    SegmentationOptions segmentation;
    std::vector<std::vector<IntPoint>> chains;
    std::vector<IntPoint> tangents;
};

std::optional<std::vector<IntPoint>> ParseChain(const std::string& text)
{
    std::vector<IntPoint> points;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const auto point = ParsePoint(text.substr(start, end - start));
        if (!point) return std::nullopt;
        points.push_back(*point);
        start = end + 1;
    }
    return points;
}

bool ParseArgs(const std::vector<std::string>& args, NewArgs& out, std::string& error)
{
    ArgReader reader(args);
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            if (out.image.empty()) out.image = reader.Name();
            else reader.Fail("new takes one image, not also '" + reader.Name() + "'");
        } else if (ReadSegmentationOption(reader, out.segmentation)) {
        } else if (reader.Name() == "-o" || reader.Name() == "--output") {
            if (const auto v = reader.Value()) out.output = *v;
        } else if (reader.Name() == "--chain") {
            const auto v = reader.Value();
            if (!v) continue;
            const auto chain = ParseChain(*v);
            if (chain) out.chains.push_back(*chain);
            else reader.Fail("option --chain takes points X,Y separated by ';', not '" + *v + "'");
        } else if (reader.Name() == "--tangent") {
            const auto v = reader.Value();
            if (!v) continue;
            const auto pair = ParsePoint(*v);
            if (pair) out.tangents.push_back(*pair);
            else reader.Fail("option --tangent takes two object indices I,J, not '" + *v + "'");
        } else {
            reader.Fail("unknown option " + reader.Name() + " for new");
        }
    }
    if (!reader.Failed() && out.image.empty()) reader.Fail("new needs an image file");
    if (!reader.Failed() && out.output.empty()) reader.Fail("new needs -o FILE.msf");
    error = reader.Error();
    return !reader.Failed();
}

int RunNew(const std::vector<std::string>& argv)
{
    NewArgs args;
    std::string error;
    if (!ParseArgs(argv, args, error)) return Fail(kExitUsage, error);
    if (!OutputIsNoInput(args.output, {args.image}, error)) return Fail(kExitUsage, error);
    SegmentedImage image;
    // A measurement file keeps the 8-bit image, which the window segments again.
    if (!image.Load(args.image, args.segmentation, error, false)) return Fail(kExitUnreadable, error);
    const CNum& objects = image.Objects();
    const int32_t count = static_cast<int32_t>(objects.objects.size());
    DimensionModel model;
    for (const IntPoint& pair : args.tangents) {
        if (pair.x < 0 || pair.y < 0 || pair.x >= count || pair.y >= count) {
            std::fprintf(stderr, "dimen-cli: --tangent %d,%d names no object; the image has %d\n", pair.x, pair.y,
                         count);
            return kExitUsage;
        }
        if (!AddTangents(objects, pair.x, pair.y, model.tangents))
            std::fprintf(stderr, "dimen-cli: --tangent %d,%d adds no tangent\n", pair.x, pair.y);
    }
    for (const std::vector<IntPoint>& chain : args.chains) {
        model.chains.emplace_back();
        for (const IntPoint& p : chain)
            if (!AppendChainElement(objects, model, image.Height(), p.x, p.y))
                std::fprintf(stderr, "dimen-cli: chain point %d,%d adds no element\n", p.x, p.y);
    }

    const WriteResult result =
        WriteMeasurementFile(args.output, image.Image().Block(), objects.Params(), model.tangents, model.chains);
    if (result == FileResult::Ok) return kExitOk;
    return Fail(kExitUnreadable, Utf8FromU16(WriteFailureMessage(ShownNameU16(args.output), result.reason)));
}

}  // namespace

const CliCommand kNewCommand{"new", "write a measurement file from an image and picked points", kHelp, RunNew};
