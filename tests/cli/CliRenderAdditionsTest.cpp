// SPDX-License-Identifier: MIT
// dimen-cli render --objects and --scale-bar on a file written here.
#include "support/RunProgram.h"

#include "ImageLib.h"
#include "shared/U16Text.h"
#include "shared/DibHeader.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using Bgr = std::array<int, 3>;
// In the order blue, green, red, as the bytes of a 24-bit DIB pixel lie in memory and as At()
// returns them.
const Bgr kRed{0, 0, 255};  // the default dimension colour

// A 300 × 100 black image with one bright 9 × 9 square at (20, 20), as a measurement
// file; `ppm` pixels per metre.
std::string SquareMeasurement(const TempDir& dir, int32_t ppm)
{
    TestBitmap bitmap(300, 100);
    bitmap.SetResolution(ppm, ppm).FillRect(20, 20, 9, 9, 0xFFFFFF);
    // The resolution is part of the name, so files of different resolutions can share one folder.
    const std::string image = dir.File("square-" + std::to_string(ppm) + ".bmp");
    EXPECT_TRUE(bitmap.WriteBmp(image));
    const std::string msf = dir.File("square-" + std::to_string(ppm) + ".msf");
    // The window 200:255 takes in the white square and leaves the black ground out, so the file
    // holds one object.
    EXPECT_EQ(RunCli({"new", image, "-o", msf, "--gray", "200:255"}).exitCode, 0);
    return msf;
}

// A loaded picture that owns its block and frees it at the end of its scope. Keep one owner for
// each block: a copy would hold the same pointer.
struct Picture {
    void* block = nullptr;
    DibHeader header;
    explicit Picture(const std::string& path)
    {
        char16_t error[128] = {};
        // On failure the block stays null and the header is not read, so check the block before
        // calling At().
        block = ImageLib_Load(U16FromUtf8(path).c_str(), error, 128);
        if (block) header = DibHeader::Read(static_cast<const uint8_t*>(block));
    }
    ~Picture() { std::free(block); }
    Bgr At(int32_t x, int32_t y) const  // y from the top
    {
        // Rows are stored bottom first behind a 40-byte header, so y is turned round: with height
        // 100, y = 20 is stored row 79.
        const auto* p =
            static_cast<const uint8_t*>(block) + 40 + (header.height - 1 - y) * DibStride(24, header.width) + 3 * x;
        return {p[0], p[1], p[2]};
    }
    // The longest horizontal run of `colour` in the rows from y0 down.
    int32_t LongestRun(const Bgr& colour, int32_t y0) const
    {
        int32_t best = 0;
        for (int32_t y = y0; y < header.height; ++y)
            for (int32_t x = 0, run = 0; x < header.width; ++x) {
                // Another colour sets the run back to 0, and each row starts a new one, so a run
                // can't go on over a row's end.
                run = At(x, y) == colour ? run + 1 : 0;
                best = std::max(best, run);
            }
        return best;
    }
};

TEST(CliRenderAdditions, ScaleBarIsAsLongAsItsLengthInPixels)
{
    TempDir dir;
    const std::string msf = SquareMeasurement(dir, 500000);  // 2 um a pixel
    struct Case {
        const char* length;
        int32_t pixels;
    };
    // auto: a fifth of 600 um is 120 um, nearest round length 100 um.
    for (const Case& c : {Case{"50um", 25}, Case{"0.2mm", 100}, Case{"auto", 50}, Case{"77px", 77}}) {
        const std::string out = dir.File(std::string("bar-") + c.length + ".bmp");
        // Qt's offscreen platform lets the program draw without a display.
        const CliResult r = RunCli({"render", msf, out, "--scale-bar", c.length}, {"QT_QPA_PLATFORM=offscreen"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Picture picture(out);
        ASSERT_NE(picture.block, nullptr);
        // Starting at row 50 leaves out the square in rows 20 to 28. At 2 um a pixel, 50 um are 25
        // pixels and 0.2 mm are 100; "77px" needs no conversion.
        EXPECT_EQ(picture.LongestRun(kRed, 50), c.pixels) << c.length;
    }
}

TEST(CliRenderAdditions, WithoutOptionsThePictureIsUnchanged)
{
    TempDir dir;
    const std::string msf = SquareMeasurement(dir, 500000);
    ASSERT_EQ(RunCli({"render", msf, dir.File("plain.bmp")}, {"QT_QPA_PLATFORM=offscreen"}).exitCode, 0);
    ASSERT_EQ(RunCli({"render", msf, dir.File("objects.bmp"), "--objects"}, {"QT_QPA_PLATFORM=offscreen"}).exitCode, 0);
    const Picture plain(dir.File("plain.bmp")), objects(dir.File("objects.bmp"));
    ASSERT_TRUE(plain.block && objects.block);
    EXPECT_EQ(plain.LongestRun(kRed, 0), 0) << "no dimension, nothing red";
    // The square's outline points (its border pixels) in the object colour, yellow; the
    // pixels away from it stay.
    const Bgr yellow{0, 255, 255};
    // The square covers 20 to 28 both ways, so this is the middle of its left edge and the next
    // one its top right corner.
    EXPECT_EQ(objects.At(20, 24), yellow);
    EXPECT_EQ(objects.At(28, 20), yellow);
    EXPECT_EQ(objects.At(200, 80), plain.At(200, 80));
}

TEST(CliRenderAdditions, ScaleBarNeedsAResolutionOrPixels)
{
    TempDir dir;
    // Resolution 0 means none is known, so a length in micrometres can't be turned into pixels.
    const std::string msf = SquareMeasurement(dir, 0);
    const CliResult um =
        RunCli({"render", msf, dir.File("o.bmp"), "--scale-bar", "50um"}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(um.exitCode, 1);
    EXPECT_NE(um.err.find("no resolution"), std::string::npos) << um.err;
    const CliResult bad = RunCli({"render", msf, dir.File("o.bmp"), "--scale-bar", "50 parsecs"});
    // A length that can't be parsed is a usage error, 2, while a well-formed one that this file
    // can't satisfy gives 1 above.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--scale-bar"), std::string::npos) << bad.err;
    const CliResult pixels =
        RunCli({"render", msf, dir.File("p.bmp"), "--scale-bar", "auto"}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(pixels.exitCode, 0) << pixels.err;
    EXPECT_EQ(Picture(dir.File("p.bmp")).LongestRun(kRed, 50), 50) << "a fifth of 300 px is 60, nearest round 50";
}

}  // namespace
