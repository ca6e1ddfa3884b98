// SPDX-License-Identifier: MIT
// dimen-cli on the files of microscopes and cameras, written here with libtiff:
// calibrated TIFFs, stacks of pages, 12- and 16-bit samples.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestTiff.h"

#include <gtest/gtest.h>
#include <tiffio.h>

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
    page.value = [on, off](uint32_t x, uint32_t y, uint32_t) {
        return ((x == 1 || x == 2) && (y == 1 || y == 2)) || (x == 4 && y == 3) ? on : off;
    };
    return page;
}

}  // namespace

TEST(CliMicroscopy, ImageJAndOmeScalesGiveTheMicrometreColumns)
{
    const TempDir dir;
    TestTiffPage imagej = Squares(255);
    imagej.description = "ImageJ=1.54f\nunit=micron\n";
    imagej.resolutionUnit = RESUNIT_NONE;
    imagej.xResolution = imagej.yResolution = 0.5;  // 2 um a pixel
    ASSERT_TRUE(WriteTestTiff(dir.File("imagej.tif"), {imagej}));
    TestTiffPage ome = Squares(255);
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
