// SPDX-License-Identifier: MIT
// The highlighted object: who sets it, who hears of it, how it is drawn and scrolled to.
#include "support/QtApplication.h"

#include "document/CommandIds.h"
#include "shell/ObjectViewFixture.h"

#include <QtWidgets/QScrollBar>

#include <vector>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

constexpr uint32_t kHighlight = 0xFF00FF;

class HighlightTest : public ObjectViewFixture {
protected:
    void SetUp() override
    {
        Show(SquareAndBar(), 12, 8);  // 1 : 1, the image fills the client area
        view->WhenHighlightChanges(&watcher, [this](int32_t index) { heard.push_back(index); });
    }
    QObject watcher;
    std::vector<int32_t> heard;
};

TEST_F(HighlightTest, CountModePressesHighlightTheObjectUnderThemAndAnnounceEachChangeOnce)
{
    ASSERT_EQ(view->ToolMode(), kCountMode);
    Press(QPoint(3, 2));  // the square's middle, not an outline point: the object's pixels count
    EXPECT_EQ(view->HighlightedObject(), 1);
    Press(QPoint(2, 1));  // the same object again
    Press(QPoint(8, 6));  // the bar
    EXPECT_EQ(view->HighlightedObject(), 0);
    Press(QPoint(0, 0));  // the background
    EXPECT_EQ(view->HighlightedObject(), kNoObject);
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 0, kNoObject}));
}

TEST_F(HighlightTest, SettersOutsideTheListClearAndANewObjectListDropsTheHighlight)
{
    view->SetHighlightedObject(1);
    view->SetHighlightedObject(2);  // there are two objects
    EXPECT_EQ(view->HighlightedObject(), kNoObject);
    view->SetHighlightedObject(0);
    Segment(document.objectSet, *document.Descriptor());
    document.ObjectsSegmented();
    EXPECT_EQ(view->HighlightedObject(), kNoObject) << "index 0 names another list's object now";
    view->NotifyStateChanged();
    EXPECT_EQ(heard, (std::vector<int32_t>{1, kNoObject, 0, kNoObject}));
}

TEST_F(HighlightTest, TheFirstTangentPickShowsUntilThePairIsComplete)
{
    ASSERT_TRUE(view->OnCommand(kCmdTangent));
    Press(QPoint(3, 2));
    EXPECT_EQ(view->HighlightedObject(), 1);
    Press(QPoint(0, 0));  // beside both: the first pick is still held
    EXPECT_EQ(view->HighlightedObject(), 1);
    Press(QPoint(8, 6));
    EXPECT_EQ(view->HighlightedObject(), kNoObject);
    EXPECT_EQ(document.dimensions.pendingFirst, -1);
}

TEST_F(HighlightTest, TheHighlightedOutlineIsDrawnOverItsObjectOnly)
{
    view->SetHighlightedObject(1);
    const QImage shown = Painted();
    ASSERT_EQ(shown.size(), QSize(12, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // Each ring pixel's cell, grown to 3 × 3: the square's 5 × 5 surroundings.
            const bool aroundRing = x >= 1 && x <= 5 && y >= 0 && y <= 4;
            EXPECT_EQ(Rgb(shown, x, y) == kHighlight, aroundRing) << "pixel " << x << ", " << y;
        }
}

// Several highlighted objects (a dock's several rows): all are drawn, the first is
// the highlighted object, repeats and indices outside the list are dropped, and
// only a change of the set is announced.
TEST_F(HighlightTest, SeveralHighlightedObjectsAreAllDrawnAndTheFirstIsTheHighlightedOne)
{
    view->SetHighlightedObjects({1, 7, 0, 1});
    EXPECT_EQ(view->HighlightedObjects(), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(view->HighlightedObject(), 1);
    const QImage shown = Painted();
    EXPECT_EQ(Rgb(shown, 1, 0), kHighlight) << "around the square";
    EXPECT_EQ(Rgb(shown, 9, 6), kHighlight) << "on the bar";
    EXPECT_NE(Rgb(shown, 11, 0), kHighlight) << "beside both";
    view->SetHighlightedObjects({1, 0});  // the same set
    view->SetHighlightedObjects({0, 1});  // the same objects, the bar first
    EXPECT_EQ(view->HighlightedObject(), 0);
    view->SetHighlightedObject(1);
    EXPECT_EQ(view->HighlightedObjects(), (std::vector<int32_t>{1}));
    view->SetHighlightedObjects({});
    EXPECT_EQ(view->HighlightedObject(), kNoObject);
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 0, 1, kNoObject}));
}

TEST(HighlightScrollTest, AnObjectOutOfViewIsScrolledToTheMiddleAndOneInViewStays)
{
    // A 400 × 300 image in a 100 × 100 window, the square placed near the bottom right.
    TestBitmap bitmap(400, 300, 24);
    bitmap.FillRect(350, 250, 10, 10, 0xFFFFFF);
    const ImageBlock block = bitmap.Release();
    MeasurementDocument document;
    CPibView view(document, PluginCommands());
    view.setFrameShape(QFrame::NoFrame);
    view.resize(100, 100);
    view.show();
    document.ReplaceImage(UniqueImageBlock(block));
    view.ShowDocumentImage();
    Segment(document.objectSet, *document.Descriptor());
    ASSERT_EQ(document.objectSet.objects.size(), 1u);

    view.ScrollObjectIntoView(0);
    const int h = view.horizontalScrollBar()->value(), v = view.verticalScrollBar()->value();
    // The object's middle (355, 255) in the middle of the window, as far as the range allows.
    EXPECT_EQ(h, std::min(355 - 50, view.horizontalScrollBar()->maximum()));
    EXPECT_EQ(v, std::min(255 - 50, view.verticalScrollBar()->maximum()));
    view.horizontalScrollBar()->setValue(h - 20);  // still wholly in view
    view.ScrollObjectIntoView(0);
    EXPECT_EQ(view.horizontalScrollBar()->value(), h - 20);
}

}  // namespace
