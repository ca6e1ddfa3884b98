// SPDX-License-Identifier: MIT
// The scale of microscopy TIFFs: ImageJ's unit line and OME-XML's physical sizes, read
// before the resolution tags, from files written here with libtiff.
#include "ImageLibTestSupport.h"
#include "TiffCalibration.h"
#include "support/TestTiff.h"

#include <gtest/gtest.h>
#include <tiffio.h>

using namespace imagelib_test;

namespace {

std::string ImageJ(const std::string& unit) { return "ImageJ=1.54f\nimages=1\nunit=" + unit + "\nloop=false\n"; }

// The attributes are pasted unchanged into the Pixels tag, so each case chooses its own quotes,
// units and character references. SizeX and SizeY match the 4 × 3 page that the test writes.
std::string Ome(const std::string& pixelsAttributes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<OME xmlns=\"http://www.openmicroscopy.org/Schemas/OME/2016-06\">"
           "<Image ID=\"Image:0\"><Pixels ID=\"Pixels:0\" DimensionOrder=\"XYCZT\" Type=\"uint8\" SizeX=\"4\" "
           "SizeY=\"3\" SizeC=\"1\" SizeZ=\"1\" SizeT=\"1\" " +
           pixelsAttributes + "><TiffData/></Pixels></Image></OME>";
}

// The resolutions are the values of the TIFF tags. With an ImageJ description they count pixels
// per unit named there: 0.01 per nm is 0.01 * 1000000000 = 10000000 per metre. Otherwise they
// count per resolutionUnit: 254 per inch is 254 / 0.0254 = 10000. OME gives the size of a pixel
// instead, so the scale is its inverse: 250 nm makes 4000000. An expected 0 stands for no scale.
struct CalibrationCase {
    const char* name;
    std::string description;
    uint16_t resolutionUnit;
    double xResolution, yResolution;
    int32_t xPelsPerMeter, yPelsPerMeter;
};
// Makes a failing case show its name rather than a dump of the struct's bytes.
void PrintTo(const CalibrationCase& c, std::ostream* os) { *os << c.name; }

class TiffCalibration : public ::testing::TestWithParam<CalibrationCase> {};

}  // namespace

// Goes the whole way from a file on disk to the loaded bitmap's header, so it covers the choice
// between description and tags as well as the parsing of the text.
TEST_P(TiffCalibration, GivesTheImagesPixelsPerMetre)
{
    const CalibrationCase& c = GetParam();
    ScratchDir dir;
    TestTiffPage page;
    page.width = 4;
    page.height = 3;
    page.description = c.description;
    page.resolutionUnit = c.resolutionUnit;
    page.xResolution = c.xResolution;
    page.yResolution = c.yResolution;
    ASSERT_TRUE(WriteTestTiff(dir.Path("c.tif"), {page}));
    std::string error;
    Block block = Load(dir.Path("c.tif"), &error);
    // Has to come before the header is read below, as a failed load leaves no block to read.
    ASSERT_TRUE(block) << error;
    // Each axis is checked by itself; cases with unequal scales, such as 2 and 4 pixels per um,
    // would show the two swapped.
    EXPECT_EQ(Info(block.get()).xPelsPerMeter, c.xPelsPerMeter);
    EXPECT_EQ(Info(block.get()).yPelsPerMeter, c.yPelsPerMeter);
}

// 2 pixels per micrometre is 2,000,000 per metre.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, TiffCalibration,
    ::testing::Values(
        CalibrationCase{"ImageJMicron", ImageJ("micron"), RESUNIT_NONE, 2, 2, 2000000, 2000000},
        CalibrationCase{"ImageJUm", ImageJ("um"), RESUNIT_NONE, 2, 4, 2000000, 4000000},
        CalibrationCase{"ImageJMicroSignUtf8", ImageJ("\xC2\xB5m"), RESUNIT_NONE, 1.5, 1.5, 1500000, 1500000},
        CalibrationCase{"ImageJMicroSignEscaped", ImageJ("\\u00B5m"), RESUNIT_NONE, 2, 2, 2000000, 2000000},
        CalibrationCase{"ImageJNanometres", ImageJ("nm"), RESUNIT_NONE, 0.01, 0.01, 10000000, 10000000},
        CalibrationCase{"ImageJMillimetres", ImageJ("mm"), RESUNIT_NONE, 100, 100, 100000, 100000},
        CalibrationCase{"ImageJCentimetres", ImageJ("cm"), RESUNIT_CENTIMETER, 50, 50, 5000, 5000},
        CalibrationCase{"ImageJInches", ImageJ("inch"), RESUNIT_INCH, 254, 254, 10000, 10000},
        CalibrationCase{"ImageJSeparateYUnit", "ImageJ=1.54f\nunit=um\nyunit=mm\n", RESUNIT_NONE, 2, 100, 2000000,
                        100000},
        // ImageJ's "pixel" is no scale: the tags' unit none gives none either.
        CalibrationCase{"ImageJPixels", ImageJ("pixel"), RESUNIT_NONE, 1, 1, 0, 0},
        CalibrationCase{"ImageJWithoutResolution", ImageJ("um"), 0, 0, 0, 0, 0},
        // Not an ImageJ description: the unit line means nothing, the tags hold.
        CalibrationCase{"OtherDescription", "made by a camera\nunit=um\n", RESUNIT_CENTIMETER, 100, 100, 10000, 10000},
        CalibrationCase{"OmeMicrometresByDefault", Ome("PhysicalSizeX=\"0.5\" PhysicalSizeY=\"0.25\""), 0, 0, 0,
                        2000000, 4000000},
        CalibrationCase{"OmeUnits",
                        Ome("PhysicalSizeX=\"250\" PhysicalSizeXUnit=\"nm\" PhysicalSizeY=\"0.001\" "
                            "PhysicalSizeYUnit=\"mm\""),
                        0, 0, 0, 4000000, 1000000},
        CalibrationCase{"OmeMicroSignReference", Ome("PhysicalSizeX='2' PhysicalSizeXUnit='&#181;m' PhysicalSizeY='2'"),
                        0, 0, 0, 500000, 500000},
        // OME before the tags, which say 300 per inch here.
        CalibrationCase{"OmeBeforeTags", Ome("PhysicalSizeX=\"1\" PhysicalSizeY=\"1\""), RESUNIT_INCH, 300, 300,
                        1000000, 1000000},
        // Half a scale, an unknown unit or a size of 0 is none: the tags hold.
        CalibrationCase{"OmeWithoutY", Ome("PhysicalSizeX=\"1\""), RESUNIT_INCH, 254, 254, 10000, 10000},
        CalibrationCase{"OmeUnknownUnit", Ome("PhysicalSizeX=\"1\" PhysicalSizeY=\"1\" PhysicalSizeYUnit=\"parsec\""),
                        RESUNIT_INCH, 254, 254, 10000, 10000},
        CalibrationCase{"OmeZeroSize", Ome("PhysicalSizeX=\"0\" PhysicalSizeY=\"1\""), 0, 0, 0, 0, 0},
        CalibrationCase{"TagsAsBefore", "", RESUNIT_CENTIMETER, 20, 40, 2000, 4000}),
    [](const ::testing::TestParamInfo<CalibrationCase>& info) { return std::string(info.param.name); });

// Calls the OME parser directly on text, without a TIFF around it, to try spellings of the XML
// that the cases above do not have.
TEST(TiffCalibrationText, OmeWithANamespacePrefixAndOtherElementsFirst)
{
    // PixelsData comes first and begins like Pixels, so the element's name must match as a whole.
    // Y stands before X and there are spaces around one equals sign, so neither order nor spacing
    // may matter.
    const std::string xml = "<?xml version=\"1.0\"?><ome:OME xmlns:ome=\"x\"><ome:PixelsData/>"
                            "<ome:Image><ome:Pixels PhysicalSizeY=\"4\" PhysicalSizeX = \"2\" "
                            "PhysicalSizeXUnit=\"\xC2\xB5m\"/></ome:Image></ome:OME>";
    const auto scale = imagelib::OmeScale(xml);
    // The result is empty when there is no usable scale, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(scale);
    // 2 µm a pixel is 1000000 / 2 = 500000 pixels per metre.
    EXPECT_EQ(scale->x, 500000);
    // Y names no unit and so counts in micrometres: 1000000 / 4 = 250000.
    EXPECT_EQ(scale->y, 250000);
    // The attribute's name must stand alone: "XPhysicalSizeX" is another one.
    EXPECT_FALSE(imagelib::OmeScale("<OME><Pixels XPhysicalSizeX=\"2\" PhysicalSizeY=\"2\"/></OME>"));
    // Both attributes are complete here and only the end of the tag is lacking, which is enough to
    // give no scale.
    EXPECT_FALSE(imagelib::OmeScale("<OME><Pixels PhysicalSizeX=\"2\" PhysicalSizeY=\"2\""));  // cut off
    EXPECT_FALSE(imagelib::OmeScale("<Pixels PhysicalSizeX=\"2\" PhysicalSizeY=\"2\"/>"));     // not OME
}
