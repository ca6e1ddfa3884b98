// SPDX-License-Identifier: MIT
// dimen-cli gap: the shortest distance between two objects.
#include "Commands.h"
#include "SegmentedImage.h"
#include "StandardOutput.h"

#include "measures/MeasureColumns.h"
#include "measures/ObjectGap.h"

#include <string>

namespace {

// Parses the arguments, segments the image, measures the gap between two of its objects and prints
// one line. RunGap takes these steps in order and stops at the first failure, with the usage code
// for bad arguments or a bad pair and the unreadable code for an image that fails to load.
// ParseArgs checks only that a pair was given; whether it names objects can be told only after
// segmentation. Lengths stay in pixels until they are printed.
const char kHelp[] = "dimen-cli gap IMAGE --pair I J [--gray MIN:MAX] [--area MIN:MAX] [--perimeter MIN:MAX]\n"
                     "  Segments IMAGE as dimen-cli segment does and prints the gap between the\n"
                     "  objects with the indices I and J (0-based, as segment lists them): the\n"
                     "  smallest distance between the edges of their pixels' squares (two objects\n"
                     "  one background pixel apart have gap 1). One line of six fields: the gap in\n"
                     "  pixels, in micrometres (\"-\" for an image without resolution), then the\n"
                     "  two closest points, x and y of the point on I, x and y of the point on J,\n"
                     "  in pixel edges with y counted down from the image's top edge.\n"
                     "  A pair that names no two distinct objects is refused (exit code 2).\n"
                     "  --pair I J            also --pair I,J or --pair=I,J\n" DIMEN_IMAGE_LIMIT_HELP;

// `hasPair` is separate from the indices because 0 is a valid index and can't mark a missing
// option.
struct GapArgs {
    std::string image;
    SegmentationOptions segmentation;
    bool hasPair = false;
    int32_t first = 0;
    int32_t second = 0;
};

bool ParseArgs(const std::vector<std::string>& raw, GapArgs& out, std::string& error)
{
    // The pair forms are split up before the reader is built, so the loop below sees only the
    // rewritten list.
    const std::vector<std::string> args = SplitPairArguments(raw);
    ArgReader reader(args);
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            if (out.image.empty()) out.image = reader.Name();
            else reader.Fail("gap takes one image, not also '" + reader.Name() + "'");
        } else if (ReadSegmentationOption(reader, out.segmentation)) {
        } else if (reader.Name() == "--pair") {
            out.hasPair = ReadPairOption(reader, out.first, out.second);
        } else {
            reader.Fail("unknown option " + reader.Name() + " for gap");
        }
    }
    // Each check runs only while nothing has failed, so an earlier error isn't replaced by a
    // complaint about what was not reached. With both missing, the image is the one reported.
    if (!reader.Failed() && out.image.empty()) reader.Fail("gap needs an image file");
    if (!reader.Failed() && !out.hasPair) reader.Fail("gap needs --pair I J");
    error = reader.Error();
    return !reader.Failed();
}

int RunGap(const std::vector<std::string>& argv)
{
    GapArgs args;
    std::string error;
    if (!ParseArgs(argv, args, error)) return Fail(kExitUsage, error);
    SegmentedImage image;
    if (!image.Load(args.image, args.segmentation, error)) return Fail(kExitUnreadable, error);
    const ObjectList& objects = image.Objects().objects;
    // Signed and wider than the indices, so the comparisons below need no conversion of a negative
    // index to unsigned.
    const auto count = static_cast<int64_t>(objects.size());
    // With three objects the indices 0 to 2 are valid: 2 3 is refused, and so is 1 1. The casts to
    // size_t below rely on this check.
    if (args.first == args.second || args.first < 0 || args.second < 0 || args.first >= count || args.second >= count)
        return Fail(kExitUsage, "--pair " + std::to_string(args.first) + " " + std::to_string(args.second) +
                                    " names no two distinct objects; the image has " + std::to_string(count));
    const ObjectGap gap = GapBetween(GapOutline(objects[static_cast<size_t>(args.first)]),
                                     GapOutline(objects[static_cast<size_t>(args.second)]));
    // The gap holds the pair of parts that lie closest; this call finds the actual points on them.
    const GapPoints p = ClosestPoints(gap.first, gap.second);
    // Rows count up from the bottom edge: an edge at row r lies at height − r from the top.
    const double top = image.Height();
    const int32_t ppm = image.XPelsPerMeter();
    // Pixels divided by pixels per metre give metres, and 1e6 turns them into micrometres: a gap
    // of 5 at 10000 pixels per metre is 500.000. Testing for a positive resolution also avoids a
    // division by zero.
    const std::string um = ppm > 0 ? FixedText(gap.Length() * 1e6 / ppm, 3) : "-";
    // The temporary strings live until the call returns, so their c_str() pointers hold. In an
    // image 100 high, an edge at row 30 is printed as 70.0.
    PrintOut("%s %s %s %s %s %s\n", FixedText(gap.Length(), 3).c_str(), um.c_str(), FixedText(p.firstX, 1).c_str(),
             FixedText(top - p.firstRow, 1).c_str(), FixedText(p.secondX, 1).c_str(),
             FixedText(top - p.secondRow, 1).c_str());
    return kExitOk;
}

}  // namespace

const CliCommand kGapCommand{"gap", "print the gap between two objects", kHelp, RunGap};
