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

#include "shared/DibHeader.h"
#include "support/FrameSupport.h"
#include "support/TestBitmap.h"
#include "segmentation/Segment.h"
#include "shell/CDllDlg.h"
#include "shell/CMainFrame.h"
#include "document/CommandIds.h"
#include "shell/ImageMessage.h"

struct Square {
    int32_t x, y, size;  // y from the top row
    uint8_t gray;
};

// A malloc'd 8-bit gray bitmap (256-entry gray table, `clrUsed` stated in the
// header), black but for the squares.
inline ImageBlock MakeGrayImage(int32_t width, int32_t height, const std::vector<Square>& squares, uint32_t clrUsed = 0,
                                int32_t xPelsPerMeter = 0)
{
    TestBitmap bitmap(width, height, 8, clrUsed);
    bitmap.GrayTable().SetResolution(xPelsPerMeter, xPelsPerMeter);
    for (const Square& q : squares) bitmap.FillRect(q.x, q.y, q.size, q.size, q.gray);
    return bitmap.Release();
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
