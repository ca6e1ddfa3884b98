// SPDX-License-Identifier: MIT
// Ctrl + wheel zooms about the pixel under the mouse, the plain wheel scrolls; the menus carry
// the usual shortcuts.
#include "support/QtApplication.h"

#include "support/FrameSupport.h"
#include "support/TestBitmap.h"
#include "document/CommandIds.h"
#include "shell/ObjectViewFixture.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Nothing reads the constant. It exists for its initialiser, which runs ahead of the tests because
// they create widgets.
[[maybe_unused]] const bool g_qt = UseQtApplication();

class Wheel : public ObjectViewFixture {
protected:
    // At 1:1 the scroll position (800, 600) is well inside the 2000 × 1500 image, so holding a
    // pixel in place is not cut short by the end of a scroll range.
    void SetUp() override
    {
        Show(TestBitmap(2000, 1500, 24).Release(), 400, 300);
        view->horizontalScrollBar()->setValue(800);
        view->verticalScrollBar()->setValue(600);
    }
    // The pixel delta stays null and only the angle delta is filled, where 120 is one notch.
    // sendEvent delivers before it returns, so a test can check the view straight away.
    void Turn(QPoint at, int delta, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent e(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    std::pair<int32_t, int32_t> Shown(QPoint at)
    {
        int32_t x = -1, y = -1;
        EXPECT_TRUE(view->Geometry().DisplayedPixel(at.x(), at.y(), x, y));
        return {x, y};
    }
    std::pair<int, int> Zoom() const { return {view->ZoomNumerator(), view->ZoomDenominator()}; }
};

TEST_F(Wheel, CtrlWheelZoomsOneStepPerNotchKeepingThePixelUnderTheMouse)
{
    struct Step {
        QPoint at;
        int delta;
        std::pair<int, int> zoom;
    };
    // The steps build on each other, so their order matters. From 1:1 the zoom goes 3:2, 2:1, 3:1,
    // then back to 2:1 and 3:2, and the last turn of 240 passes 2:1 to reach 3:1.
    const Step steps[] = {
        {{123, 77}, 120, {3, 2}},  {{123, 77}, 120, {2, 1}},   {{350, 250}, 120, {3, 1}},
        {{10, 290}, -120, {2, 1}}, {{200, 150}, -120, {3, 2}}, {{399, 1}, 240, {3, 1}},  // two notches, two steps
    };
    for (const Step& s : steps) {
        // Taken anew for each step, because the previous zoom changed which pixel lies under this
        // point.
        const auto before = Shown(s.at);
        Turn(s.at, s.delta, Qt::ControlModifier);
        EXPECT_EQ(Zoom(), s.zoom) << "at " << s.at.x() << ", " << s.at.y();
        EXPECT_EQ(Shown(s.at), before) << "at " << s.at.x() << ", " << s.at.y();
    }
}

TEST_F(Wheel, AFineWheelAddsUpToANotchAndThePlainWheelScrolls)
{
    // Half a notch changes nothing yet, but the view has to remember it: 60 + 60 = 120 gives the
    // one step to 3:2.
    Turn(QPoint(100, 100), 60, Qt::ControlModifier);
    EXPECT_EQ(Zoom(), std::make_pair(1, 1));
    Turn(QPoint(100, 100), 60, Qt::ControlModifier);
    EXPECT_EQ(Zoom(), std::make_pair(3, 2));

    // Read after zooming, which can move the scroll bar itself, so the comparison covers the plain
    // turn alone.
    const int top = view->verticalScrollBar()->value();
    Turn(QPoint(100, 100), -120, Qt::NoModifier);
    EXPECT_EQ(Zoom(), std::make_pair(3, 2));
    EXPECT_GT(view->verticalScrollBar()->value(), top) << "turned towards the user: scrolled down";
}

// The keys are text that QKeySequence parses, so "Ctrl++" means Ctrl with the plus key.
struct ShortcutRow {
    int id;
    const char* keys;
};

TEST(Shortcuts, TheMenusCarryTheUsualKeys)
{
    MeasurementDocument document;
    CMainFrame* frame = new CMainFrame(document, PluginCommands());
    ASSERT_TRUE(frame->Create());
    const ShortcutRow rows[] = {
        {kCmdOpenMeasurement, "Ctrl+O"},
        {kCmdSaveMeasurement, "Ctrl+S"},
        {kCmdPrintPreview, "Ctrl+P"},
        {kCmdExit, "Ctrl+Q"},
        {kCmdZoomIn, "Ctrl++"},
        {kCmdZoomOut, "Ctrl+-"},
        {kCmdActualSize, "Ctrl+0"},
        {kCmdBestFit, "Ctrl+9"},
        {kCmdUndo, "Ctrl+Z"},
        {kCmdRedo, "Ctrl+Shift+Z"},
    };
    // Collects the keys of all rows, alternatives included, so a key given to two of these
    // commands fails.
    std::vector<QKeySequence> seen;
    for (const ShortcutRow& r : rows) {
        const QAction* action = frame->Action(r.id);
        ASSERT_NE(action, nullptr) << r.id;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(r.keys))) << r.id;
        bool inMenu = false;
        // Looks only at the direct entries of each top-level menu, not inside submenus, and relies
        // on every menu bar entry having a menu.
        for (const QAction* top : frame->menuBar()->actions()) inMenu |= top->menu()->actions().contains(action);
        EXPECT_TRUE(inMenu) << "command " << r.id << " shows its keys in a menu";
        for (const QKeySequence& k : action->shortcuts()) {
            EXPECT_FALSE(seen.end() != std::find(seen.begin(), seen.end(), k)) << k.toString().toStdString();
            seen.push_back(k);
        }
    }
    EXPECT_TRUE(frame->Action(kCmdZoomIn)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+="))))
        << "Ctrl++ where + takes Shift";
    // Deleted while the document it was built on still exists, as that local is destroyed only
    // when the test returns.
    delete frame;
}

TEST_F(ObjectViewFixture, ZoomInAndOutKeepTheMiddleOfTheWindow)
{
    Show(TestBitmap(2000, 1500, 24).Release(), 400, 300);
    view->horizontalScrollBar()->setValue(500);
    view->verticalScrollBar()->setValue(400);
    int32_t x = -1, y = -1, after = -1, afterY = -1;
    ASSERT_TRUE(view->Geometry().GetCentreImagePoint(x, y));
    ASSERT_TRUE(view->OnCommand(kCmdZoomIn));
    EXPECT_EQ(view->ZoomNumerator(), 3);
    ASSERT_TRUE(view->Geometry().GetCentreImagePoint(after, afterY));
    EXPECT_EQ(std::make_pair(after, afterY), std::make_pair(x, y));
    // Two steps out from 3:2 pass 1:1 and end at 4:5, hence the denominator 5.
    ASSERT_TRUE(view->OnCommand(kCmdZoomOut));
    ASSERT_TRUE(view->OnCommand(kCmdZoomOut));
    EXPECT_EQ(view->ZoomDenominator(), 5);
    ASSERT_TRUE(view->Geometry().GetCentreImagePoint(after, afterY));
    // At 4:5 one screen pixel spans 1.25 image pixels, so the centre may land one pixel off.
    EXPECT_NEAR(after, x, 1);
    EXPECT_NEAR(afterY, y, 1);
}

}  // namespace
