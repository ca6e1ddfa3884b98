// SPDX-License-Identifier: MIT
#pragma once
// A frame showing a small gray image with bright squares, its objects found,
// as the Parameter command leaves it; everything released afterwards.
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/DibHeader.h"
#include "support/FrameSupport.h"
#include "segmentation/Segment.h"
#include "ui/CDllDlg.h"
#include "ui/CMainFrame.h"
#include "ui/CommandIds.h"
#include "ui/ImageMessage.h"

struct Square {
    int32_t x, y, size;  // y from the top row
    uint8_t gray;
};

// A malloc'd 8-bit gray bitmap (256-entry gray table), black but for the squares.
inline ImageBlock MakeGrayImage(int32_t width, int32_t height, const std::vector<Square>& squares, uint32_t clrUsed = 0,
                                int32_t xPelsPerMeter = 0)
{
    DibHeader h;
    h.width = width;
    h.height = height;
    h.bitCount = 8;
    h.clrUsed = clrUsed;
    h.xPelsPerMeter = xPelsPerMeter;
    h.yPelsPerMeter = xPelsPerMeter;
    const int64_t stride = DibStride(8, width);
    const size_t length = DibHeader::kSize + 1024 + static_cast<size_t>(stride) * height;
    auto* data = static_cast<uint8_t*>(std::calloc(1, length));
    h.Write(data);
    for (int i = 0; i < 256; ++i) std::memset(data + DibHeader::kSize + 4 * i, i, 3);
    uint8_t* bits = data + DibHeader::kSize + 1024;
    for (const Square& s : squares)
        for (int32_t y = s.y; y < s.y + s.size; ++y)
            for (int32_t x = s.x; x < s.x + s.size; ++x) bits[(height - 1 - y) * stride + x] = s.gray;
    return ImageBlock{data, length};
}

// Two 5 × 5 squares centred at (7, 7) and (22, 7), and one at (7, 22), in a 32 × 30 image.
inline std::vector<Square> ThreeSquares() { return {{5, 5, 5, 255}, {20, 5, 5, 255}, {5, 20, 5, 255}}; }

class ExportFrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CMainFrame(document, PluginCommands());
        ASSERT_TRUE(frame->Create());
        SetDialogOwnerWindow(frame);
    }
    void TearDown() override { delete frame.data(); }

    // The image message with `block` as the document's image, then the segmentation.
    void Show(ImageBlock block)
    {
        ShowInFrame(*frame, block);
        Segment(document.objectSet, *document.Descriptor());
    }
    CPibView& View() { return frame->View(); }
    CommandState State(int id) const { return frame->Router().Update(id); }

    MeasurementDocument document;
    QPointer<CMainFrame> frame;
};
