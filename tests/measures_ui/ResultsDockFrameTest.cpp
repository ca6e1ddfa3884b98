// SPDX-License-Identifier: MIT
// The Results dock in a main window: the width it opens with, the width and place
// the next window takes over through the settings store, and the word it shows
// before anything was measured.
#include "support/QtApplication.h"

#include "entry/PluginCommands.h"
#include "measures/ResultsDock.h"
#include "segmentation/Segment.h"
#include "support/FrameSupport.h"
#include "support/TestBitmap.h"
#include "shell/CMainFrame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

// A shown main window of 2800 × 1000 over a small image, with its Results dock
// shown as the window's run attaches it.
struct ShownFrame {
    explicit ShownFrame(bool segmented, int squares = 1)
    {
        frame = new CMainFrame(document, PluginCommands());
        frame->Create();
        frame->View().Settings().resultsDock = 1;
        frame->resize(2800, 1000);
        frame->show();
        TestBitmap bitmap(40 * squares, 30, 24);
        for (int i = 0; i < squares; ++i) bitmap.FillRect(2 + 40 * i, 2, 5, 5, 0xFFFFFF);
        ShowInFrame(*frame, bitmap.Release());
        if (segmented) {
            Segment(document.objectSet, *document.Descriptor());
            document.ObjectsSegmented();
            frame->View().SetFlag(kObjectsFound, true);
        }
        AttachResultsDock(frame->View());
        Settle();
        dock = FindResultsDock(frame->View());
    }
    ~ShownFrame() { delete frame.data(); }  // writes the view's settings
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    MeasurementDocument document;
    QPointer<CMainFrame> frame;
    ResultsDock* dock = nullptr;
};

TEST(ResultsDockInAWindow, OpensAsWideAsItsColumnsAndTheNextWindowKeepsItsWidth)
{
    int chosen = 0;
    {
        ShownFrame first(true);
        ASSERT_NE(first.dock, nullptr);
        ASSERT_TRUE(first.dock->isVisible());
        const int columns = first.dock->WidthForColumns();
        ASSERT_LT(columns, 1400) << "the test wants all columns within half the window";
        EXPECT_GE(first.dock->width(), columns) << "every column shows";
        chosen = columns / 2;  // the user narrows it
        first.frame->resizeDocks({first.dock}, {chosen}, Qt::Horizontal);
        ShownFrame::Settle();
        chosen = first.dock->width();
        ASSERT_LT(chosen, columns);
    }
    ShownFrame second(true);
    ASSERT_NE(second.dock, nullptr);
    EXPECT_EQ(second.dock->width(), chosen) << "the width of the last window, not the columns'";
    EXPECT_EQ(second.frame->dockWidgetArea(second.dock), Qt::RightDockWidgetArea);
}

// An object picked in the image has its row wholly in sight, also the last of many.
TEST(ResultsDockInAWindow, ThePickedObjectsRowIsWhollyInView)
{
    ShownFrame shown(true, 80);
    ASSERT_NE(shown.dock, nullptr);
    ASSERT_EQ(shown.dock->Model().rowCount(), 80);
    QTableView& table = shown.dock->Table();
    for (const int32_t object : {79, 0, 57}) {
        shown.frame->View().SetHighlightedObject(object);
        ShownFrame::Settle();
        const QRect row = table.visualRect(shown.dock->Model().index(shown.dock->Model().RowOfObject(object), 0));
        EXPECT_TRUE(table.viewport()->rect().contains(row)) << "object " << object;
    }
}

TEST(ResultsDockInAWindow, SaysNothingWasMeasuredBeforeAnyThresholding)
{
    ShownFrame shown(false);
    ASSERT_NE(shown.dock, nullptr);
    EXPECT_EQ(shown.dock->Summary().text().toStdString(), "No objects found yet: Setting \u2192 Parameter\u2026");
}

}  // namespace
