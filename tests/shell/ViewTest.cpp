// SPDX-License-Identifier: MIT
// The view's zoom commands, mouse modes and gray readout, driven as a user would.
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "entry/PluginCommands.h"
#include "support/TestBitmap.h"
#include "shared/DibHeader.h"
#include "shell/CPibView.h"
#include "document/CommandIds.h"
#include "document/CommandTable.h"
#include "document/ToolMode.h"
#include "document/ViewTool.h"
#include "segmentation/Segment.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QScrollBar>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

// A bitmap block of the given size and bit count, every pixel byte set to `fill`
// (24 bits) or index 0 (fewer), with a gray colour table.
ImageBlock MakeBlock(int32_t w, int32_t h, uint16_t bits, uint8_t fill = 255)
{
    TestBitmap bitmap(w, h, bits);
    bitmap.GrayTable();
    if (bits == 24) bitmap.Fill(GrayRgb(fill));
    return bitmap.Release();
}

// A shown view of a fixed client size holding an image.
class ViewFixture : public ::testing::Test {
protected:
    void Show(ImageBlock block, int clientW = 500, int clientH = 300)
    {
        view = std::make_unique<CPibView>(document, PluginCommands());
        view->setFrameShape(QFrame::NoFrame);
        view->resize(clientW, clientH);
        view->show();
        document.ReplaceImage(UniqueImageBlock(block));
        view->ShowDocumentImage();
        QCoreApplication::processEvents();
    }
    void Press(Qt::MouseButton button, QPoint client)
    {
        QMouseEvent e(QEvent::MouseButtonPress, client, view->viewport()->mapToGlobal(client), button, button,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
    void Move(QPoint client, Qt::MouseButtons buttons)
    {
        QMouseEvent e(QEvent::MouseMove, client, view->viewport()->mapToGlobal(client), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
    void Release(QPoint client)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, client, view->viewport()->mapToGlobal(client), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
    std::pair<int, int> Zoom() const { return {view->ZoomNumerator(), view->ZoomDenominator()}; }

    MeasurementDocument document;
    std::unique_ptr<CPibView> view;
};

TEST_F(ViewFixture, ZoomModeButtonsZoomAboutTheCentreAndRightPressDoesNothingWhenCounting)
{
    Show(MakeBlock(400, 300, 24), 200, 200);
    view->SetToolMode(kCountMode);
    Press(Qt::RightButton, QPoint(10, 10));
    EXPECT_EQ(Zoom(), std::make_pair(1, 1));
    view->SetToolMode(kZoomMode);
    Press(Qt::LeftButton, QPoint(10, 10));  // the pressed point plays no part
    EXPECT_EQ(Zoom(), std::make_pair(3, 2));
    Press(Qt::RightButton, QPoint(190, 190));
    EXPECT_EQ(Zoom(), std::make_pair(1, 1));
    Press(Qt::RightButton, QPoint(190, 190));
    EXPECT_EQ(Zoom(), std::make_pair(4, 5));
}

TEST_F(ViewFixture, BestFitAndActualSizeCommands)
{
    Show(MakeBlock(4000, 3000, 24), 1000, 700);
    ASSERT_TRUE(view->OnCommand(kCmdBestFit));
    EXPECT_EQ(Zoom(), std::make_pair(23, 100));
    CommandState state;
    view->OnUpdateCommand(kCmdActualSize, state);
    EXPECT_TRUE(state.enabled);
    view->OnCommand(kCmdActualSize);
    EXPECT_EQ(Zoom(), std::make_pair(1, 1));
    view->OnUpdateCommand(kCmdActualSize, state);
    EXPECT_FALSE(state.enabled);
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);  // 4000 pixels in a 1000-pixel window
}

TEST_F(ViewFixture, HandDragMovesTheImageWithTheMouseAndStopsAtTheEdge)
{
    Show(MakeBlock(1000, 1000, 24), 300, 300);
    view->SetToolMode(kTrackMode);
    view->horizontalScrollBar()->setValue(100);
    view->verticalScrollBar()->setValue(10);
    Press(Qt::LeftButton, QPoint(100, 100));
    Move(QPoint(70, 130), Qt::LeftButton);  // 30 left, 30 down
    EXPECT_EQ(view->horizontalScrollBar()->value(), 130);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);  // 10 − 30 floors at 0
    Release(QPoint(70, 130));
    Move(QPoint(0, 0), Qt::NoButton);  // no drag after the release
    EXPECT_EQ(view->horizontalScrollBar()->value(), 130);
}

TEST_F(ViewFixture, AHostBlockThatReplacesTheDocumentsIsShownWithItsSlackZeroed)
{
    // A host's block: the bitmap, and whatever the allocator leaves behind it.
    const ImageBlock bitmap = MakeBlock(4, 2, 24);
    const size_t allocated = bitmap.length + 64;
    auto* raw = static_cast<uint8_t*>(std::realloc(bitmap.data, allocated));
    ASSERT_NE(raw, nullptr);
    std::memset(raw + bitmap.length, 0xAB, allocated - bitmap.length);

    view = std::make_unique<CPibView>(document, PluginCommands());
    view->ShowDocumentImage();                                // as the image message does
    document.ReplaceImage(UniqueImageBlock::AdoptHost(raw));  // the view is told, not handed the block
    ASSERT_TRUE(view->HasImage());
    EXPECT_EQ(view->ViewBlock().data, raw);
    EXPECT_EQ(document.Block().data, raw) << "the document owns what the view shows";
    EXPECT_EQ(document.ImageHeight(), 2);
    ASSERT_GE(document.Block().length, allocated);
    for (size_t i = bitmap.length; i < document.Block().length; ++i) ASSERT_EQ(raw[i], 0) << "slack byte " << i;
}

TEST_F(ViewFixture, WatchersHearOfEachCommandUntilTheyAreGone)
{
    Show(MakeBlock(40, 30, 24));
    int calls = 0;
    auto watcher = std::make_unique<QObject>();
    view->WhenStateChanges(watcher.get(), [&calls] { ++calls; });
    ASSERT_TRUE(view->OnCommand(kCmdZoom));
    EXPECT_GE(calls, 1);
    watcher.reset();
    const int heard = calls;
    ASSERT_TRUE(view->OnCommand(kCmdTrack));
    EXPECT_EQ(calls, heard);
}

// Two white squares on black: 10 × 10 at (20, 20) and at (60, 20), image 100 × 60.
ImageBlock TwoSquares()
{
    return TestBitmap(100, 60).FillRect(20, 20, 10, 10, 0xFFFFFF).FillRect(60, 20, 10, 10, 0xFFFFFF).Release();
}

class MeasuringFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        Show(TwoSquares(), 100, 60);  // 1 : 1, the image fills the client area
        MeasurementDocument& m = document;
        m.objectSet.SetParams(SegmentationParams{});
        Segment(m.objectSet, *m.Descriptor());
        ASSERT_EQ(m.objectSet.objects.size(), 2u);
        view->SetFlag(kObjectsFound, true);
        m.dimensions.Clear();
    }
    bool Enabled(int id)
    {
        CommandState state;
        view->OnUpdateCommand(id, state);
        return state.enabled;
    }
};

TEST_F(MeasuringFixture, CentreDistanceChainGrowsWithPressesOnObjects)
{
    EXPECT_FALSE(Enabled(kCmdExportImage));
    ASSERT_TRUE(view->OnCommand(kCmdCentreDistance));
    EXPECT_EQ(view->ToolMode(), kCentreDistanceMode);
    EXPECT_TRUE(Enabled(kCmdExportImage));  // an empty chain already counts
    EXPECT_FALSE(Enabled(kCmdSaveMeasurement));

    Press(Qt::LeftButton, QPoint(50, 50));  // background
    EXPECT_FALSE(view->ChangeFlags() & kMeasurementsChanged);
    Press(Qt::LeftButton, QPoint(25, 25));
    Press(Qt::LeftButton, QPoint(22, 28));  // the same object again counts once
    Press(Qt::LeftButton, QPoint(65, 25));
    const Chain& chain = document.dimensions.chains.back();
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].centreX, 25);  // centre of columns 20..29: 24.5 + 0.5 truncated
    // Rows count from the bottom: y 20..29 are rows 39..30, centre row 34.5 → 35, so y = 59 − 35.
    EXPECT_EQ(chain[0].centreY, 24);
    EXPECT_EQ(chain[1].centreX, 65);
    EXPECT_EQ(chain[0].pickedX, 25);
    EXPECT_TRUE(view->ChangeFlags() & kMeasurementsChanged);
    EXPECT_TRUE(Enabled(kCmdSaveMeasurement));

    view->OnCommand(kCmdCentreDistance);  // a new chain replaces the old one
    ASSERT_EQ(document.dimensions.chains.size(), 1u);
    EXPECT_TRUE(document.dimensions.chains[0].empty());
}

TEST_F(MeasuringFixture, TangentModeCompletesAPairOnTheSecondObject)
{
    ASSERT_TRUE(view->OnCommand(kCmdTangent));
    EXPECT_EQ(view->ToolMode(), kTangentMode);
    Press(Qt::LeftButton, QPoint(25, 25));
    EXPECT_EQ(document.dimensions.pendingFirst, 1);
    EXPECT_TRUE(document.dimensions.tangents.empty());
    Press(Qt::LeftButton, QPoint(50, 50));  // beside both: the first pick stays
    EXPECT_EQ(document.dimensions.pendingFirst, 1);
    Press(Qt::LeftButton, QPoint(65, 25));
    EXPECT_EQ(document.dimensions.pendingFirst, -1);
    // Two squares side by side: two outer tangents (top and bottom edges) and two inner ones.
    ASSERT_EQ(document.dimensions.tangents.size(), 4u);
    int outer = 0;
    for (const TangentRecord& r : document.dimensions.tangents) outer += r.outer;
    EXPECT_EQ(outer, 2);
    EXPECT_TRUE(view->ChangeFlags() & kMeasurementsChanged);
}

// Records what the view hands it: the kind of event and the image pixel under it.
class RecordingTool : public ViewTool {
public:
    explicit RecordingTool(std::vector<std::string>& seen) : seen_(seen) {}
    int32_t Mode() const override { return kCountMode; }
    ToolCursor Cursor() const override { return ToolCursor::kCross; }
    void Press(MeasurementView&, const ToolPress& at) override { Note("press", at); }
    void Move(MeasurementView&, const ToolPress& at) override { Note("move", at); }
    void Release(MeasurementView&, const ToolPress& at) override { Note("release", at); }

private:
    void Note(const char* what, const ToolPress& at)
    {
        seen_.push_back(std::string(what) + " " + std::to_string(at.imageX) + "," + std::to_string(at.imageY));
    }
    std::vector<std::string>& seen_;
};

TEST_F(ViewFixture, TheToolOfTheModeIsHandedPressMoveAndReleaseWithThePixelUnderThem)
{
    std::vector<std::string> seen;
    CommandTable commands;
    commands.RegisterTool(std::make_shared<RecordingTool>(seen));
    view = std::make_unique<CPibView>(document, commands);
    view->setFrameShape(QFrame::NoFrame);
    view->resize(500, 300);
    view->show();
    Move(QPoint(5, 5), Qt::NoButton);
    EXPECT_TRUE(seen.empty()) << "no image shown: nothing to hand on";

    document.ReplaceImage(UniqueImageBlock(MakeBlock(100, 50, 24)));
    view->ShowDocumentImage();
    QCoreApplication::processEvents();
    ASSERT_EQ(view->ZoomNumerator(), view->ZoomDenominator()) << "actual size: client points are pixels";
    // The image sits in the middle of the window: its top left corner at (200, 125).
    Press(Qt::LeftButton, QPoint(210, 145));
    Move(QPoint(230, 145), Qt::LeftButton);
    Release(QPoint(240, 150));
    EXPECT_EQ(seen, (std::vector<std::string>{"press 10,20", "move 30,20", "release 40,25"}));
}

}  // namespace
