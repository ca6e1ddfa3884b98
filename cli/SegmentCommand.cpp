// SPDX-License-Identifier: MIT
// dimen-cli segment: the objects of an image, one row per object in list order.
#include "Commands.h"
#include "NumberFormat.h"
#include "SegmentedImage.h"

#include <cstdio>
#include <string>

namespace {

const char kHelp[] = "dimen-cli segment IMAGE [--gray MIN:MAX] [--area MIN:MAX] [--perimeter MIN:MAX]\n"
                     "                        [--format csv|json] [--outline]\n"
                     "  Loads IMAGE (BMP, PNG, JPEG or TIFF), keeps the pixels whose gray value\n"
                     "  0.3 R + 0.59 G + 0.11 B lies in the gray window, joins them into 8-connected\n"
                     "  objects and prints the objects whose area and perimeter lie within the limits,\n"
                     "  the object nearest the bottom of the image first.\n"
                     "  --gray MIN:MAX       gray window, both ends included\n"
                     "  --area MIN:MAX       area limits in pixels, both ends included\n"
                     "  --perimeter MIN:MAX  perimeter limits in pixel edges, both ends included\n"
                     "                       (each unset window or limit comes from the settings store;\n"
                     "                       its defaults are 180:255, 0:10000 and 0:10000)\n"
                     "  --format csv|json    output format, csv by default\n"
                     "  --outline            also print each object's outline points\n"
                     "  Columns: index, area (pixels), perimeter (pixel edges), centre_x, centre_y\n"
                     "  (y counted from the top image row), centre_row (counted from the bottom row),\n"
                     "  outline_points; when the image has a horizontal resolution also area_um2 and\n"
                     "  perimeter_um, with 1 pixel = 1e6 / (horizontal pixels per metre) um on both\n"
                     "  axes (area_um2 = area x that length squared). With --outline, csv adds a column\n"
                     "  outline of \"x,y\" points separated by spaces, json an array of [x, y] pairs,\n"
                     "  in outline order, y counted from the top.\n" DIMEN_IMAGE_LIMIT_HELP;

struct SegmentArgs {
    std::string image;
    SegmentationOptions segmentation;
    OutputFormat format = OutputFormat::Csv;
    bool outline = false;
};

bool ParseArgs(const std::vector<std::string>& args, SegmentArgs& out, std::string& error)
{
    ArgReader reader(args);
    while (!reader.Failed() && reader.Next()) {
        if (!reader.IsOption()) {
            if (out.image.empty()) out.image = reader.Name();
            else reader.Fail("segment takes one image, not also '" + reader.Name() + "'");
        } else if (ReadSegmentationOption(reader, out.segmentation)) {
        } else if (reader.Name() == "--format") {
            ReadFormatOption(reader, out.format);
        } else if (reader.Name() == "--outline") {
            out.outline = true;
        } else {
            reader.Fail("unknown option " + reader.Name() + " for segment");
        }
    }
    if (!reader.Failed() && out.image.empty()) reader.Fail("segment needs an image file");
    error = reader.Error();
    return !reader.Failed();
}

struct ObjectRow {
    const CRally& object;
    int32_t index;
    int32_t centreY;
};

std::string OutlineCsv(const CRally& o, int32_t height)
{
    std::string s;
    for (const PixelPos& p : o.outline.pixels) {
        if (!s.empty()) s += ' ';
        s += std::to_string(p.x) + "," + std::to_string(height - 1 - p.row);
    }
    return s;
}

std::string OutlineJson(const CRally& o, int32_t height)
{
    std::string s = "[";
    for (size_t i = 0; i < o.outline.pixels.size(); ++i) {
        const PixelPos& p = o.outline.pixels[i];
        s += (i ? ",[" : "[") + std::to_string(p.x) + "," + std::to_string(height - 1 - p.row) + "]";
    }
    return s + "]";
}

void Print(const SegmentedImage& image, const SegmentArgs& args)
{
    const int32_t height = image.Height();
    const int32_t ppm = image.XPelsPerMeter();
    const bool calibrated = ppm > 0;
    const double umPerPixel = calibrated ? 1e6 / ppm : 0;
    const std::vector<CRally>& objects = image.Objects().objects;
    if (args.format == OutputFormat::Csv) {
        std::printf("index,area,perimeter,centre_x,centre_y,centre_row,outline_points%s%s\n",
                    calibrated ? ",area_um2,perimeter_um" : "", args.outline ? ",outline" : "");
    } else {
        std::printf("[");
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        const CRally& o = objects[i];
        const int32_t centreY = height - 1 - o.centreRow;
        if (args.format == OutputFormat::Csv) {
            std::printf("%zu,%d,%d,%d,%d,%d,%zu", i, o.area, o.perimeter, o.centreX, centreY, o.centreRow,
                        o.outline.pixels.size());
            if (calibrated)
                std::printf(",%s,%s", FormatFixed(o.area * umPerPixel * umPerPixel, 3).c_str(),
                            FormatFixed(o.perimeter * umPerPixel, 3).c_str());
            if (args.outline) std::printf(",\"%s\"", OutlineCsv(o, height).c_str());
            std::printf("\n");
        } else {
            std::printf("%s\n  {\"index\": %zu, \"area\": %d, \"perimeter\": %d, \"centre_x\": %d, \"centre_y\": %d, "
                        "\"centre_row\": %d, \"outline_points\": %zu",
                        i ? "," : "", i, o.area, o.perimeter, o.centreX, centreY, o.centreRow, o.outline.pixels.size());
            if (calibrated)
                std::printf(", \"area_um2\": %s, \"perimeter_um\": %s",
                            FormatFixed(o.area * umPerPixel * umPerPixel, 3).c_str(),
                            FormatFixed(o.perimeter * umPerPixel, 3).c_str());
            if (args.outline) std::printf(", \"outline\": %s", OutlineJson(o, height).c_str());
            std::printf("}");
        }
    }
    if (args.format == OutputFormat::Json) std::printf("%s]\n", objects.empty() ? "" : "\n");
}

int RunSegment(const std::vector<std::string>& argv)
{
    SegmentArgs args;
    std::string error;
    if (!ParseArgs(argv, args, error)) return Fail(kExitUsage, error);
    SegmentedImage image;
    if (!image.Load(args.image, args.segmentation, error)) return Fail(kExitUnreadable, error);
    Print(image, args);
    return kExitOk;
}

}  // namespace

const CliCommand kSegmentCommand{"segment", "list the objects of an image with their area, perimeter and centre", kHelp,
                                 RunSegment};
