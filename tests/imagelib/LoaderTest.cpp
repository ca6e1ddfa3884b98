// SPDX-License-Identifier: MIT
// The loader on files written here with libpng and libtiff or by hand: how each kind of source
// becomes a bitmap, and what damaged files give.
#include <gtest/gtest.h>

#include <png.h>
#include <tiffio.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csetjmp>
#include <cstring>
#include <future>

#include "ImageLibTestSupport.h"
#include "ImageLoader.h"

using namespace imagelib_test;

namespace {

// Writes rows of `rowBytes` bytes each (PNG byte layout) with plain libpng calls.
bool WritePng(const char* path, uint32_t width, uint32_t height, int depth, int colourType, const uint8_t* rows,
              size_t rowBytes, const png_color* palette, int paletteSize, int interlace)
{
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    // With no error handlers passed, libpng uses its default one, which jumps back to the setjmp
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call lands here with a nonzero value. The file and both structs
    // were set before this point and are not reassigned afterwards, so they can still be released.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, depth, colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes the chunks that precede the
    // image data.
    if (palette) png_set_PLTE(png, info, palette, paletteSize);
    png_write_info(png, info);
    // Gives 7 passes for Adam7 and 1 otherwise. Every pass is handed all the full rows, and libpng
    // picks out the pixels that belong to it.
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < height; ++y) png_write_row(png, rows + rowBytes * y);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a failed close counts as a failed write.
    return std::fclose(file) == 0;
}

}  // namespace

TEST(Loader, SixteenBitGrayPngIsScaledToEightBits)
{
    // Samples k × 257 scale to k exactly; the others round to the nearest of v × 255 / 65535.
    const uint16_t samples[] = {0, 257, 128, 129, 32896, 65535, 65279, 385};
    const uint8_t expected[] = {0, 1, 0, 1, 128, 255, 254, 1};  // 385/257 = 1.498; 129/257 = 0.502
    std::vector<uint8_t> row;
    for (uint16_t s : samples) {
        // PNG stores 16-bit samples with the high byte first, and WritePng asks libpng for no
        // swapping.
        row.push_back(uint8_t(s >> 8));
        row.push_back(uint8_t(s));
    }
    ScratchDir dir;
    std::string path = dir.Path("g16.png");
    ASSERT_TRUE(WritePng(path.c_str(), 8, 1, 16, PNG_COLOR_TYPE_GRAY, row.data(), row.size(), nullptr, 0, 0));
    Block b = Load(path);
    ASSERT_TRUE(b);
    BlockInfo info = Info(b.get());
    EXPECT_EQ(info.bitCount, 8u);
    // The table is a full gray ramp in which entry v is the gray v, so the loop can expect the
    // same number as index and as colour.
    EXPECT_EQ(info.colours, 256u);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(PixelIndex(b.get(), x, 0), expected[x]) << x;
        EXPECT_EQ(PixelColour(b.get(), x, 0), (Colour{expected[x], expected[x], expected[x]})) << x;
    }
}

TEST(Loader, PngKindsBecomeTheirBitmaps)
{
    ScratchDir dir;
    // Bilevel gray: 1-bit with black and white.
    const uint8_t bilevel[] = {0xA5, 0x80, 0x0F, 0x00};  // 9 pixels a row, 2 rows
    ASSERT_TRUE(WritePng(dir.Path("b.png").c_str(), 9, 2, 1, PNG_COLOR_TYPE_GRAY, bilevel, 2, nullptr, 0, 0));
    Block b = Load(dir.Path("b.png"));
    ASSERT_TRUE(b);
    EXPECT_EQ(Info(b.get()).bitCount, 1u);
    // 0xA5 is 1010 0101 and gives the first eight pixels; the ninth is the top bit of 0x80.
    const int firstRow[9] = {1, 0, 1, 0, 0, 1, 0, 1, 1};
    for (int x = 0; x < 9; ++x) EXPECT_EQ(PixelColour(b.get(), x, 0).g, firstRow[x] ? 255 : 0) << x;
    // The second row starts with 0x0F, so the change from black to white falls between pixels 3
    // and 4.
    EXPECT_EQ(PixelColour(b.get(), 4, 1).g, 255);
    EXPECT_EQ(PixelColour(b.get(), 3, 1).g, 0);

    // A 2-bit palette: 8-bit indices with the palette, padded to the 4 entries of its depth.
    const png_color palette[3] = {{255, 0, 0}, {0, 128, 0}, {1, 2, 3}};
    const uint8_t twoBit[] = {0x1B};  // indices 0 1 2 3
    ASSERT_TRUE(WritePng(dir.Path("p.png").c_str(), 4, 1, 2, PNG_COLOR_TYPE_PALETTE, twoBit, 1, palette, 3, 0));
    Block p = Load(dir.Path("p.png"));
    ASSERT_TRUE(p);
    EXPECT_EQ(Info(p.get()).bitCount, 8u);
    // Three entries were written, but 2 bits can address four.
    EXPECT_EQ(Info(p.get()).colours, 4u);
    EXPECT_EQ(PixelColour(p.get(), 0, 0), (Colour{255, 0, 0}));
    EXPECT_EQ(PixelColour(p.get(), 2, 0), (Colour{1, 2, 3}));
    // Index 3 has no entry in the file's palette and shows the black of the added one.
    EXPECT_EQ(PixelColour(p.get(), 3, 0), (Colour{0, 0, 0}));

    // Gray 4-bit: scaled by 17.
    const uint8_t gray4[] = {0x0F, 0x8A};
    ASSERT_TRUE(WritePng(dir.Path("g4.png").c_str(), 4, 1, 4, PNG_COLOR_TYPE_GRAY, gray4, 2, nullptr, 0, 0));
    Block g = Load(dir.Path("g4.png"));
    ASSERT_TRUE(g);
    // The bytes 0x0F and 0x8A hold the samples 0, 15, 8 and 10; times 17 they are 0, 255, 136 and
    // 170.
    const uint8_t gray4Expected[4] = {0, 255, 136, 170};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelColour(g.get(), x, 0).r, gray4Expected[x]) << x;
}

TEST(Loader, AlphaIsDroppedAndInterlacedRowsAssembled)
{
    // RGBA, interlaced: the colour stays as stored, whatever its alpha.
    const uint32_t w = 11, h = 9;
    std::vector<uint8_t> rgba;
    // The largest values are 200, 200 and 80, so nothing wraps. Alpha is 0 along the top row and
    // the left column, where blending or premultiplying would visibly change the colour.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) rgba.insert(rgba.end(), {uint8_t(x * 20), uint8_t(y * 25), 7, uint8_t(x * y)});
    ScratchDir dir;
    // With 11 x 9 pixels neither side is a multiple of Adam7's 8 x 8 pattern, so the passes also
    // have to cope with incomplete cells at the right and bottom edges.
    ASSERT_TRUE(WritePng(dir.Path("a.png").c_str(), w, h, 8, PNG_COLOR_TYPE_RGBA, rgba.data(), 4 * w, nullptr, 0,
                         PNG_INTERLACE_ADAM7));
    Block b = Load(dir.Path("a.png"));
    ASSERT_TRUE(b);
    EXPECT_EQ(Info(b.get()).bitCount, 24u);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            ASSERT_EQ(PixelColour(b.get(), int(x), int(y)), (Colour{uint8_t(x * 20), uint8_t(y * 25), 7}))
                << x << "," << y;

    // Gray with alpha: gray.
    const uint8_t ga[] = {10, 0, 200, 255};
    ASSERT_TRUE(WritePng(dir.Path("ga.png").c_str(), 2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, ga, 4, nullptr, 0, 0));
    Block g = Load(dir.Path("ga.png"));
    ASSERT_TRUE(g);
    EXPECT_EQ(Info(g.get()).bitCount, 8u);
    // This pixel has alpha 0, yet its gray value must survive.
    EXPECT_EQ(PixelColour(g.get(), 0, 0).r, 10);
    EXPECT_EQ(PixelColour(g.get(), 1, 0).r, 200);
}

TEST(Loader, TiffKindsBecomeTheirBitmaps)
{
    ScratchDir dir;
    // 1-bit, white is zero; resolution per inch.
    {
        // The inner block ends with TIFFClose, which writes out the directory; the file is
        // complete for Load only after that.
        TIFF* t = TIFFOpen(dir.Path("w.tif").c_str(), "w");
        ASSERT_NE(t, nullptr);
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 3u);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, 1u);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // The two resolutions differ, so exchanged axes would show. The vertical one becomes 127 /
        // 0.0254 = 5000 pixels per metre.
        TIFFSetField(t, TIFFTAG_XRESOLUTION, 254.0);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, 127.0);
        uint8_t row[1] = {0x40};  // white, black, white
        TIFFWriteScanline(t, row, 0, 0);
        TIFFClose(t);
    }
    Block w = Load(dir.Path("w.tif"));
    ASSERT_TRUE(w);
    EXPECT_EQ(Info(w.get()).bitCount, 1u);
    EXPECT_EQ(PixelColour(w.get(), 0, 0).r, 255);
    EXPECT_EQ(PixelColour(w.get(), 1, 0).r, 0);
    EXPECT_EQ(Info(w.get()).xPelsPerMeter, 10000);  // 254 per inch = 100 per mm
    EXPECT_EQ(Info(w.get()).yPelsPerMeter, 5000);

    // 16-bit RGB in tiles: through the general path, scaled to 8 bits.
    {
        TIFF* t = TIFFOpen(dir.Path("t.tif").c_str(), "w");
        ASSERT_NE(t, nullptr);
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 20u);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, 18u);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 16u);
        // Holds one full tile of 16 x 16 pixels with three samples each. Tiles at the right and
        // bottom edges are written at full size too, although the image ends inside them.
        std::vector<uint16_t> tile(16 * 16 * 3);
        // 20 x 18 pixels need two tiles each way, at offsets 0 and 16.
        for (uint32_t ty = 0; ty < 18; ty += 16) {
            for (uint32_t tx = 0; tx < 20; tx += 16) {
                for (uint32_t y = 0; y < 16; ++y)
                    for (uint32_t x = 0; x < 16; ++x) {
                        uint16_t* p = &tile[(y * 16 + x) * 3];
                        // A step of 257 x 10 per column scales to exactly 10 in 8 bits. The last
                        // image column, 19, gives 48830 and fits 16 bits; the columns whose
                        // product wraps lie past the image's edge.
                        p[0] = uint16_t((tx + x) * 257 * 10);
                        p[1] = uint16_t((ty + y) * 257 * 12);
                        p[2] = 65535;
                    }
                TIFFWriteTile(t, tile.data(), tx, ty, 0, 0);
            }
        }
        TIFFClose(t);
    }
    Block t = Load(dir.Path("t.tif"));
    ASSERT_TRUE(t);
    EXPECT_EQ(Info(t.get()).bitCount, 24u);
    // The last pixel of the image lies in the fourth tile: 19 x 10 = 190 and 17 x 12 = 204. The
    // next check reads from the first tile, so a misplaced tile shows.
    EXPECT_EQ(PixelColour(t.get(), 19, 17), (Colour{190, 204, 255}));
    EXPECT_EQ(PixelColour(t.get(), 3, 2), (Colour{30, 24, 255}));
}

TEST(Loader, BmpVariants)
{
    // 8-bit top-down (negative height), then 16-bit 5-6-5 bit fields.
    auto header = [](int32_t w, int32_t h, uint16_t bits, uint32_t compression, uint32_t offset) {
        // Everything up to the pixel data starts as zero, so fields not set below, such as the
        // colour count, stay 0. The offset must be at least 54 to hold both headers.
        std::vector<uint8_t> f(offset, 0);
        f[0] = 'B';
        f[1] = 'M';
        // Numbers are copied in the machine's byte order, which matches the file format on
        // little-endian machines.
        std::memcpy(&f[10], &offset, 4);
        uint32_t size = 40;
        std::memcpy(&f[14], &size, 4);
        std::memcpy(&f[18], &w, 4);
        std::memcpy(&f[22], &h, 4);
        f[26] = 1;
        std::memcpy(&f[28], &bits, 2);
        std::memcpy(&f[30], &compression, 4);
        int32_t ppm = 5000;
        std::memcpy(&f[38], &ppm, 4);
        std::memcpy(&f[42], &ppm, 4);
        return f;
    };
    ScratchDir dir;
    // The 1024 bytes are a full table of 256 four-byte entries, as a colour count of 0 calls for.
    std::vector<uint8_t> topDown = header(2, -2, 8, 0, 14 + 40 + 1024);
    // Entry i becomes the gray i, so the pixel checks below can compare colours directly with the
    // stored indices.
    for (int i = 0; i < 256; ++i) std::memset(&topDown[54 + 4 * i], i, 3);
    topDown.insert(topDown.end(), {10, 20, 0, 0, 30, 40, 0, 0});  // first stored row is the top
    WriteFile(dir.Path("td.bmp"), topDown);
    Block a = Load(dir.Path("td.bmp"));
    ASSERT_TRUE(a);
    // The block comes back with a positive height, its rows turned to bottom-up order. PixelColour
    // relies on that.
    EXPECT_EQ(Info(a.get()).height, 2);
    EXPECT_EQ(PixelColour(a.get(), 1, 0).r, 20);
    EXPECT_EQ(PixelColour(a.get(), 0, 1).r, 30);
    EXPECT_EQ(Info(a.get()).xPelsPerMeter, 5000);

    // The extra 12 bytes are the three channel masks, which stand between the header and the
    // pixels.
    std::vector<uint8_t> bits565 = header(1, 1, 16, 3, 14 + 40 + 12);
    const uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(&bits565[54], masks, 12);
    // Low byte first, the pixel is 0xF81F: red 31, green 0, blue 31, where 31 must widen to a full
    // 255. Two padding bytes complete the row.
    bits565.insert(bits565.end(), {0x1F, 0xF8, 0, 0});  // red full, green none, blue full
    WriteFile(dir.Path("565.bmp"), bits565);
    Block b = Load(dir.Path("565.bmp"));
    ASSERT_TRUE(b);
    EXPECT_EQ(PixelColour(b.get(), 0, 0), (Colour{255, 0, 255}));
}

// Supplies the suffix of each parameterised test name. GoogleTest requires these to be unique and
// made of letters, digits and underscores.
std::string FormatName(uint32_t format)
{
    switch (format) {
    case kImageLibPng: return "Png";
    case kImageLibTiff: return "Tiff";
    case kImageLibBmp: return "Bmp";
    case kImageLibJpeg: return "Jpeg";
    default: return "Format" + std::to_string(format);
    }
}

class DamagedFiles : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DamagedFiles, GiveNullAndOneLineOfReason)
{
    const uint32_t format = GetParam();
    // Indexed by the format number, so this relies on the values 0 to 3 standing for PNG, TIFF,
    // BMP and JPEG in that order.
    const char* names[] = {"d.png", "d.tif", "d.bmp", "d.jpg"};
    ScratchDir dir;
    std::string path = dir.Path(names[format]);
    auto source = MakeColourDib(40, 30, [](int x, int y) {
        return Colour{uint8_t(x * 6), uint8_t(y * 8), uint8_t(x ^ y)};
    });
    ASSERT_TRUE(SaveAs(path, source, format));
    const std::vector<uint8_t> whole = ReadFile(path);
    std::vector<std::vector<uint8_t>> damaged;
    // The two fixed lengths cut near the very start, the two fractions further into the file. The
    // whole file must have at least 20 bytes, or the range would run past its end.
    for (size_t keep : {size_t(4), size_t(20), whole.size() / 3, whole.size() / 2})
        damaged.emplace_back(whole.begin(), whole.begin() + keep);
    std::vector<uint8_t> garbage(whole.begin(), whole.begin() + 8);  // the signature, then noise
    // Computed from the index alone, so the noise is the same on every run and a failure can be
    // repeated.
    for (size_t i = 0; i < 3000; ++i) garbage.push_back(uint8_t(i * 2654435761u >> 13));
    damaged.push_back(garbage);
    for (const auto& bytes : damaged) {
        // Each damaged version replaces the previous one under the same name, so only the content
        // varies.
        WriteFile(path, bytes);
        std::string error;
        Block b = Load(path, &error);
        EXPECT_FALSE(b) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty()) << bytes.size() << " bytes";
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DamagedFiles,
                         ::testing::Values(kImageLibPng, kImageLibTiff, kImageLibBmp, kImageLibJpeg),
                         [](const ::testing::TestParamInfo<uint32_t>& info) { return FormatName(info.param); });

TEST(Loader, RefusesAPipeOrDeviceWithoutBlocking)
{
    ScratchDir dir;
    const std::string fifo = dir.Path("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, and /dev/zero never reaches an end;
    // a loader that simply opened and read would hang on either.
    for (const std::string& path : {fifo, std::string("/dev/null"), std::string("/dev/zero")}) {
        // Runs on a thread of its own so that this one can time it. The path is captured by value,
        // and a successful load returns a text that cannot match the expected refusal.
        auto load = std::async(std::launch::async, [path] {
            std::string error;
            return Load(path, &error) ? std::string("loaded") : error;
        });
        if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << path << " blocks the load";
            // A writer lets a blocked open of the pipe return, so the test can end.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            // Without a reader at the pipe the non-blocking open fails instead of waiting, hence
            // the check. Closing at once gives a released reader the end of the file.
            if (writer >= 0) ::close(writer);
        }
        // get() waits for the loading thread to finish, so a blocked load has to be released
        // before this line.
        EXPECT_EQ(load.get(), "The path is not a regular file.") << path;
    }
}

TEST(Loader, RefusesWhatItCannotOpen)
{
    ScratchDir dir;
    WriteFile(dir.Path("empty.png"), {});
    // The content is the start of a GIF under a .png name, so the extension alone must not get it
    // accepted.
    WriteFile(dir.Path("text.png"), {'G', 'I', 'F', '8', '9', 'a'});
    // The empty name gives the scratch folder itself, a path that exists but is no file.
    for (std::string path : {dir.Path("missing.png"), dir.Path("empty.png"), dir.Path("text.png"), dir.Path("")}) {
        std::string error;
        EXPECT_FALSE(Load(path, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // Eight units leave room for 7 characters and the terminator, so a longer reason ends exactly
    // at small[7].
    char16_t small[8];
    EXPECT_EQ(ImageLib_Load(U16(dir.Path("missing.png")).c_str(), small, 8), nullptr);
    EXPECT_EQ(small[7], 0);  // cut to the buffer, terminated
    EXPECT_EQ(ImageLib_Load(nullptr, nullptr, 0), nullptr);
}

TEST(Loader, PixelLimitRefusesAndSaysSo)
{
    // 60 × 50 = 3000 pixels: one pixel over the limit is refused and marked as the limit's doing,
    // the exact count loads; both in every format.
    ScratchDir dir;
    for (uint32_t format : {kImageLibPng, kImageLibTiff, kImageLibBmp, kImageLibJpeg}) {
        // The name has no extension: the format is passed to SaveAs explicitly, and loading from
        // memory sees just the bytes.
        std::string path = dir.Path("big" + std::to_string(format));
        ASSERT_TRUE(SaveAs(path, MakeColourDib(60, 50, [](int, int) { return Colour{1, 2, 3}; }), format));
        std::vector<uint8_t> bytes = ReadFile(path);
        imagelib::LoadError error;
        EXPECT_EQ(imagelib::LoadImageFromMemory(bytes.data(), bytes.size(), imagelib::LoadLimits{2999}, error), nullptr)
            << format;
        EXPECT_TRUE(error.overLimit) << format;
        // Both figures are whole megapixels, and 3000 / 1000000 gives 0, as does 2999; only the
        // size in brackets is telling here.
        EXPECT_EQ(error.text, "The image has 0 megapixels (60 x 50), more than the limit of 0 megapixels.");
        void* block = imagelib::LoadImageFromMemory(bytes.data(), bytes.size(), imagelib::LoadLimits{3000}, error);
        EXPECT_NE(block, nullptr) << format << ": " << error.text;
        // This call returns a raw pointer that the caller must free. A null after a failed load is
        // harmless to std::free, so the check above need not stop the test.
        std::free(block);
    }
}

TEST(Loader, LimitThroughTheLibraryCall)
{
    ScratchDir dir;
    const std::string path = dir.Path("l.png");
    ASSERT_TRUE(SaveAs(path, MakeColourDib(40, 25, [](int, int) { return Colour{9, 9, 9}; }), kImageLibPng));
    char16_t error[200] = {};
    int result = -1;
    EXPECT_EQ(ImageLib_LoadWithLimit(U16(path).c_str(), 999, &result, error, 200), nullptr);
    EXPECT_EQ(result, kImageLibLoadOverLimit);
    // The image has 40 x 25 = 1000 pixels. A limit equal to the count is still accepted, while 999
    // was refused above.
    Block loaded(static_cast<uint8_t*>(ImageLib_LoadWithLimit(U16(path).c_str(), 1000, &result, error, 200)));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(result, kImageLibLoadOk);
    // A missing file is reported as a plain failure, distinct from the over-limit result.
    EXPECT_EQ(ImageLib_LoadWithLimit(U16(dir.Path("none.png")).c_str(), 0, &result, error, 200), nullptr);
    EXPECT_EQ(result, kImageLibLoadFailed);
}
