// SPDX-License-Identifier: MIT
#include "support/QtApplication.h"
#include "support/TestBitmap.h"

#include "dimension/CentreDistance.h"
#include "files/Render.h"
#include "segmentation/SegmentDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "ExportFixture.h"

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

// A 24-bit bitmap whose every byte of pixel data differs from its neighbours.
ImageBlock MakeColourImage(int32_t width, int32_t height, int32_t xRes, int32_t yRes)
{
    TestBitmap bitmap(width, height);
    bitmap.SetResolution(xRes, yRes);
    DibHeader h = DibHeader::Read(bitmap.Data());
    h.clrImportant = 9;  // not copied
    h.Write(bitmap.Data());
    for (int32_t row = 0; row < height; ++row) {  // stored rows, bottom first
        uint8_t* bytes = bitmap.Row(height - 1 - row);
        for (int32_t i = 0; i < 3 * width; ++i) bytes[i] = static_cast<uint8_t>(17 * row + 5 * i + 1);
    }
    return bitmap.Release();
}

struct BlockGuard {
    ImageBlock block;
    ~BlockGuard() { ReleaseImageBlock(block); }
};

TEST(Render, HeaderHoldsTheImagesSizeAndResolutionAnd24BitsWithoutTable)
{
    BlockGuard source{MakeColourImage(5, 3, 3780, 2000)};
    BlockGuard out{RenderMeasurement(source.block, ViewSettings{}, DimensionModel{}, 3)};
    ASSERT_TRUE(out.block);
    ASSERT_EQ(out.block.length, 40u + 16u * 3u);  // a row of 5 pixels takes 15 bytes, padded to 16
    const DibHeader h = DibHeader::Read(out.block.data);
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, 5);
    EXPECT_EQ(h.height, 3);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitCount, 24);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.sizeImage, 0u);
    EXPECT_EQ(h.xPelsPerMeter, 3780);
    EXPECT_EQ(h.yPelsPerMeter, 2000);
    EXPECT_EQ(h.clrUsed, 0u);
    EXPECT_EQ(h.clrImportant, 0u);
}

TEST(Render, WithoutDimensionsReproducesTheImagesRowsBottomUpInBlueGreenRed)
{
    BlockGuard source{MakeColourImage(5, 3, 0, 0)};
    BlockGuard out{RenderMeasurement(source.block, ViewSettings{}, DimensionModel{}, 3)};
    ASSERT_TRUE(out.block);
    ASSERT_EQ(out.block.length, source.block.length);
    // Same layout, so the pixel bytes must match one for one, row padding zero in both.
    EXPECT_EQ(std::memcmp(out.block.data + 40, source.block.data + 40, out.block.length - 40), 0);
}

TEST(Render, DrawsTheDimensionsOverThePictureAtOneToOne)
{
    const int32_t width = 32, height = 30;
    BlockGuard source{MakeGrayImage(width, height, {{5, 5, 5, 255}, {5, 20, 5, 255}, {20, 20, 5, 200}})};
    DimensionModel model;
    // A vertical segment, so that its label (above its midpoint) lies clear of the checked pixels.
    model.chains.push_back({ChainElement{7, 7, 7, 7}, ChainElement{7, 22, 7, 22}});
    ViewSettings settings;
    settings.dimensionColour = 0x00FF8000;  // blue 0xFF, green 0x80, red 0
    BlockGuard out{RenderMeasurement(source.block, settings, model, height)};
    ASSERT_TRUE(out.block);
    const int64_t stride = DibStride(24, width);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t* p = out.block.data + 40 + (height - 1 - y) * stride + 3 * x;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(7, 17), (std::array<int, 3>{0xFF, 0x80, 0x00})) << "the segment between the centres";
    EXPECT_EQ(pixel(7, 19), (std::array<int, 3>{0xFF, 0x80, 0x00}));
    EXPECT_EQ(pixel(25, 25), (std::array<int, 3>{0, 0, 0})) << "black background untouched";
    EXPECT_EQ(pixel(22, 22), (std::array<int, 3>{200, 200, 200})) << "image pixel away from the drawing";
}

TEST(Render, LabelsCarryTheirHaloUnlessItIsTurnedOff)
{
    const int32_t width = 120, height = 40;
    BlockGuard source{MakeGrayImage(width, height, {{0, 0, 40, 255}, {40, 0, 40, 255}, {80, 0, 40, 255}})};  // white
    DimensionModel model;
    model.chains.push_back({ChainElement{10, 30, 10, 30}, ChainElement{110, 30, 110, 30}});
    ViewSettings settings;  // green labels, so the halo is black
    settings.labelFont.height = -12;
    settings.labelFont.SetFaceName(u"DejaVu Sans");
    auto blackPixels = [&](int32_t halo) {
        settings.labelHalo = halo;
        BlockGuard out{RenderMeasurement(source.block, settings, model, height)};
        int black = 0;
        for (size_t i = 40; out.block && i + 2 < out.block.length; i += 3)
            black += out.block.data[i] == 0 && out.block.data[i + 1] == 0 && out.block.data[i + 2] == 0;
        return black;
    };
    EXPECT_EQ(blackPixels(0), 0);
    EXPECT_GT(blackPixels(1), 30);
}

// As in the window, an object with a dimension drawn at its centre shows no number there.
TEST(Render, ObjectNumbersGiveWayToTheDimensionsAtTheirCentres)
{
    const int32_t width = 160, height = 60;
    const std::vector<Square> squares = {{10, 10, 40, 255}, {60, 10, 40, 255}, {110, 10, 40, 255}};
    MeasurementDocument document{UniqueImageBlock(MakeGrayImage(width, height, squares))};
    ASSERT_TRUE(SegmentDocument(document));
    ASSERT_EQ(document.objectSet.objects.size(), 3u);
    DimensionModel model;  // a chain between the first two squares' centres
    model.chains.emplace_back();
    ASSERT_TRUE(AppendChainElement(document.objectSet, model, height, 30, 30));
    ASSERT_TRUE(AppendChainElement(document.objectSet, model, height, 80, 30));

    ViewSettings settings;  // yellow objects, red dimensions, green labels
    settings.labelFont.height = -12;
    settings.labelFont.SetFaceName(u"DejaVu Sans");
    RenderAdditions additions;
    additions.objects = &document.objectSet;
    BlockGuard out{RenderMeasurement(document.Block(), settings, model, height, additions)};
    ASSERT_TRUE(out.block);
    // Pixels of the object colour inside a square, off its outline: those of its number.
    auto numberPixels = [&](const Square& q) {
        const int64_t stride = DibStride(24, width);
        int count = 0;
        for (int32_t y = q.y + 2; y < q.y + q.size - 2; ++y)
            for (int32_t x = q.x + 2; x < q.x + q.size - 2; ++x) {
                const uint8_t* p = out.block.data + 40 + (height - 1 - y) * stride + 3 * x;
                count += p[0] == 0 && p[1] == 255 && p[2] == 255;
            }
        return count;
    };
    EXPECT_EQ(numberPixels(squares[0]), 0);
    EXPECT_EQ(numberPixels(squares[1]), 0);
    EXPECT_GT(numberPixels(squares[2]), 10) << "the square without a dimension keeps its number";
}

TEST(Render, RefusesBlocksThatCannotBeDrawn)
{
    EXPECT_FALSE(RenderMeasurement(ImageBlock{}, ViewSettings{}, DimensionModel{}, 0));
    BlockGuard source{MakeColourImage(4, 4, 0, 0)};
    ImageBlock cut{source.block.data, source.block.length - 1};  // the last row doesn't fit
    EXPECT_FALSE(RenderMeasurement(cut, ViewSettings{}, DimensionModel{}, 4));
    DibHeader h = DibHeader::Read(source.block.data);
    h.height = -4;  // top-down rows are no bitmap the view shows
    h.Write(source.block.data);
    EXPECT_FALSE(RenderMeasurement(source.block, ViewSettings{}, DimensionModel{}, 4));
}

}  // namespace
