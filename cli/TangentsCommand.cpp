// SPDX-License-Identifier: MIT
// dimen-cli tangents: the common tangents that a pick of two objects adds.
#include "Commands.h"
#include "StandardOutput.h"
#include "SegmentedImage.h"

#include "dimension/TangentSearch.h"

#include <cstdio>
#include <string>

namespace {

// Segments an image, computes the common tangents of two chosen objects and prints one line of
// eleven numbers for each. RunTangents parses the arguments, loads and segments the image, lets
// AddTangents fill a list of records and prints them in that order. Rows are printed as the
// records hold them, without a flip to the top.
const char kHelp[] = "dimen-cli tangents IMAGE --pair I J [--gray MIN:MAX] [--area MIN:MAX] [--perimeter MIN:MAX]\n"
                     "  Segments IMAGE as dimen-cli segment does and prints the common tangents of the\n"
                     "  objects with the indices I and J (0-based, as segment lists them): at most four\n"
                     "  lines, in the order the tangent dimensioning adds them, each with eleven\n"
                     "  numbers separated by spaces: first centre x, first centre row, second centre x,\n"
                     "  second centre row, first touch x, first touch row, second touch x, second touch\n"
                     "  row, outer (1 both objects on one side of the line, 0 the line between them),\n"
                     "  I, J. Rows count from the bottom image row. A pair that names no two distinct\n"
                     "  objects, or has no common tangent, prints nothing.\n"
                     "  --pair I J            also --pair I,J or --pair=I,J\n" DIMEN_IMAGE_LIMIT_HELP;

struct TangentsArgs {
    std::string image;
    SegmentationOptions segmentation;
    // Needed beside the indices because 0 is a valid index: --pair 0 0 would otherwise look the
    // same as no pair at all.
    bool hasPair = false;
    int32_t first = 0;
    int32_t second = 0;
};

bool ParseArgs(const std::vector<std::string>& raw, TangentsArgs& out, std::string& error)
{
    // The pair arguments are rewritten before the reader sees them, so that the --pair branch can
    // handle the different spellings in one way. The copy must outlive the loop that reads from
    // it.
    const std::vector<std::string> args = SplitPairArguments(raw);
    ArgReader reader(args);
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            if (out.image.empty()) out.image = reader.Name();
            else reader.Fail("tangents takes one image, not also '" + reader.Name() + "'");
        } else if (ReadSegmentationOption(reader, out.segmentation)) {
        } else if (reader.Name() == "--pair") {
            out.hasPair = ReadPairOption(reader, out.first, out.second);
        } else {
            reader.Fail("unknown option " + reader.Name() + " for tangents");
        }
    }
    if (!reader.Failed() && out.image.empty()) reader.Fail("tangents needs an image file");
    // Tested after the image, so with both absent only the image is reported.
    if (!reader.Failed() && !out.hasPair) reader.Fail("tangents needs --pair I J");
    error = reader.Error();
    return !reader.Failed();
}

int RunTangents(const std::vector<std::string>& argv)
{
    TangentsArgs args;
    std::string error;
    if (!ParseArgs(argv, args, error)) return Fail(kExitUsage, error);
    SegmentedImage image;
    if (!image.Load(args.image, args.segmentation, error)) return Fail(kExitUnreadable, error);
    std::vector<TangentRecord> records;
    // The indices are passed on as given. A pair without tangents leaves the list empty, and the
    // command then prints nothing and still returns success, so a caller has to look at the
    // output, not the exit code.
    AddTangents(image.Objects(), args.first, args.second, records);
    for (const TangentRecord& r : records) {
        PrintOut("%d %d %d %d %d %d %d %d %d %d %d\n", r.firstCentreX, r.firstCentreRow, r.secondCentreX,
                 r.secondCentreRow, r.firstTouchX, r.firstTouchRow, r.secondTouchX, r.secondTouchRow, r.outer,
                 r.firstIndex, r.secondIndex);
    }
    return kExitOk;
}

}  // namespace

// The name is what the command line is matched against; the summary and the help text both appear
// in the general --help listing.
const CliCommand kTangentsCommand{"tangents", "print the common tangents of two objects", kHelp, RunTangents};
