// SPDX-License-Identifier: MIT
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "entry/ModuleState.h"
#include "entry/PluginCommands.h"
#include "support/FrameSupport.h"
#include "support/TestBitmap.h"
#include "shell/CMainFrame.h"
#include "shell/UiText.h"
#include "document/CommandIds.h"
#include "shell/FrameResources.h"
#include "shell/ImageMessage.h"
#include "shell/PrinterChoice.h"
#include "support/ScriptedPrompt.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// Drives a main frame through its command ids and compares menus, toolbar, status panes and
// command states with fixed tables. The fixture builds the frame over an empty document; ShowImage
// gives it a picture, State asks the router about a command, and RunCommand carries one out. Some
// tests call UpdateUserInterface before they read the panes, while others rely on the view
// announcing its changes. The host callback in Module() and the printer choice belong to the
// process, not to a frame, so they outlast a single test.
[[maybe_unused]] const bool g_qt = UseQtApplication();

// A frame as the window's run creates it; closed and gone at the end of the test.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CMainFrame(document, PluginCommands());
        ASSERT_TRUE(frame->Create());
    }
    // ExitClosesTheFrame arrives here with a null pointer, which delete accepts; in the other
    // tests the frame is still open and goes now, before the document it was built on.
    void TearDown() override { delete frame.data(); }
    void ShowImage(int32_t w, int32_t h) { ShowInFrame(*frame, TestBitmap(w, h).Release()); }
    // Asks the router directly, so the result does not depend on whether the QAction has been
    // refreshed.
    CommandState State(int id) const { return frame->Router().Update(id); }

    MeasurementDocument document;
    QPointer<CMainFrame> frame;
};

TEST_F(FrameFixture, MenuHoldsEveryItemWithItsIdInOrder)
{
    // The ids are read from each action's data(), menu by menu. An item added without an id would
    // appear as 0 and break the comparison. A top-level entry must own a menu, because top->menu()
    // is used unchecked.
    std::vector<int> ids;
    for (QAction* top : frame->menuBar()->actions())
        for (QAction* item : top->menu()->actions())
            if (!item->isSeparator()) ids.push_back(item->data().toInt());
    const std::vector<int> expected = {kCmdOpenMeasurement,
                                       kCmdSaveMeasurement,
                                       kCmdExportImage,
                                       kCmdExportHtml,
                                       kCmdSave,
                                       kCmdSaveAs,
                                       kCmdPrintSetup,
                                       kCmdPrintPreview,
                                       kCmdExit,
                                       kCmdUndo,
                                       kCmdRedo,
                                       kCmdZoomIn,
                                       kCmdZoomOut,
                                       kCmdBestFit,
                                       kCmdActualSize,
                                       kCmdShowObjects,
                                       kCmdResults,
                                       kCmdSizeDistribution,
                                       kCmdCentreDistance,
                                       kCmdTangent,
                                       kCmdParameter,
                                       kCmdTangentSetting,
                                       kCmdPrintSetting};
    EXPECT_EQ(ids, expected);
    // The flat list of ids does not show where one menu ends and the next begins, so the number of
    // menus is checked on its own.
    ASSERT_EQ(frame->menuBar()->actions().size(), 5);
}

TEST_F(FrameFixture, EditMenuUndoesWithCtrlZAndRedoesWithCtrlShiftZ)
{
    // value(1) is the second menu and gives null when there is none, so a missing menu fails the
    // assertion instead of reading past the list.
    QAction* edit = frame->menuBar()->actions().value(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(frame->Action(kCmdUndo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(frame->Action(kCmdRedo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
}

TEST_F(FrameFixture, ToolbarHasEightButtonsLeftToRight)
{
    // The toolbar is found by its object name; renaming it in the frame makes this lookup give
    // null.
    auto* bar = frame->findChild<QToolBar*>(QStringLiteral("toolbar"));
    ASSERT_NE(bar, nullptr);
    std::vector<int> ids;
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) ids.push_back(a->data().toInt());
    EXPECT_EQ(ids, (std::vector<int>{kCmdSave, kCmdSend, kCmdCount, kCmdTrack, kCmdZoom, kCmdCentreDistance,
                                     kCmdTangent, kCmdPrintPreview}));
}

TEST_F(FrameFixture, StatusBarHasFivePanesInOrder)
{
    // The panes get their final places only when the shown window has been laid out, hence the
    // fixed width, show() and a round of events before anything is measured.
    frame->resize(1200, 400);
    frame->show();
    QCoreApplication::processEvents();
    // Starting at -1 lets the first pane begin at 0. A pane at 0 that is 100 wide ends at 99, so
    // the next may start at 100 but must not overlap.
    int previousRight = -1;
    for (int id : {kPanePath, kPaneGray, kPaneSize, kPaneZoom, kPaneBits}) {
        const QLabel* pane = frame->Pane(id);
        ASSERT_NE(pane, nullptr) << id;
        ASSERT_TRUE(pane->isVisible()) << id;
        // Positions are mapped to the status bar because x() alone is relative to a pane's own
        // parent.
        const int left = pane->mapTo(frame->statusBar(), QPoint(0, 0)).x();
        EXPECT_GT(left, previousRight) << "pane " << id << " is not right of the one before";
        previousRight = left + pane->width() - 1;
    }
}

// Ids are what menus, toolbar and host know the commands by: they never change.
TEST(CommandIds, KeepTheirNumbers)
{
    // The left side is the constant the program uses, the right side the literal number it must
    // equal. Pane ids and the image message are held fixed in the same way as the commands.
    const std::pair<int, int> rows[] = {
        {kCmdOpenMeasurement, 32795},
        {kCmdSaveMeasurement, 32794},
        {kCmdExportImage, 32799},
        {kCmdExportHtml, 32800},
        {kCmdSave, 57603},
        {kCmdSaveAs, 32773},
        {kCmdPrintSetup, 57606},
        {kCmdPrintPreview, 57609},
        {kCmdPrint, 57607},
        {kCmdExit, 32775},
        {kCmdBestFit, 32776},
        {kCmdActualSize, 32777},
        {kCmdCentreDistance, 32786},
        {kCmdTangent, 32787},
        {kCmdParameter, 32788},
        {kCmdTangentSetting, 32789},
        {kCmdPrintSetting, 32802},
        {kCmdSend, 32778},
        {kCmdCount, 32797},
        {kCmdTrack, 32771},
        {kCmdZoom, 32772},
        {kPanePath, 1},
        {kPaneGray, 57604},
        {kPaneSize, 2},
        {kPaneZoom, 3},
        {kPaneBits, 4},
        {kImageMessage, 32868},
    };
    for (const auto& [named, number] : rows) EXPECT_EQ(named, number);
}

// The expected enabled state of one command before and after an image is shown; the checked state
// is left to the tool mode test.
struct StateRow {
    int id;
    bool enabledWithoutImage;
    bool enabledWithImage;
};

TEST_F(FrameFixture, CommandStatesFollowTheTableWithAndWithoutImage)
{
    // Actual Size stays disabled even with an image, because a newly shown one is not zoomed yet;
    // ActionsAndPanesFollowEveryChangeWithoutPolling sees it enabled after ZoomIn. Undo and Redo
    // stay disabled since nothing has been done that could be taken back.
    const StateRow rows[] = {
        {kCmdOpenMeasurement, true, true},
        {kCmdSaveMeasurement, false, false},
        {kCmdExportImage, false, false},
        {kCmdExportHtml, true, true},
        {kCmdSave, false, false},  // as Save Measurement: nothing changed yet
        {kCmdSaveAs, false, true},
        {kCmdPrintSetup, true, true},
        {kCmdPrintPreview, true, true},
        {kCmdExit, true, true},
        {kCmdUndo, false, false},
        {kCmdRedo, false, false},
        {kCmdBestFit, false, true},
        {kCmdActualSize, false, false},
        {kCmdZoomIn, false, true},
        {kCmdZoomOut, false, true},
        {kCmdShowObjects, true, true},
        {kCmdResults, true, true},
        {kCmdSizeDistribution, true, true},
        {kCmdCentreDistance, false, true},
        {kCmdTangent, false, true},
        {kCmdParameter, true, true},
        {kCmdTangentSetting, true, true},
        {kCmdPrintSetting, true, true},
        {kCmdSend, false, true},
        {kCmdCount, false, true},
        {kCmdTrack, false, true},
        {kCmdZoom, false, true},
    };
    std::set<int> covered;
    // This round has to finish before ShowImage, as the frame is not returned to the state without
    // an image.
    for (const StateRow& r : rows) {
        EXPECT_EQ(State(r.id).enabled, r.enabledWithoutImage) << "no image, command " << r.id;
        covered.insert(r.id);
    }
    // A command added to AllCommandIds() without a row above fails here, so the table has to grow
    // with the commands.
    for (int id : AllCommandIds()) EXPECT_TRUE(covered.count(id)) << "command " << id << " has no row";
    ShowImage(20, 10);
    ASSERT_TRUE(frame->View().HasImage());
    for (const StateRow& r : rows) EXPECT_EQ(State(r.id).enabled, r.enabledWithImage) << "image, command " << r.id;
}

TEST_F(FrameFixture, ToolModeButtonsAreCheckedByMode)
{
    // The tool commands are disabled without an image, so RunCommand would change nothing.
    ShowImage(8, 8);
    EXPECT_TRUE(State(kCmdCount).checked);  // a new view starts in the count mode
    frame->RunCommand(kCmdZoom);
    EXPECT_EQ(frame->View().ToolMode(), kZoomMode);
    EXPECT_TRUE(State(kCmdZoom).checked);
    frame->RunCommand(kCmdZoom);  // the zoom button toggles back to the hand, not to counting
    EXPECT_EQ(frame->View().ToolMode(), kTrackMode);
    EXPECT_TRUE(State(kCmdTrack).checked);
    EXPECT_FALSE(State(kCmdCount).checked);
}

TEST_F(FrameFixture, ImageArrivesByPostedMessageAndFillsThePanes)
{
    // The document takes the block first, and the event then carries a pointer to the data the
    // document holds. The event must come from new, because postEvent takes ownership and Qt
    // deletes it after delivery.
    document.ReplaceImage(UniqueImageBlock(TestBitmap(640, 480).Release()));
    QCoreApplication::postEvent(frame, new ImageMessageEvent(document.Block().data, 0));
    EXPECT_FALSE(frame->View().HasImage());  // posted, not sent
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->View().HasImage());
    frame->UpdateUserInterface();
    EXPECT_EQ(frame->Pane(kPaneSize)->text(), QStringLiteral("640 x 480"));
    EXPECT_TRUE(frame->Pane(kPaneBits)->text().startsWith(QStringLiteral("24")));
    EXPECT_TRUE(frame->Pane(kPanePath)->text().isEmpty());  // empty until a Save As
}

TEST_F(FrameFixture, PanesShowAFileNameAsPlainText)
{
    ShowImage(8, 8);
    const QString path = QStringLiteral("/data/<h1>BIG <font color=red>cells.png");
    frame->View().SetImagePath(path);
    frame->UpdateUserInterface();
    QLabel* pane = frame->Pane(kPanePath);
    // text() returns the string unchanged under either format, so this check alone would also pass
    // for markup; the height and the format below settle it.
    EXPECT_EQ(pane->text(), path);
    // As markup the heading would make the pane taller than its one-line neighbour.
    EXPECT_EQ(pane->sizeHint().height(), frame->Pane(kPaneSize)->sizeHint().height());
    for (int id : {kPanePath, kPaneGray, kPaneSize, kPaneZoom, kPaneBits})
        EXPECT_EQ(frame->Pane(id)->textFormat(), Qt::PlainText) << id;
}

struct SentRecord {
    int calls = 0;
    void* lastData = nullptr;
    void* context = nullptr;
};
// Global because the callback is a plain function that cannot capture anything. The count runs
// from program start and is not reset, so another test that uses RecordSend has to clear it first.
SentRecord g_sent;
void RecordSend(void* context, int32_t code, void* data, intptr_t zero)
{
    // A call with another code or a last argument other than zero leaves the record alone and
    // shows up as a count that is too low.
    if (code != kHostImageSent || zero != 0) return;
    ++g_sent.calls;
    g_sent.lastData = data;
    g_sent.context = context;
}

TEST_F(FrameFixture, SendPassesTheShownBlockAnyNumberOfTimes)
{
    int context = 0;
    Module().hostCallback = &RecordSend;
    Module().hostContext = &context;
    // The refused send must not reach the callback either: the count of 2 further down leaves no
    // room for it.
    EXPECT_FALSE(frame->RunCommand(kCmdSend));  // disabled without an image
    ShowImage(12, 7);
    EXPECT_TRUE(frame->RunCommand(kCmdSend));
    EXPECT_TRUE(frame->RunCommand(kCmdSend));
    EXPECT_EQ(g_sent.calls, 2);
    EXPECT_EQ(g_sent.lastData, frame->View().ViewBlock().data);
    EXPECT_EQ(g_sent.context, &context);
    int32_t width = 0;
    // The width is the four bytes after the header's leading size field. memcpy reads it without
    // asking for alignment, and the value 12 shows that sending did not give the block away.
    std::memcpy(&width, frame->View().ViewBlock().data + 4, 4);  // still the view's, still valid
    EXPECT_EQ(width, 12);
    // context is a local variable, so its address must not stay in the module state after the test
    // returns.
    Module().hostCallback = nullptr;
    Module().hostContext = nullptr;
}

TEST_F(FrameFixture, PrintSetupKeepsTheChosenPrinterForTheProcess)
{
    ScriptedPrompt prompt;
    prompt.acceptPrintSetup = false;
    frame->RunCommand(kCmdPrintSetup);
    // A refused dialog must store nothing. The choice lasts as long as the process, so this holds
    // only if no earlier test has accepted a print set-up.
    EXPECT_FALSE(CurrentPrinterChoice().chosen);
    prompt.acceptPrintSetup = true;
    frame->RunCommand(kCmdPrintSetup);
    EXPECT_EQ(prompt.printSetups, 2);
    // Without a printer each set-up first says that Print writes a PDF file.
    const size_t words = QPrinterInfo::availablePrinterNames().isEmpty() ? 2 : 0;
    // The notice comes before the dialog, so the refused set-up counts too: two set-ups give two
    // messages without a printer and none with one.
    ASSERT_EQ(prompt.messages.size(), words);
    if (words) EXPECT_EQ(prompt.messages[0].text, UiText(u"ids_dimen_noprinter"));
    ASSERT_TRUE(CurrentPrinterChoice().chosen);
    // The layout is checked in the stored choice and again in a printer made from it, so a choice
    // that is kept but not applied would show.
    EXPECT_EQ(CurrentPrinterChoice().pageLayout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(MakeCurrentPrinter()->pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(FrameFixture, ActionsAndPanesFollowEveryChangeWithoutPolling)
{
    // Reads the QAction itself, not State(): the router could be right while the visible action is
    // stale.
    EXPECT_FALSE(frame->Action(kCmdBestFit)->isEnabled());
    ShowImage(640, 480);
    // Nobody refreshes the frame here: the view announces each change.
    EXPECT_TRUE(frame->Action(kCmdBestFit)->isEnabled());
    EXPECT_FALSE(frame->Action(kCmdActualSize)->isEnabled());
    EXPECT_EQ(frame->Pane(kPaneSize)->text(), QStringLiteral("640 x 480"));
    EXPECT_TRUE(frame->Action(kCmdCount)->isChecked());

    frame->RunCommand(kCmdZoom);
    EXPECT_TRUE(frame->Action(kCmdZoom)->isChecked());
    EXPECT_FALSE(frame->Action(kCmdCount)->isChecked());
    // One step up from 1 : 1 is 150 percent, which the zoom pane must show and which gives Actual
    // Size something to undo.
    ASSERT_TRUE(frame->View().ZoomIn());
    EXPECT_TRUE(frame->Action(kCmdActualSize)->isEnabled());
    EXPECT_EQ(frame->Pane(kPaneZoom)->text(), QStringLiteral("Zoom 150%"));
    frame->View().SetFlag(kMeasurementsChanged, true);
    EXPECT_TRUE(frame->Action(kCmdSaveMeasurement)->isEnabled());

    // findChildren searches the whole tree below the frame, so a running timer in a nested widget
    // is caught as well.
    for (const QTimer* timer : frame->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive()) << "a timer wakes the idle window every " << timer->interval() << " ms";
}

TEST(FrameRouting, ACommandOfTheViewsTableComesBeforeTheFramesOwn)
{
    int viewRuns = 0;
    // The table claims the id of Exit, a command the frame also handles itself, and only counts
    // its runs. Its state function returns a default CommandState, which has to count as enabled
    // for RunCommand to return true.
    CommandTable table{
        {kCmdExit, [&](MeasurementView&) { ++viewRuns; }, [](const MeasurementView&) { return CommandState{}; }}};
    MeasurementDocument document;
    QPointer<CMainFrame> frame = new CMainFrame(document, table);
    ASSERT_TRUE(frame->Create());
    frame->show();
    EXPECT_TRUE(frame->RunCommand(kCmdExit));
    QCoreApplication::processEvents();
    EXPECT_EQ(viewRuns, 1);
    EXPECT_FALSE(frame.isNull()) << "the frame's Exit did not run";
    // This frame was made outside the fixture, so no TearDown deletes it.
    delete frame.data();
}

TEST_F(FrameFixture, ExitClosesTheFrame)
{
    QPointer<CMainFrame> guard(frame);
    frame->show();
    EXPECT_TRUE(frame->RunCommand(kCmdExit));
    // Closing only schedules the deletion. Deferred deletions are not delivered by processEvents()
    // here, so they are sent by name; the limit of five rounds keeps a frame that refuses to close
    // from hanging the test.
    for (int i = 0; i < 5 && guard; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(guard.isNull());  // closed and deleted itself
    frame = nullptr;
}

}  // namespace
