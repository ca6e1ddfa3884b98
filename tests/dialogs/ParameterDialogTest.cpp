// SPDX-License-Identifier: MIT
#include "ModalDriver.h"
#include "support/ScriptedPrompt.h"
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "common/QtConvert.h"
#include "segmentation/CParaDlg.h"
#include "shell/UiText.h"

#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace ParameterControls;

namespace {

// Runs CParaDlg as a real modal dialog and checks both what its controls show and what its fields
// hold afterwards. A test sets fields on the dialog, hands WhenModal a callback that reads, types
// and clicks, and then calls DoModal, which returns the number of the button that closed it: 1 for
// OK, 2 for Cancel. The callback has to be registered first, because DoModal doesn't return until
// the callback has closed the dialog. The scripted prompt supplies the answers of the font and
// colour dialogs and records each message, so tests that check several rounds clear its records or
// count across them.
[[maybe_unused]] const bool g_qt = UseQtApplication();

// The lowest byte of a ColorRef is red and the third is blue, the reverse of the usual RRGGBB
// notation: 0x0000FF is QColor(255, 0, 0).
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;

// A dialog filled as the Parameter command fills it, each limit distinct.
class ParameterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SegmentationParams limits;
        limits.grayMin = 180;
        limits.grayMax = 255;
        limits.areaMin = 3;
        limits.areaMax = 10000;
        limits.perimeterMin = 4;
        limits.perimeterMax = 9000;
        dialog.SetValues(limits);
        dialog.dimensionColour = kRed;
        dialog.numberColour = kGreen;
        // An index into the unit combo, counted from 0.
        dialog.unitChoice = 2;
        // With 96 pixels per inch this height is a 12 point font: 16 × 72 / 96 = 12.
        dialog.labelFont.height = -16;
        dialog.labelFont.weight = 400;
        dialog.labelFont.SetFaceName(u"DejaVu Sans");
        dialog.pixelsPerInch = 96;
    }

    // Declared before the dialog, so it is built first and destroyed last.
    ScriptedPrompt prompt;
    CParaDlg dialog;
};

TEST_F(ParameterDialogTest, OpensWithEveryValueInItsControl)
{
    // These checks run while the dialog is open. The closing click is part of the callback's job,
    // since DoModal waits for it.
    WhenModal([](QDialog* d) {
        EXPECT_EQ(TextOf(d, kGrayMinimumEdit), "180");
        EXPECT_EQ(TextOf(d, kGrayMaximumEdit), "255");
        EXPECT_EQ(TextOf(d, kAreaMinimumEdit), "3");
        EXPECT_EQ(TextOf(d, kAreaMaximumEdit), "10000");
        EXPECT_EQ(TextOf(d, kPerimeterMinimumEdit), "4");
        EXPECT_EQ(TextOf(d, kPerimeterMaximumEdit), "9000");
        EXPECT_EQ(TextOf(d, kFontNameEdit), "DejaVu Sans");
        EXPECT_EQ(TextOf(d, kFontSizeEdit), "12");
        EXPECT_EQ(ControlOf<QComboBox>(d, kUnitCombo)->currentIndex(), 2);
        Click(d, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    // OK without changes hands back what came in.
    EXPECT_EQ(dialog.Values().grayMin, 180);
    EXPECT_EQ(dialog.Values().grayMax, 255);
    EXPECT_EQ(dialog.Values().areaMin, 3);
    EXPECT_EQ(dialog.Values().areaMax, 10000);
    EXPECT_EQ(dialog.Values().perimeterMin, 4);
    EXPECT_EQ(dialog.Values().perimeterMax, 9000);
    EXPECT_EQ(dialog.unitChoice, 2);
    EXPECT_EQ(dialog.dimensionColour, kRed);
    EXPECT_TRUE(prompt.messages.empty());
}

struct FontSizeRow {
    int32_t height;
    int32_t pixelsPerInch;
    const char* shown;
};

// The size shown is the magnitude of the height × 72 / pixels per inch, rounded to a whole point.
TEST_F(ParameterDialogTest, ShowsTheLabelFontSizeInPoints)
{
    // 15 × 72 / 96 = 11.25 shows 11, and 16 × 72 / 120 = 9.6 shows 10. A positive height shows the
    // same size as its negative, and height 0 shows "0" instead of an empty field.
    const FontSizeRow rows[] = {
        {-16, 96, "12"}, {-15, 96, "11"}, {16, 96, "12"}, {-16, 120, "10"}, {-20, 144, "10"}, {0, 96, "0"},
    };
    for (const FontSizeRow& row : rows) {
        SCOPED_TRACE(row.height);
        SCOPED_TRACE(row.pixelsPerInch);
        // A new dialog for each row, so no size carries over from the row before; the fixture's
        // dialog isn't used here.
        CParaDlg d;
        d.labelFont.height = row.height;
        d.pixelsPerInch = row.pixelsPerInch;
        QString shown;
        WhenModal([&](QDialog* w) {
            shown = TextOf(w, kFontSizeEdit);
            // Cancel is enough, as the size is already in its field when the dialog opens.
            Click(w, 2);
        });
        EXPECT_EQ(d.DoModal(), 2);
        EXPECT_EQ(shown, row.shown);
    }
}

TEST(LabelFontPoints, RoundsToTheNearestPointAndSurvivesTheMostNegativeHeight)
{
    LogFontW font;
    font.height = -14;  // 10.5 pt rounds up
    EXPECT_EQ(LabelFontPoints(font, 96), 11);
    // The magnitude 2^31 doesn't fit in an int32_t. Taken in full it would give 1610612736, so the
    // expected value, one lower, pins the magnitude to 2^31 - 1.
    font.height = INT32_MIN;
    EXPECT_EQ(LabelFontPoints(font, 96), 1610612735);  // (2^31 - 1) × 72 / 96, rounded
}

struct ChosenFontRow {
    double points;
    const char* shown;
    int32_t height;  // of the record at 96 pixels per inch
};

TEST_F(ParameterDialogTest, ChosenFontShowsItsRoundedSizeAndFamily)
{
    // The height comes from the exact point size, not from the rounded one on show: 11.5 pt is
    // 11.5 × 96 / 72 = 15.33, so -15, while the "12" shown would give -16. In the same way 12.4 pt
    // is 16.53, so -17, though it also shows "12".
    const ChosenFontRow rows[] = {{10.5, "11", -14}, {9.0, "9", -12}, {11.5, "12", -15}, {12.4, "12", -17}};
    for (const ChosenFontRow& row : rows) {
        SCOPED_TRACE(row.points);
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSizeF(row.points);
        chosen.setItalic(true);
        prompt.fontAnswer = chosen;
        // Cleared for each row, so that the count of one below speaks for this row alone.
        prompt.fontCalls.clear();
        QString shownSize, shownName;
        WhenModal([&](QDialog* d) {
            // The prompt answers during the click, so both font fields can be read right after it,
            // before OK.
            Click(d, kFontButton);
            shownSize = TextOf(d, kFontSizeEdit);
            shownName = TextOf(d, kFontNameEdit);
            Click(d, 1);
        });
        ASSERT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(shownSize, row.shown);
        EXPECT_EQ(shownName, "DejaVu Serif");
        EXPECT_EQ(dialog.fontSize, row.shown);
        EXPECT_EQ(dialog.labelFont.height, row.height);
        EXPECT_EQ(dialog.labelFont.italic, 1);
        EXPECT_EQ(dialog.labelFont.FaceName(), u"DejaVu Serif");
        // The font dialog opens on the label font, offering screen fonts, with no owner.
        ASSERT_EQ(prompt.fontCalls.size(), 1u);
        EXPECT_FALSE(prompt.fontCalls[0].printerFonts);
        EXPECT_EQ(prompt.fontCalls[0].owner, nullptr);
        // All rows share one dialog, so the next row must start from the fixture's family and
        // height again.
        dialog.labelFont.SetFaceName(u"DejaVu Sans");
        dialog.labelFont.height = -16;
    }
}

TEST_F(ParameterDialogTest, FontOfferedIsTheLabelFont)
{
    // An empty answer stands for a cancelled font dialog.
    prompt.fontAnswer.reset();
    WhenModal([](QDialog* d) {
        Click(d, kFontButton);
        Click(d, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    ASSERT_EQ(prompt.fontCalls.size(), 1u);
    EXPECT_EQ(prompt.fontCalls[0].offered.family(), "DejaVu Sans");
    // A height of -16 is offered as a font 16 pixels high; the sign is dropped.
    EXPECT_EQ(prompt.fontCalls[0].offered.pixelSize(), 16);
    // Cancelled: the font and its shown size stay.
    EXPECT_EQ(dialog.labelFont.height, -16);
    // No test code sets this text: the dialog derived it from the label font, 16 × 72 / 96 = 12.
    EXPECT_EQ(dialog.fontSize, "12");
}

// The typed limit is not yet stored when the font button is clicked. Filling the font fields must
// not write the stored 180 back over it.
TEST_F(ParameterDialogTest, ChoosingAFontKeepsLimitsTypedBefore)
{
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(9);
    prompt.fontAnswer = chosen;
    WhenModal([](QDialog* d) {
        SetText(d, kGrayMinimumEdit, "77");
        Click(d, kFontButton);
        EXPECT_EQ(TextOf(d, kGrayMinimumEdit), "77");
        Click(d, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.Values().grayMin, 77);
}

struct BadEntryRow {
    int edit;
    const char* text;
};

TEST_F(ParameterDialogTest, TextThatIsNotAWholeNumberShowsThePromptAndKeepsTheDialogOpen)
{
    // One row for each of the six limits, each with another kind of bad text: letters, a number
    // with a letter after it, nothing, a fraction, a value above INT32_MAX and a doubled sign.
    const BadEntryRow rows[] = {
        {kGrayMinimumEdit, "abc"},      {kPerimeterMaximumEdit, "12x"},    {kGrayMaximumEdit, ""},
        {kPerimeterMinimumEdit, "1.5"}, {kAreaMaximumEdit, "99999999999"}, {kAreaMinimumEdit, "--3"}};
    for (const BadEntryRow& row : rows) {
        SCOPED_TRACE(row.edit);
        prompt.messages.clear();
        bool openAfterRefusal = false;
        WhenModal([&](QDialog* d) {
            SetText(d, row.edit, row.text);
            Click(d, 1);
            // Read between the two OK clicks: the first must leave the dialog open, and the
            // second, with a valid number, closes it.
            openAfterRefusal = d->isVisible();
            SetText(d, row.edit, "-7");
            Click(d, 1);
        });
        // The dialog is shared by the rows, so each one leaves -7 in its own limit. After six rows
        // all six limits hold it, which the checks after the loop rely on.
        ASSERT_EQ(dialog.DoModal(), 1);
        EXPECT_TRUE(openAfterRefusal);
        // Exactly one message: the refused click brings it up, and the accepted click adds none.
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, UiText(u"ids_dimen_entryinteger"));
    }
    // No range test: a negative value, a minimum above its maximum, are taken as typed.
    EXPECT_EQ(dialog.Values().grayMin, -7);
    EXPECT_EQ(dialog.Values().grayMax, -7);
    EXPECT_EQ(dialog.Values().perimeterMin, -7);
    EXPECT_EQ(dialog.Values().perimeterMax, -7);
    EXPECT_EQ(dialog.Values().areaMin, -7);
    EXPECT_EQ(dialog.Values().areaMax, -7);
}

// An empty maximum is no limit, the largest value, and opens as an empty field that
// says so; the minima and the gray window still need a number.
TEST_F(ParameterDialogTest, EmptyMaximumIsNoLimitBothWays)
{
    WhenModal([](QDialog* d) {
        SetText(d, kAreaMaximumEdit, "");
        // Text of blanks alone counts as empty too.
        SetText(d, kPerimeterMaximumEdit, "  ");
        Click(d, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.Values().areaMax, INT32_MAX);
    EXPECT_EQ(dialog.Values().perimeterMax, INT32_MAX);
    EXPECT_TRUE(prompt.messages.empty());

    // The second opening starts from the INT32_MAX just stored, which must show as an empty field
    // and not as 2147483647.
    WhenModal([](QDialog* d) {
        EXPECT_EQ(TextOf(d, kAreaMaximumEdit), "");
        EXPECT_EQ(TextOf(d, kPerimeterMaximumEdit), "");
        EXPECT_EQ(ControlOf<QLineEdit>(d, kAreaMaximumEdit)->placeholderText(), UiText(u"ids_dimen_nolimit"));
        // Without this, a missing catalogue text would equal a placeholder that was never set, and
        // the line above would pass.
        EXPECT_FALSE(UiText(u"ids_dimen_nolimit").isEmpty());
        EXPECT_EQ(TextOf(d, kAreaMinimumEdit), "3");
        Click(d, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.Values().areaMax, INT32_MAX) << "OK on the empty fields keeps no limit";
    EXPECT_EQ(dialog.Values().perimeterMax, INT32_MAX);

    // The first OK is refused for the empty minimum. The 5000 typed before it must survive the
    // refusal and be stored by the second OK.
    WhenModal([](QDialog* d) {
        SetText(d, kAreaMaximumEdit, "5000");
        SetText(d, kAreaMinimumEdit, "");
        Click(d, 1);
        SetText(d, kAreaMinimumEdit, "2");
        Click(d, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.Values().areaMax, 5000);
    EXPECT_EQ(dialog.Values().areaMin, 2);
    // The messages are not cleared in this test, so the count covers all three openings.
    ASSERT_EQ(prompt.messages.size(), 1u) << "an empty minimum is refused";
    EXPECT_EQ(prompt.messages[0].text, UiText(u"ids_dimen_entryinteger"));
}

TEST_F(ParameterDialogTest, UnitFollowsTheComboSelection)
{
    WhenModal([](QDialog* d) {
        // The fixture starts on entry 2, so a 1 afterwards can only come from this choice.
        Choose(d, kUnitCombo, 1);
        Click(d, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.unitChoice, 1);
}

TEST_F(ParameterDialogTest, StoredUnitOutsideTheListShowsNoEntryAndStays)
{
    dialog.unitChoice = 7;
    // Starts at a valid index, so the -1 expected below must have been read from the combo.
    int shownIndex = 0;
    WhenModal([&](QDialog* d) {
        shownIndex = ControlOf<QComboBox>(d, kUnitCombo)->currentIndex();
        Click(d, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(shownIndex, -1);
    // OK with no entry selected must not store the combo's -1 over the unit.
    EXPECT_EQ(dialog.unitChoice, 7);
}

// The OK in question is the colour dialog's. Its colour is in the field right after the click,
// while the Parameter dialog is still open, and a cancelled colour dialog leaves the field alone.
TEST_F(ParameterDialogTest, ColourDialogResultLandsInTheButtonColourOnlyOnOk)
{
    WhenModal([this](QDialog* d) {
        // The callback changes the scripted answer between clicks, so one opening covers a cancel
        // and two choices.
        prompt.colourAnswer.reset();
        Click(d, kDimensionColourButton);
        EXPECT_EQ(dialog.dimensionColour, kRed);
        prompt.colourAnswer = QColor(0, 0, 255);
        Click(d, kDimensionColourButton);
        // Blue sits in the third byte: QColor(0, 0, 255) becomes 0xFF0000.
        EXPECT_EQ(dialog.dimensionColour, 0xFF0000u);
        EXPECT_EQ(dialog.numberColour, kGreen);
        prompt.colourAnswer = QColor(255, 255, 0);
        Click(d, kNumberColourButton);
        EXPECT_EQ(dialog.numberColour, 0x00FFFFu);
        Click(d, 1);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    // Every time on black, whatever the current colour.
    ASSERT_EQ(prompt.coloursOffered.size(), 3u);
    // The cancelled click is among the three, as the prompt notes the colour it is offered
    // whatever the answer.
    for (const QColor& offered : prompt.coloursOffered) EXPECT_EQ(offered, QColor(Qt::black));
    EXPECT_EQ(dialog.dimensionColour, 0xFF0000u);
    EXPECT_EQ(dialog.numberColour, 0x00FFFFu);
}

TEST_F(ParameterDialogTest, ColourButtonsShowTheirColourInsideA3DFrame)
{
    // The frame colours are read before DoModal, so the dialog must already hold them once
    // constructed.
    const QColor light = ToQColor(dialog.highlightColour);
    const QColor dark = ToQColor(dialog.shadowColour);
    // With equal colours the checks below couldn't tell the lit edges from the shaded ones.
    ASSERT_NE(light, dark);
    EXPECT_EQ(light.rgb(), QGuiApplication::palette().color(QPalette::Light).rgb());
    EXPECT_EQ(dark.rgb(), QGuiApplication::palette().color(QPalette::Dark).rgb());
    struct Row {
        int button;
        QColor inside;
    };
    std::vector<QImage> images;
    prompt.colourAnswer = QColor(0, 0, 255);
    WhenModal([&](QDialog* d) {
        // The images are taken in the order of the rows further down: both buttons as they open,
        // then the number button again after its colour has changed.
        for (int id : {kDimensionColourButton, kNumberColourButton})
            images.push_back(ControlOf<QPushButton>(d, id)->grab().toImage());
        Click(d, kNumberColourButton);  // the new colour shows at the next paint
        images.push_back(ControlOf<QPushButton>(d, kNumberColourButton)->grab().toImage());
        Click(d, 2);
    });
    ASSERT_EQ(dialog.DoModal(), 2);
    const Row rows[] = {{kDimensionColourButton, QColor(255, 0, 0)},
                        {kNumberColourButton, QColor(0, 255, 0)},
                        {kNumberColourButton, QColor(0, 0, 255)}};
    ASSERT_EQ(images.size(), 3u);
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(rows[i].button);
        const QImage& img = images[i];
        const int w = img.width() / static_cast<int>(img.devicePixelRatio());
        const int h = img.height() / static_cast<int>(img.devicePixelRatio());
        // Large enough that the frame, the pixels just inside it and the middle are different
        // pixels.
        ASSERT_GT(w, 4);
        ASSERT_GT(h, 4);
        EXPECT_EQ(img.pixel(0, 0), light.rgb());
        EXPECT_EQ(img.pixel(0, h / 2), light.rgb());
        EXPECT_EQ(img.pixel(w / 2, 0), light.rgb());
        EXPECT_EQ(img.pixel(w - 1, h / 2), dark.rgb());
        EXPECT_EQ(img.pixel(w / 2, h - 1), dark.rgb());
        EXPECT_EQ(img.pixel(w - 1, 0), dark.rgb());  // the shadow covers the corners
        EXPECT_EQ(img.pixel(0, h - 1), dark.rgb());
        // The frame is one pixel wide: (1, 1) and (w - 2, h - 2) already show the button's colour.
        EXPECT_EQ(img.pixel(1, 1), rows[i].inside.rgb());
        EXPECT_EQ(img.pixel(w / 2, h / 2), rows[i].inside.rgb());
        EXPECT_EQ(img.pixel(w - 2, h - 2), rows[i].inside.rgb());
    }
}

}  // namespace
