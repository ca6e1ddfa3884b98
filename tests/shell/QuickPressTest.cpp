// SPDX-License-Identifier: MIT
// Presses that follow each other quickly reach the view as double-clicks: each still counts.
#include "support/QtApplication.h"

#include "document/CommandIds.h"
#include "shell/ObjectViewFixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs short scripts of clicks against a shown view and checks the outcome in the view's zoom or
// in the document's dimensions. Each row picks a tool mode by command, then its presses go in
// order, the odd-indexed ones as double-click events, each followed by a release. The row's own
// check reads the result afterwards. The constant below is set before main starts the tests, since
// Qt widgets need an application object first.
[[maybe_unused]] const bool g_qt = UseQtApplication();

struct QuickCase {
    const char* name;
    int command;  // chooses the tool mode
    Qt::MouseButton button;
    std::vector<QPoint> presses;  // every second one arrives as a double-click
    std::function<void(const CPibView&, const MeasurementDocument&)> check;
};

void PrintTo(const QuickCase& c, std::ostream* os) { *os << c.name; }

class QuickPresses : public ObjectViewFixture, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickPresses, EveryPressCounts)
{
    const QuickCase& c = GetParam();
    // The client area has the image's size, so at the starting zoom of 1 the press points are also
    // image points.
    Show(SquareAndBar(), 12, 8);
    ASSERT_TRUE(view->OnCommand(c.command));
    for (size_t i = 0; i < c.presses.size(); ++i) {
        // Qt delivers the second of two quick presses as MouseButtonDblClick in place of
        // MouseButtonPress, so a view that handled just the latter would miss it.
        Press(c.presses[i], c.button, i % 2 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress);
        Press(c.presses[i], c.button, QEvent::MouseButtonRelease);
    }
    c.check(*view, document);
}

// (3, 2) is the middle of the square and no outline point, so a pick there has to work from inside
// the object.
const QPoint kSquare(3, 2), kBar(8, 6);

INSTANTIATE_TEST_SUITE_P(Cases, QuickPresses,
                         ::testing::Values(QuickCase{"FourZoomClicksZoomFourSteps",
                                                     kCmdZoom,
                                                     Qt::LeftButton,
                                                     {kSquare, kSquare, kSquare, kSquare},
                                                     [](const CPibView& v, const MeasurementDocument&) {
                                                         // Were the double-clicks ignored, presses 0 and 2
                                                         // alone would count and the zoom would stop at 2.
                                                         EXPECT_EQ(v.ZoomNumerator(), 4);  // 1 → 3/2 → 2 → 3 → 4
                                                         EXPECT_EQ(v.ZoomDenominator(), 1);
                                                     }},
                                           QuickCase{"QuickRightClicksZoomOutEachTime",
                                                     kCmdZoom,
                                                     Qt::RightButton,
                                                     {kSquare, kSquare, kSquare},
                                                     [](const CPibView& v, const MeasurementDocument&) {
                                                         // With the double-click lost, two steps would end at
                                                         // 3/4.
                                                         EXPECT_EQ(v.ZoomNumerator(), 2);  // 1 → 4/5 → 3/4 → 2/3
                                                         EXPECT_EQ(v.ZoomDenominator(), 3);
                                                     }},
                                           QuickCase{"ChainTakesTwoNeighboursClickedQuickly",
                                                     kCmdCentreDistance,
                                                     Qt::LeftButton,
                                                     {kSquare, kBar},
                                                     [](const CPibView&, const MeasurementDocument& d) {
                                                         // A wrong count ends the check here, before the next
                                                         // line indexes the chain.
                                                         ASSERT_EQ(d.dimensions.chains.size(), 1u);
                                                         EXPECT_EQ(d.dimensions.chains[0].size(), 2u);
                                                     }},
                                           QuickCase{"TangentPairCompletedByAQuickSecondPress",
                                                     kCmdTangent,
                                                     Qt::LeftButton,
                                                     {kSquare, kBar},
                                                     [](const CPibView&, const MeasurementDocument& d) {
                                                         // -1 means no first object is waiting; a lost second
                                                         // press would leave the square's index, 1, here.
                                                         EXPECT_EQ(d.dimensions.pendingFirst, -1);
                                                         EXPECT_FALSE(d.dimensions.tangents.empty());
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
