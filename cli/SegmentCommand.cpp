// SPDX-License-Identifier: MIT
// dimen-cli segment: the objects of an image, one row per object in list order.
#include "Commands.h"
#include "SegmentedImage.h"

#include "common/WorkerPool.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
                     "  in outline order, y counted from the top.\n";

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

void Append(std::string& out, int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The outline points, y counted from the top: csv "x,y x,y", json [[x,y],[x,y]].
void AppendOutline(std::string& out, const CRally& o, int32_t height, bool json)
{
    if (json) out += '[';
    bool first = true;
    for (const PixelPos& p : o.outline.pixels) {
        if (!first) out += json ? ',' : ' ';
        first = false;
        if (json) out += '[';
        Append(out, p.x);
        out += ',';
        Append(out, static_cast<int64_t>(height) - 1 - p.row);
        if (json) out += ']';
    }
    if (json) out += ']';
}

struct RowFormat {
    int32_t height;
    bool calibrated;
    double umPerPixel;
    const SegmentArgs& args;
};

// Writes into a line of bounded length, number by number.
class LineWriter {
public:
    void Text(const char* text, size_t length)
    {
        std::memcpy(at_, text, length);
        at_ += length;
    }
    template <size_t N>
    void Text(const char (&text)[N])
    {
        Text(text, N - 1);
    }
    void Number(int64_t value) { at_ = std::to_chars(at_, end_, value).ptr; }
    void Fixed(double value)
    {
        const auto result = std::to_chars(at_, end_, value, std::chars_format::fixed, 3);
        if (result.ec == std::errc()) at_ = result.ptr;
        else Text("nan");
    }
    void AppendTo(std::string& out) const { out.append(line_, static_cast<size_t>(at_ - line_)); }

private:
    char line_[640];  // seven numbers of 20 characters, two fixed ones of up to 330, the names
    char* at_ = line_;
    char* const end_ = line_ + sizeof line_;
};

// One object's line (csv) or record (json, with the comma and line break before it).
void AppendObject(std::string& out, const CRally& o, size_t i, const RowFormat& f)
{
    const int64_t centreY = static_cast<int64_t>(f.height) - 1 - o.centreRow;
    const int64_t values[] = {static_cast<int64_t>(i),
                              o.area,
                              o.perimeter,
                              o.centreX,
                              centreY,
                              o.centreRow,
                              static_cast<int64_t>(o.outline.pixels.size())};
    LineWriter line;
    if (f.args.format == OutputFormat::Csv) {
        for (size_t k = 0; k < 7; ++k) {
            if (k) line.Text(",");
            line.Number(values[k]);
        }
        if (f.calibrated) {
            line.Text(",");
            line.Fixed(o.area * f.umPerPixel * f.umPerPixel);
            line.Text(",");
            line.Fixed(o.perimeter * f.umPerPixel);
        }
        line.AppendTo(out);
        if (f.args.outline) {
            out += ",\"";
            AppendOutline(out, o, f.height, false);
            out += '"';
        }
        out += '\n';
        return;
    }
    static const struct {
        const char* text;
        size_t length;
    } names[] = {
        {"\"index\": ", 9},       {", \"area\": ", 10},       {", \"perimeter\": ", 15},     {", \"centre_x\": ", 14},
        {", \"centre_y\": ", 14}, {", \"centre_row\": ", 16}, {", \"outline_points\": ", 20}};
    if (i) line.Text(",");
    line.Text("\n  {");
    for (size_t k = 0; k < 7; ++k) {
        line.Text(names[k].text, names[k].length);
        line.Number(values[k]);
    }
    if (f.calibrated) {
        line.Text(", \"area_um2\": ");
        line.Fixed(o.area * f.umPerPixel * f.umPerPixel);
        line.Text(", \"perimeter_um\": ");
        line.Fixed(o.perimeter * f.umPerPixel);
    }
    line.AppendTo(out);
    if (f.args.outline) {
        out += ", \"outline\": ";
        AppendOutline(out, o, f.height, true);
    }
    out += '}';
}

void Print(const SegmentedImage& image, const SegmentArgs& args)
{
    const int32_t ppm = image.XPelsPerMeter();
    const RowFormat format{image.Height(), ppm > 0, ppm > 0 ? 1e6 / ppm : 0, args};
    const ObjectList& objects = image.Objects().objects;
    if (args.format == OutputFormat::Csv) {
        std::printf("index,area,perimeter,centre_x,centre_y,centre_row,outline_points%s%s\n",
                    format.calibrated ? ",area_um2,perimeter_um" : "", args.outline ? ",outline" : "");
    } else {
        std::printf("[");
    }
    // Millions of objects make hundreds of megabytes of text: the pool formats a few
    // stretches of objects at a time, which are written in order.
    constexpr size_t kStretch = 4096;
    WorkerPool& pool = WorkerPool::Instance();
    const size_t stretchesAtOnce = 4 * pool.Threads();
    std::vector<std::string> texts(stretchesAtOnce);
    for (size_t begin = 0; begin < objects.size(); begin += kStretch * stretchesAtOnce) {
        const size_t stretches = std::min(stretchesAtOnce, (objects.size() - begin + kStretch - 1) / kStretch);
        pool.Run(stretches, [&](size_t t) {
            std::string& out = texts[t];
            out.clear();
            const size_t first = begin + t * kStretch, end = std::min(objects.size(), first + kStretch);
            for (size_t i = first; i < end; ++i) AppendObject(out, objects[i], i, format);
        });
        for (size_t t = 0; t < stretches; ++t) std::fwrite(texts[t].data(), 1, texts[t].size(), stdout);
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
