// SPDX-License-Identifier: MIT
// dimen-cli on the files of microscopes and cameras, written here with libtiff:
// calibrated TIFFs, stacks of pages, 12- and 16-bit samples.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestPng.h"
#include "support/TestTiff.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// 6 × 5 with a 2 × 2 square of `on` at x 1–2, y 1–2 (from the top) and a pixel of `on` at (4, 3);
// the rest `off`.
TestTiffPage Squares(uint32_t on, uint32_t off = 0, uint16_t bits = 8)
{
    TestTiffPage page;
    page.width = 6;
    page.height = 5;
    page.bits = bits;
    // Captures on and off by value, because the page keeps the function after Squares has
    // returned. The third argument, the sample, is ignored, so a page with several samples would
    // get the same value in all of them.
    page.value = [on, off](uint32_t x, uint32_t y, uint32_t) {
        return ((x == 1 || x == 2) && (y == 1 || y == 2)) || (x == 4 && y == 3) ? on : off;
    };
    return page;
}

}  // namespace

// Objects are numbered from the bottom row up, so the lone pixel at (4, 3) is object 0, in row 5 -
// 1 - 3 = 1. At 2 um a pixel its area of 1 becomes 4 um2 and its perimeter of 4 becomes 8 um. The
// square's 4 pixels become 16 um2, and its perimeter of 8 becomes 16 um.
TEST(CliMicroscopy, ImageJAndOmeScalesGiveTheMicrometreColumns)
{
    const TempDir dir;
    TestTiffPage imagej = Squares(255);
    imagej.description = "ImageJ=1.54f\nunit=micron\n";
    // With no unit in the resolution tag, the unit has to come from the description, and the
    // resolution gives 0.5 pixels per micron.
    imagej.resolutionUnit = RESUNIT_NONE;
    imagej.xResolution = imagej.yResolution = 0.5;  // 2 um a pixel
    ASSERT_TRUE(WriteTestTiff(dir.File("imagej.tif"), {imagej}));
    TestTiffPage ome = Squares(255);
    // The bytes C2 B5 are the micro sign in UTF-8. The escape ends before the m, which is not a
    // hexadecimal digit.
    ome.description = "<?xml version=\"1.0\"?><OME><Image><Pixels PhysicalSizeX=\"2\" PhysicalSizeY=\"2\" "
                      "PhysicalSizeXUnit=\"\xC2\xB5m\" PhysicalSizeYUnit=\"\xC2\xB5m\"/></Image></OME>";
    ASSERT_TRUE(WriteTestTiff(dir.File("ome.tif"), {ome}));
    for (const char* name : {"imagej.tif", "ome.tif"}) {
        const CliResult r = RunCli({"segment", dir.File(name), "--gray", "180:255"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "index,area,perimeter,centre_x,centre_y,centre_row,outline_points,area_um2,perimeter_um\n"
                         "0,1,4,4,3,1,1,4.000,8.000\n"
                         "1,4,8,2,1,3,4,16.000,16.000\n")
            << name;
    }
}

namespace {

// Reads a one-sample label TIFF with libtiff: its pixels top row first, bits and resolution.
struct LabelFile {
    uint32_t width = 0, height = 0;
    // The zeros matter: TIFFGetField leaves its target alone when a tag is absent, so a unit of 0
    // means that the file has no such tag.
    uint16_t bits = 0, format = 0, unit = 0;
    float xResolution = 0, yResolution = 0;
    // Row after row, so pixel (x, y) is at y * width + x. A value of 0 is background, and object k
    // has the value k + 1.
    std::vector<uint32_t> labels;
};

// Returns false when the file does not open, has another sample layout or fails on a row. Labels
// are appended, so the caller must pass a fresh LabelFile.
bool ReadLabels(const std::string& path, LabelFile& out)
{
    TIFF* t = TIFFOpen(path.c_str(), "r");
    if (!t) return false;
    uint16_t samples = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &out.width);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &out.height);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &out.bits);
    // The Defaulted calls fill in the TIFF standard's default when the tag is absent, where a
    // plain call would leave the zero.
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &out.format);
    TIFFGetField(t, TIFFTAG_RESOLUTIONUNIT, &out.unit);
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &out.xResolution);
    TIFFGetField(t, TIFFTAG_YRESOLUTION, &out.yResolution);
    // Other layouts are turned away here, because the loop below knows just two widths of one
    // sample.
    bool ok = samples == 1 && (out.bits == 16 || out.bits == 32);
    std::vector<uint8_t> row(size_t(TIFFScanlineSize(t)));
    // Testing ok in both loops ends the reading at the first bad row, before any of its bytes
    // become labels.
    for (uint32_t y = 0; y < out.height && ok; ++y) {
        ok = TIFFReadScanline(t, row.data(), y, 0) >= 0;
        for (uint32_t x = 0; x < out.width && ok; ++x) {
            uint32_t v = 0;
            if (out.bits == 16) {
                uint16_t s;
                // Copied with memcpy because the buffer holds bytes, and reading it through a
                // wider pointer would break the aliasing rules. In 16 bits, pixel 3 starts at byte
                // 6.
                std::memcpy(&s, &row[2 * x], 2);
                v = s;
            } else {
                std::memcpy(&v, &row[4 * x], 4);
            }
            out.labels.push_back(v);
        }
    }
    // Reached after a failed row too, so the handle is closed on both outcomes.
    TIFFClose(t);
    return ok;
}

std::string ReadAllTextOf(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Accepts an array or an object at the top level, and the caller picks the one it expects. Text
// that does not parse is recorded as a failure and gives an empty document, so the size checks
// that follow fail as well.
QJsonDocument ParseJson(const std::string& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document;
}

// 12 × 9, 2 um a pixel: a 5 × 4 frame with a 3 × 2 hole at x 1–5, y 1–4 (the frame
// touches nothing), two pixels meeting at a corner at (8, 1) and (9, 2), and a 2 × 2
// square in the bottom right corner, on the image's edge.
std::string ObjectsImage(const TempDir& dir)
{
    TestTiffPage page;
    page.width = 12;
    page.height = 9;
    page.value = [](uint32_t x, uint32_t y, uint32_t) -> uint32_t {
        // The frame is 5 × 4 = 20 pixels less a hole of 3 × 2 = 6, which leaves 14. No other
        // object here has that area, so the test can find the frame by it.
        const bool frame = x >= 1 && x <= 5 && y >= 1 && y <= 4 && !(x >= 2 && x <= 4 && y >= 2 && y <= 3);
        const bool diagonal = (x == 8 && y == 1) || (x == 9 && y == 2);
        const bool corner = x >= 10 && y >= 7;
        return frame || diagonal || corner ? 255 : 0;
    };
    page.resolutionUnit = RESUNIT_CENTIMETER;
    // At 5000 pixels per centimetre a pixel is 1/5000 cm, or 2 um, wide.
    page.xResolution = page.yResolution = 5000;
    const std::string path = dir.File("objects.tif");
    EXPECT_TRUE(WriteTestTiff(path, {page}));
    return path;
}

// Sums the cross products of neighbouring corners, which gives twice the signed area without any
// halves. The ring must repeat its first corner at the end, or the closing side is missed. The
// sign tells the direction: the ring (2,2), (2,4), (5,4), (5,2), (2,2) gives 4 - 12 - 10 + 6 =
// -12, a hole of 6 pixels. An empty ring gives 0.
double TwiceArea(const QJsonArray& ring)
{
    double sum = 0;
    for (int i = 0; i + 1 < ring.size(); ++i) {
        const QJsonArray a = ring[i].toArray(), b = ring[i + 1].toArray();
        sum += a[0].toDouble() * b[1].toDouble() - b[0].toDouble() * a[1].toDouble();
    }
    return sum;
}

}  // namespace

TEST(CliObjectFiles, LabelImageAndGeoJsonAgreeWithTheTable)
{
    const TempDir dir;
    const std::string image = ObjectsImage(dir);
    // The second round writes over the label and GeoJSON files of the first, so leftovers from the
    // earlier run would show up in the counts.
    for (const bool excludeEdges : {false, true}) {
        std::vector<std::string> args = {
            "segment",         image,      "--gray",          "180:255",   "--format",           "json", "--measure",
            "bbox_x,solidity", "--labels", dir.File("l.tif"), "--geojson", dir.File("o.geojson")};
        if (excludeEdges) args.push_back("--exclude-edges");
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const QJsonArray table = ParseJson(r.out).array();
        // The two pixels that meet at a corner count as one object, which makes three. Excluding
        // edges drops the square in the bottom right corner.
        ASSERT_EQ(table.size(), excludeEdges ? 2 : 3);

        LabelFile labels;
        ASSERT_TRUE(ReadLabels(dir.File("l.tif"), labels));
        EXPECT_EQ(labels.width, 12u);
        EXPECT_EQ(labels.height, 9u);
        EXPECT_EQ(labels.bits, 16);
        EXPECT_EQ(labels.format, SAMPLEFORMAT_UINT);
        EXPECT_EQ(labels.unit, RESUNIT_CENTIMETER);
        EXPECT_FLOAT_EQ(labels.xResolution, 5000);
        EXPECT_FLOAT_EQ(labels.yResolution, 5000);
        // Each label's pixels: the table's area and centre of index label − 1.
        std::map<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>> pixels;
        // Background pixels are skipped, since a label of 0 fails the condition.
        for (uint32_t y = 0; y < labels.height; ++y)
            for (uint32_t x = 0; x < labels.width; ++x)
                if (const uint32_t l = labels.labels[y * labels.width + x]) pixels[l].push_back({x, y});
        // As many labels as table rows: an object excluded from the table must not leave pixels in
        // the label image either.
        ASSERT_EQ(pixels.size(), size_t(table.size()));
        for (const QJsonValue& row : table) {
            const QJsonObject o = row.toObject();
            const auto& mine = pixels[uint32_t(o["index"].toInt() + 1)];
            // A label that is absent gives an empty list here, and the assertion then stops the
            // test before the division by its size below.
            ASSERT_EQ(int(mine.size()), o["area"].toInt());
            double sx = 0, sy = 0;
            for (const auto& p : mine) {
                sx += p.first;
                sy += p.second;
            }
            // Adding 0.5 and cutting off rounds halves up: the corner square covers x 10 and 11,
            // whose mean of 10.5 becomes 11.
            EXPECT_EQ(int(sx / double(mine.size()) + 0.5), o["centre_x"].toInt());
        }

        const QJsonDocument geo = ParseJson(ReadAllTextOf(dir.File("o.geojson")));
        EXPECT_EQ(geo.object()["type"].toString(), "FeatureCollection");
        const QJsonArray features = geo.object()["features"].toArray();
        ASSERT_EQ(features.size(), table.size());
        for (int k = 0; k < features.size(); ++k) {
            const QJsonObject f = features[k].toObject();
            EXPECT_EQ(f["type"].toString(), "Feature");
            // The properties must equal the whole table row, including the columns asked for with
            // --measure.
            EXPECT_EQ(f["properties"].toObject(), table[k].toObject()) << k;
            EXPECT_EQ(f["geometry"].toObject()["type"].toString(), "Polygon");
            const QJsonArray rings = f["geometry"].toObject()["coordinates"].toArray();
            double twice = 0;
            for (int r = 0; r < rings.size(); ++r) {
                const QJsonArray ring = rings[r].toArray();
                EXPECT_EQ(ring.first(), ring.last());
                // Only the first ring may run in the positive direction. Those after it are holes
                // and run the other way, so their areas are subtracted in the sum.
                EXPECT_EQ(TwiceArea(ring) > 0, r == 0);
                twice += TwiceArea(ring);
            }
            // The outlines follow the pixels' edges, so the polygon's area is exactly the pixel
            // count. For the frame that is 40 - 12 = 28, twice 14.
            EXPECT_EQ(twice, 2 * table[k].toObject()["area"].toInt());
            const int index = table[k].toObject()["index"].toInt();
            // The hole covers x 2 to 4 and y 2 to 3, and its corners lie on the far edges of those
            // pixels, at 5 and 4.
            const QJsonArray frameHole = {QJsonArray{2, 2}, QJsonArray{2, 4}, QJsonArray{5, 4}, QJsonArray{5, 2},
                                          QJsonArray{2, 2}};
            if (table[k].toObject()["area"].toInt() == 14) {  // the frame: its hole is the second ring
                ASSERT_EQ(rings.size(), 2) << index;
                EXPECT_EQ(rings[1].toArray(), frameHole);
            } else {
                // This covers the diagonal pair too: one ring goes round both pixels.
                EXPECT_EQ(rings.size(), 1) << index;
            }
        }
    }
}

TEST(CliObjectFiles, ThirtyTwoBitLabelsBeyond65535Objects)
{
    // 600 × 600 with a pixel at every other column and row: 90,000 objects.
    const TempDir dir;
    TestTiffPage page;
    page.width = 600;
    page.height = 600;
    // Dots sit at even columns and rows, 300 × 300 of them. The gap of one pixel keeps them apart
    // even where corners would otherwise join them.
    page.value = [](uint32_t x, uint32_t y, uint32_t) -> uint32_t { return x % 2 == 0 && y % 2 == 0 ? 255 : 0; };
    ASSERT_TRUE(WriteTestTiff(dir.File("dots.tif"), {page}));
    const CliResult r = RunCli({"segment", dir.File("dots.tif"), "--gray", "180:255", "--area", "0:10",
                                "--summary-only", "--labels", dir.File("l.tif")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    LabelFile labels;
    ASSERT_TRUE(ReadLabels(dir.File("l.tif"), labels));
    // Labels up to 90000 do not fit in 16 bits, whose largest value is 65535.
    EXPECT_EQ(labels.bits, 32);
    EXPECT_EQ(labels.unit, 0);  // no resolution: none written
    // The bottom row's dots come first: (0, 598) is object 0, the top-right dot the last.
    EXPECT_EQ(labels.labels[598 * 600 + 0], 1u);
    // Labels are one more than the index, so the last object, 89999, has label 90000.
    EXPECT_EQ(labels.labels[0 * 600 + 598], 90000u);
    EXPECT_EQ(labels.labels[1 * 600 + 1], 0u);
}

TEST(CliObjectFiles, RefusedAndFailedOutputs)
{
    const TempDir dir;
    const std::string image = ObjectsImage(dir);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    // Requests that contradict themselves or lack a name end with 2. An output whose folder does
    // not exist ends with 1. Naming the input as the label file must be refused, or the image
    // would be overwritten.
    const Case cases[] = {
        {{"segment", image, image, "--labels", dir.File("l.tif")}, 2, "take one image"},
        {{"segment", image, "--labels", image}, 2, "is the input"},
        {{"segment", image, "--geojson", dir.File("x"), "--labels", dir.File("x")}, 2, "two different files"},
        {{"segment", image, "--labels", dir.File("missing/l.tif")}, 1, "cannot write the label image"},
        {{"segment", image, "--geojson", dir.File("missing/o.json")}, 1, "cannot write the GeoJSON file"},
        {{"segment", image, "--labels="}, 2, "needs a file name"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(CliPages, EveryPageAnImageOrTheOneAsked)
{
    const TempDir dir;
    TestTiffPage dot;  // page 2: one pixel at (3, 1)
    dot.width = 6;
    dot.height = 5;
    dot.value = [](uint32_t x, uint32_t y, uint32_t) -> uint32_t { return x == 3 && y == 1 ? 255 : 0; };
    // Copied from dot to keep its size; just the pixel function is replaced.
    TestTiffPage empty = dot;  // page 3: no object
    empty.value = [](uint32_t, uint32_t, uint32_t) -> uint32_t { return 0; };
    const std::string stack = dir.File("stack.tif");
    ASSERT_TRUE(WriteTestTiff(stack, {Squares(255), dot, empty}));

    CliResult r = RunCli({"segment", stack, "--gray", "180:255", "--summary-only"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // A header and one row for each of the three pages.
    ASSERT_EQ(lines.size(), 4u);
    // Searching backwards from position 0 can match only at the start, so this tests how the line
    // begins. The numbers are the object count and their total area: a square of 4 and a pixel of
    // 1 make 2 and 5.
    EXPECT_EQ(lines[1].rfind(stack + "#1,2,5,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind(stack + "#2,1,1,", 0), 0u) << lines[2];
    // A page without objects still gets its row, with zeros.
    EXPECT_EQ(lines[3].rfind(stack + "#3,0,0,", 0), 0u) << lines[3];

    r = RunCli({"segment", stack, "--gray", "180:255", "--format", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QJsonArray images = ParseJson(r.out).object()["images"].toArray();
    ASSERT_EQ(images.size(), 3);
    EXPECT_EQ(images[1].toObject()["file"].toString().toStdString(), stack + "#2");
    EXPECT_EQ(images[1].toObject()["objects"].toArray().size(), 1);

    // --page: that page alone, as a single image.
    r = RunCli({"segment", stack, "--gray", "180:255", "--page", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The table has no file column here. The dot at y = 1 is in row 5 - 1 - 1 = 3, counted from
    // the bottom.
    EXPECT_EQ(r.out, "index,area,perimeter,centre_x,centre_y,centre_row,outline_points\n0,1,4,3,1,3,1\n");

    // A page that is not there fails that image, with the count; a single-page file beside it
    // is one image under its own name.
    const std::string single = dir.File("single.tif");
    ASSERT_TRUE(WriteTestTiff(single, {dot}));
    // The page number applies to both files. The stack has a page 3 and its row is still printed,
    // although the single-page file makes the run end with 1.
    r = RunCli({"segment", stack, single, "--gray", "180:255", "--summary-only", "--page", "3"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("The TIFF file has 1 page; there is no page 3."), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(stack + "#3,0,0,"), std::string::npos) << r.out;
    r = RunCli({"segment", stack, single, "--gray", "180:255", "--summary-only"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The line break in front and the comma behind pin the name down as a whole field, with no
    // page number added.
    EXPECT_NE(r.out.find("\n" + single + ",1,1,"), std::string::npos) << r.out;
    // Pages count from 1, so 0 is a usage error.
    EXPECT_EQ(RunCli({"segment", stack, "--page", "0"}).exitCode, 2);
}

TEST(CliDeepImages, TwelveBitSamplesThresholdInTheirOwnValues)
{
    const TempDir dir;
    ASSERT_TRUE(WriteTestTiff(dir.File("eight.tif"), {Squares(255)}));
    // A 12-bit camera's image: objects at 3000, background at 100 (both near black in 8 bits).
    ASSERT_TRUE(WriteTestTiff(dir.File("twelve.tif"), {Squares(3000, 100, 16)}));
    TestTiffPage rgb = Squares(10000, 0, 16);  // pure red of 10000: gray 3000
    rgb.samples = 3;
    // The old function is copied first, because the next line replaces the member it is stored in.
    const auto red = rgb.value;
    rgb.value = [red](uint32_t x, uint32_t y, uint32_t s) { return s == 0 ? red(x, y, s) : 0; };
    ASSERT_TRUE(WriteTestTiff(dir.File("rgb48.tif"), {rgb}));
    ASSERT_TRUE(WriteTestPng16(dir.File("twelve.png"), 6, 5, 1, false, [](uint32_t x, uint32_t y, uint32_t) {
        return uint16_t(((x == 1 || x == 2) && (y == 1 || y == 2)) || (x == 4 && y == 3) ? 3000 : 100);
    }));

    // The 8-bit image sets the expected table. The deep images have the same shapes, so their
    // output must match it byte for byte.
    const CliResult eight = RunCli({"segment", dir.File("eight.tif"), "--gray", "180:255"});
    ASSERT_EQ(eight.exitCode, 0) << eight.err;
    for (const char* name : {"twelve.tif", "rgb48.tif", "twelve.png"}) {
        // The window takes in the objects at 3000 and leaves out the background, which is 100 or
        // 0.
        const CliResult r = RunCli({"segment", dir.File(name), "--gray", "1200:4095"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, eight.out) << name;
        EXPECT_EQ(r.err, "dimen-cli: gray window 1200:4095 in 16-bit samples for " + dir.File(name) + "\n");
    }
    // The window 180:255 holds none of these samples.
    EXPECT_EQ(Lines(RunCli({"segment", dir.File("twelve.tif"), "--gray", "180:255"}).out).size(), 1u);

    // auto: Otsu's threshold over the full 16-bit histogram; the JSON says the depth.
    const CliResult automatic = RunCli({"segment", dir.File("twelve.tif"), "--gray", "auto", "--format", "json"});
    ASSERT_EQ(automatic.exitCode, 0) << automatic.err;
    // The threshold is the background's own value, so the window starts one above it. It reaches
    // to 65535, because the range follows the 16-bit samples and not the 12 bits in use.
    EXPECT_EQ(automatic.err, "dimen-cli: gray window 101:65535 (Otsu threshold 100) in 16-bit samples for " +
                                 dir.File("twelve.tif") + "\n");
    const QJsonObject image = ParseJson(automatic.out).object()["images"].toArray()[0].toObject();
    EXPECT_EQ(image["depth"].toInt(), 16);
    EXPECT_EQ(image["gray_window"].toObject()["min"].toInt(), 101);
    EXPECT_EQ(image["gray_window"].toObject()["max"].toInt(), 65535);
    EXPECT_EQ(image["objects"].toArray().size(), 2);
    // A single 16-bit image's JSON has the images form, to say its depth.
    const CliResult json = RunCli({"segment", dir.File("twelve.png"), "--gray", "1200:4095", "--format", "json"});
    EXPECT_EQ(ParseJson(json.out).object()["images"].toArray()[0].toObject()["depth"].toInt(), 16);
}

TEST(CliDeepImages, GrayWindowsOutsideTheImagesRangeAreRefused)
{
    const TempDir dir;
    const std::string eight = dir.File("eight.tif"), deep = dir.File("deep.tif");
    ASSERT_TRUE(WriteTestTiff(eight, {Squares(255)}));
    ASSERT_TRUE(WriteTestTiff(deep, {Squares(3000, 100, 16)}));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;  // on standard error
    };
    // A window that no image could have, below 0 or above 65535, ends with 2. One that fits 16
    // bits but not this image ends with 1, as 256:256 does on the 8-bit file while the deep file
    // accepts it. The window 0:4095 overlaps the 8-bit range and is still refused.
    const Case cases[] = {
        {{"segment", eight, "--gray", "-1:255"},
         2,
         "gray values from 0 to 255 (to 65535 for 16-bit images), not '-1:255'"},
        {{"segment", deep, "--gray", "0:65536"}, 2, "not '0:65536'"},
        {{"segment", eight, "--gray", "256:256"},
         1,
         "the gray window 256:256 lies outside " + eight + "'s gray values, 0 to 255 (8 bits)"},
        {{"segment", eight, "--gray", "0:4095"}, 1, "lies outside"},
        {{"segment", deep, "--gray", "256:256"}, 0, "gray window 256:256 in 16-bit samples"},
        {{"tangents", eight, "--gray", "256:256", "--pair", "0,1"}, 1, "lies outside"},
        {{"chain", eight, "--gray", "-1:255", "--point", "1,1"}, 2, "not '-1:255'"},
        {{"segment", eight, "--gray", "0:255"}, 0, ""},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        // The fourth argument is the gray window in all of these cases, so the failure text can
        // name it.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.args[3] << ": " << r.err;
        // An empty message means that standard error must be empty; otherwise the message need
        // only occur in it.
        if (c.message.empty()) EXPECT_EQ(r.err, "");
        else EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}
