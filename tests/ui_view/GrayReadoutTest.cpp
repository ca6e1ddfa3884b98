// SPDX-License-Identifier: MIT
// The gray pane: X, Y and the gray value under the mouse, for colour and gray images, in every tool mode.
#include "support/QtApplication.h"

#include "ui/CommandIds.h"
#include "ui_view/ObjectViewFixture.h"

#include <QtGui/QCursor>

#include <string>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

struct ReadoutCase {
    const char* name;
    uint16_t bits;
    uint32_t value;  // of pixel (50, 50): a colour for 24 bits, a table index otherwise
    uint32_t entry;  // the table's colour at that index
    int32_t gray;
};
void PrintTo(const ReadoutCase& c, std::ostream* os) { *os << c.name; }

class GrayReadout : public ObjectViewFixture, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(GrayReadout, ShowsThePixelsGrayInEveryModeAndNothingBesideTheImage)
{
    const ReadoutCase& c = GetParam();
    TestBitmap bitmap(100, 100, c.bits);
    if (c.bits <= 8) bitmap.SetColour(c.value, c.entry);
    bitmap.Set(50, 50, c.value);
    Show(bitmap.Release(), 500, 300);  // the image lies at (200, 100)-(300, 200)
    const QString expected = QStringLiteral("X: 50  Y: 50  Gray: %1").arg(c.gray);
    for (int32_t mode : {kTrackMode, kZoomMode, kCountMode, kCentreDistanceMode, kTangentMode}) {
        view->SetToolMode(mode);
        EXPECT_EQ(view->GrayText(QPoint(250, 150)), expected) << "mode " << mode;
        EXPECT_TRUE(view->GrayText(QPoint(10, 10)).isEmpty()) << "beside the image, mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GrayReadout,
                         ::testing::Values(ReadoutCase{"OneBit", 1, 1, 0xFFFFFF, 255},
                                           ReadoutCase{"FourBits", 4, 9, 0xFF0000, 77},
                                           ReadoutCase{"EightBits", 8, 130, 0x0A141E, 18},
                                           ReadoutCase{"TwentyFourBits", 24, 0x00FF00, 0, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectViewFixture, NoReadoutWhileSomethingElseTakesTheViewsPlace)
{
    TestBitmap bitmap(100, 100, 24);
    bitmap.Fill(0xFFFFFF);
    Show(bitmap.Release(), 500, 300);
    QCursor::setPos(view->viewport()->mapToGlobal(QPoint(250, 150)));
    ASSERT_EQ(view->PaneText(kPaneGray), QStringLiteral("X: 50  Y: 50  Gray: 255"));
    view->hide();  // as the print preview hides it
    EXPECT_EQ(view->PaneText(kPaneGray), QString());
}

}  // namespace
