// SPDX-License-Identifier: MIT
#include "ModalDriver.h"
#include "support/ScriptedPrompt.h"
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "common/LargeBlockAllocator.h"
#include "segmentation/CParaDlg.h"
#include "segmentation/ParameterCommand.h"
#include "support/TestBitmap.h"
#include "shell/CPibView.h"
#include "document/UndoStack.h"

#include <QtWidgets/QCheckBox>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace ParameterControls;

namespace {

// Runs during static initialisation, before gtest starts the first test: the view and the dialogs
// are widgets, and Qt needs its application object before any widget is built. The variable is
// there only to make the call happen.
[[maybe_unused]] const bool g_qt = UseQtApplication();

// The image has 16 × 12 = 192 pixels. Both squares lie clear of its edges and of each other: the
// small one covers columns 2–3 and rows 2–3, the large one columns 8–10 and rows 7–9.
constexpr int32_t kWidth = 16;
constexpr int32_t kHeight = 12;

// A black 24-bit image with a white 2 × 2 square near the top and a white
// 3 × 3 square near the bottom: areas 4 and 9, the lower one listed first.
ImageBlock MakeTwoSquares()
{
    // Release hands the bare block to the caller, which has to take ownership; the fixture does so
    // by wrapping it in a UniqueImageBlock.
    return TestBitmap(kWidth, kHeight).FillRect(2, 2, 2, 2, 0xFFFFFF).FillRect(8, 7, 3, 3, 0xFFFFFF).Release();
}

// The measurement as a command finds it: an image, a stale object list that no
// segmentation of that image would give, a chain and a tangent record.
class ParameterCommandTest : public ::testing::Test {
protected:
    // Every value set here is one a test can recognise later. The tool mode is not kCountMode, so
    // a run that switches to it shows, and the two colours differ, so mixing them up would show
    // too. The copy in `before` has to come last, after all settings are made.
    void SetUp() override
    {
        GiveStaleMeasurement();
        view.SetToolMode(kCentreDistanceMode);

        ViewSettings& s = view.Settings();
        s.dimensionColour = 0x123456;
        s.numberColour = 0x654321;
        s.unitChoice = 3;
        s.labelFont.height = -15;
        s.labelFont.weight = 700;
        s.labelFont.SetFaceName(u"DejaVu Sans");
        before = s;
    }
    // Compares the five settings listed here and no others; objectColour and placeLabels are not
    // covered, so the tests that change those check them on their own.
    void ExpectSettingsAsBefore() const
    {
        const ViewSettings& s = view.Settings();
        EXPECT_EQ(s.dimensionColour, before.dimensionColour);
        EXPECT_EQ(s.numberColour, before.numberColour);
        EXPECT_EQ(s.unitChoice, before.unitChoice);
        EXPECT_EQ(s.labelFont, before.labelFont);
        EXPECT_EQ(s.labelHalo, before.labelHalo);
    }
    // The traces a confirmed run leaves: no chains, no tangents, the kObjectsFound flag and count
    // mode. The object list is left out on purpose, because with inverted limits or without an
    // image these traces appear while the old objects stay. Tests check the objects through
    // Areas().
    void ExpectRunDone() const
    {
        EXPECT_TRUE(document.dimensions.chains.empty());
        EXPECT_TRUE(document.dimensions.tangents.empty());
        EXPECT_TRUE(view.ChangeFlags() & kObjectsFound);
        EXPECT_EQ(view.ToolMode(), kCountMode);
    }
    // Keeps the order of the object list, so comparing with {9, 4} also checks that the lower
    // square comes first.
    std::vector<int32_t> Areas() const
    {
        std::vector<int32_t> areas;
        for (const CRally& object : document.objectSet.objects) areas.push_back(object.area);
        return areas;
    }
    // An area of 999 is impossible in an image of 192 pixels, so finding it afterwards proves that
    // no segmentation replaced the list. The list is cleared first, which lets a test call this
    // again for each row. Flags, limits and tool mode are not touched; a test that loops has to
    // reset those itself.
    void GiveStaleMeasurement()
    {
        ObjectParts stale;
        stale.area = 999;
        document.objectSet.objects.clear();
        document.objectSet.objects.push_back(stale);
        document.dimensions.chains = {Chain{ChainElement{1, 2, 3, 4}}};
        document.dimensions.tangents = {TangentRecord{}};
    }

    ScriptedPrompt prompt;
    // The view is built on the document, so the document must be declared before it: members are
    // constructed in this order and destroyed in reverse, and the view is gone before its
    // document.
    MeasurementDocument document{UniqueImageBlock(MakeTwoSquares())};
    CPibView view{document};
    ViewSettings before;
};

TEST_F(ParameterCommandTest, ConfirmingBeforeAnySegmentationSegmentsAndEmptiesTheDimensions)
{
    // The font expectations depend on this resolution: the fixture's height of 15 pixels is 15 ×
    // 72 / 96 = 11.25 points, which the dialog shows as 11. Another resolution stops the test here
    // instead of failing on a puzzling font size.
    ASSERT_EQ(view.logicalDpiY(), 96);
    // The step has to be queued before OnParameter is called, because that call returns only when
    // the dialog has closed. The zero timer fires inside the dialog's own event loop.
    WhenModal([](QDialog* d) {
        // The object set's limits and the view's label settings come in.
        EXPECT_EQ(TextOf(d, kGrayMinimumEdit), "180");
        EXPECT_EQ(TextOf(d, kGrayMaximumEdit), "255");
        EXPECT_EQ(TextOf(d, kAreaMinimumEdit), "0");
        EXPECT_EQ(TextOf(d, kAreaMaximumEdit), "10000");
        EXPECT_EQ(TextOf(d, kPerimeterMinimumEdit), "0");
        EXPECT_EQ(TextOf(d, kPerimeterMaximumEdit), "10000");
        EXPECT_EQ(TextOf(d, kFontNameEdit), "DejaVu Sans");
        EXPECT_EQ(TextOf(d, kFontSizeEdit), "11");
        EXPECT_EQ(ControlOf<QComboBox>(d, kUnitCombo)->currentIndex(), 3);
        EXPECT_TRUE(ControlOf<QCheckBox>(d, kHaloCheck)->isChecked()) << "the halo is on by default";
        // Id 1 is the button that confirms, id 2 the one that cancels.
        Click(d, 1);
    });
    // The limits are unchanged, yet this segments, because the fixture leaves kObjectsFound unset.
    // With the flag set, the same confirmation keeps the objects, as the test of unchanged limits
    // shows.
    OnParameter(view);
    EXPECT_EQ(Areas(), (std::vector<int32_t>{9, 4}));
    ExpectRunDone();
    ExpectSettingsAsBefore();
    EXPECT_EQ(document.objectSet.Params(), SegmentationParams{});
}

// Auto fills the gray fields from Otsu's threshold of the image (black and white: T = 0),
// for bright objects or, with the box checked, for dark ones; ticking or unticking the
// box fills them anew at once; OK applies them.
TEST_F(ParameterCommandTest, AutoFillsTheGrayWindowThatOkApplies)
{
    WhenModal([](QDialog* d) {
        Click(d, kAutoButton);
        // With T = 0 the bright window runs from T + 1 = 1 to 255, and the dark one from 0 to T,
        // which is 0 to 0.
        EXPECT_EQ(TextOf(d, kGrayMinimumEdit), "1");
        EXPECT_EQ(TextOf(d, kGrayMaximumEdit), "255");
        ControlOf<QCheckBox>(d, kDarkObjectsBox)->click();
        EXPECT_EQ(TextOf(d, kGrayMinimumEdit), "0");
        EXPECT_EQ(TextOf(d, kGrayMaximumEdit), "0");
        ControlOf<QCheckBox>(d, kDarkObjectsBox)->click();
        EXPECT_EQ(TextOf(d, kGrayMinimumEdit), "1") << "unticked: bright objects again, without Auto";
        EXPECT_EQ(TextOf(d, kGrayMaximumEdit), "255");
        Click(d, 1);
    });
    OnParameter(view);
    EXPECT_EQ(document.objectSet.params.grayMin, 1);
    EXPECT_EQ(document.objectSet.params.grayMax, 255);
    EXPECT_EQ(Areas(), (std::vector<int32_t>{9, 4}));
}

// One change that must not cause a segmentation: `edit` makes it in the open dialog just before
// OK, and `check` looks at the view's settings after the command has returned.
struct LabelOnlyRow {
    const char* name;
    std::function<void(QDialog*)> edit;
    std::function<void(const ViewSettings&)> check;
};

TEST_F(ParameterCommandTest, ConfirmingWithTheSameLimitsKeepsObjectsDimensionsAndToolMode)
{
    // Pure blue. The settings keep blue in the highest of the three colour bytes, so the rows
    // below expect 0xFF0000 and not 0x0000FF.
    prompt.colourAnswer = QColor(0, 0, 255);
    const LabelOnlyRow rows[] = {
        {"nothing changed", [](QDialog*) {}, [&](const ViewSettings&) { ExpectSettingsAsBefore(); }},
        {"unit", [](QDialog* d) { Choose(d, kUnitCombo, 1); },
         [](const ViewSettings& s) { EXPECT_EQ(s.unitChoice, 1); }},
        {"number colour", [](QDialog* d) { Click(d, kNumberColourButton); },
         [](const ViewSettings& s) { EXPECT_EQ(s.numberColour, 0xFF0000u); }},
        {"object colour", [](QDialog* d) { Click(d, kObjectColourButton); },
         [](const ViewSettings& s) { EXPECT_EQ(s.objectColour, 0xFF0000u); }},
        {"halo", [](QDialog* d) { ControlOf<QCheckBox>(d, kHaloCheck)->click(); },
         [](const ViewSettings& s) { EXPECT_EQ(s.labelHalo, 0); }},
        {"label placement", [](QDialog* d) { ControlOf<QCheckBox>(d, kPlaceLabelsCheck)->click(); },
         [](const ViewSettings& s) { EXPECT_EQ(s.placeLabels, 0); }},
        // A limit typed anew with the value it had is no change.
        {"limit retyped", [](QDialog* d) { SetText(d, kGrayMinimumEdit, "180"); }, [](const ViewSettings&) {}},
    };
    for (const LabelOnlyRow& row : rows) {
        SCOPED_TRACE(row.name);
        GiveStaleMeasurement();
        // The previous row was confirmed and its change is still in the view, so each row starts
        // again from the fixture's settings.
        view.Settings() = before;
        // Marks the held objects as found. Without the flag, OK would segment even with equal
        // limits and the 999 object would be lost.
        view.SetFlag(kObjectsFound, true);
        view.SetToolMode(kCentreDistanceMode);
        WhenModal([&](QDialog* d) {
            row.edit(d);
            Click(d, 1);
        });
        OnParameter(view);
        EXPECT_EQ(Areas(), (std::vector<int32_t>{999})) << "the objects of these limits are the ones held";
        EXPECT_EQ(document.dimensions.chains, (std::vector<Chain>{Chain{ChainElement{1, 2, 3, 4}}}));
        EXPECT_EQ(document.dimensions.tangents.size(), 1u);
        EXPECT_EQ(view.ToolMode(), kCentreDistanceMode);
        EXPECT_TRUE(view.ChangeFlags() & kObjectsFound);
        row.check(view.Settings());
    }
}

struct LimitRow {
    int edit;
    const char* text;
};

// The counterpart of the test before: the flag is set here too, so the changed limit alone must
// cause the run. Each row changes one limit, which shows that all six take part in the comparison.
TEST_F(ParameterCommandTest, ChangingAnyOfTheSixLimitsSegmentsAndEmptiesTheDimensions)
{
    // Each still finds both squares (or the larger one), so only the limit itself differs.
    const LimitRow rows[] = {{kGrayMinimumEdit, "181"},  {kGrayMaximumEdit, "300"},    {kAreaMinimumEdit, "1"},
                             {kAreaMaximumEdit, "9999"}, {kPerimeterMinimumEdit, "1"}, {kPerimeterMaximumEdit, "9999"}};
    for (const LimitRow& row : rows) {
        SCOPED_TRACE(row.edit);
        GiveStaleMeasurement();
        // The previous row's limit was stored on OK. Back at the defaults, the dialog differs from
        // the stored limits only in the field this row types.
        document.objectSet.SetParams(SegmentationParams{});
        view.SetFlag(kObjectsFound, true);
        view.SetToolMode(kTangentMode);
        WhenModal([&](QDialog* d) {
            SetText(d, row.edit, row.text);
            Click(d, 1);
        });
        OnParameter(view);
        EXPECT_EQ(Areas(), (std::vector<int32_t>{9, 4}));
        ExpectRunDone();
    }
}

TEST_F(ParameterCommandTest, ConfirmingHandsTheEditedValuesBack)
{
    // The prompt gives this font and the colour below as its answers when the dialog's font and
    // colour buttons are clicked.
    QFont nine(QStringLiteral("DejaVu Serif"));
    nine.setPointSize(9);
    prompt.fontAnswer = nine;
    prompt.colourAnswer = QColor(0, 0, 255);
    WhenModal([](QDialog* d) {
        SetText(d, kGrayMinimumEdit, "100");
        SetText(d, kGrayMaximumEdit, "300");
        SetText(d, kAreaMinimumEdit, "5");
        SetText(d, kAreaMaximumEdit, "50");
        SetText(d, kPerimeterMinimumEdit, "1");
        SetText(d, kPerimeterMaximumEdit, "40");
        Choose(d, kUnitCombo, 1);
        Click(d, kNumberColourButton);
        Click(d, kFontButton);
        ControlOf<QCheckBox>(d, kHaloCheck)->click();
        Click(d, 1);
    });
    OnParameter(view);
    // The fields stand with each maximum before its minimum: gray 300 and 100, area 50 and 5,
    // perimeter 40 and 1. A gray maximum above 255 is kept as typed.
    const SegmentationParams expected{300, 100, 50, 5, 40, 1};
    EXPECT_EQ(document.objectSet.Params(), expected);
    EXPECT_EQ(Areas(), (std::vector<int32_t>{9}));  // the 2 × 2 square is below the area minimum
    ExpectRunDone();
    const ViewSettings& s = view.Settings();
    EXPECT_EQ(s.unitChoice, 1);
    EXPECT_EQ(s.numberColour, 0xFF0000u);
    // Only the number colour's button was clicked, so the dimension colour must not follow it.
    EXPECT_EQ(s.dimensionColour, before.dimensionColour);
    EXPECT_EQ(s.labelFont.FaceName(), u"DejaVu Serif");
    EXPECT_EQ(s.labelFont.height, -12);  // 9 pt at 96 pixels per inch
    EXPECT_EQ(s.labelHalo, 0) << "the halo was turned off";
}

TEST_F(ParameterCommandTest, CancelKeepsObjectsDimensionsAndSettingsWhateverWasChanged)
{
    // Two ways out that must act alike: the Cancel button, and rejecting the dialog directly.
    const std::function<void(QDialog*)> ends[] = {[](QDialog* d) { Click(d, 2); }, [](QDialog* d) { d->reject(); }};
    QFont nine(QStringLiteral("DejaVu Serif"));
    nine.setPointSize(9);
    prompt.fontAnswer = nine;
    prompt.colourAnswer = QColor(0, 0, 255);
    // Nothing is reset between the two rounds, so anything the first one let through would also
    // show in the second.
    for (const auto& end : ends) {
        WhenModal([&](QDialog* d) {
            SetText(d, kGrayMinimumEdit, "0");
            // An area maximum of 3 would shut out both squares, with areas 4 and 9, so applying it
            // by mistake would change the object list.
            SetText(d, kAreaMaximumEdit, "3");
            Choose(d, kUnitCombo, 0);
            Click(d, kDimensionColourButton);
            Click(d, kNumberColourButton);
            Click(d, kFontButton);
            end(d);
        });
        OnParameter(view);
        EXPECT_EQ(Areas(), (std::vector<int32_t>{999}));
        EXPECT_EQ(document.dimensions.chains.size(), 1u);
        EXPECT_EQ(document.dimensions.tangents.size(), 1u);
        EXPECT_EQ(view.ChangeFlags(), 0u);
        EXPECT_EQ(view.ToolMode(), kCentreDistanceMode);
        EXPECT_EQ(document.objectSet.Params(), SegmentationParams{});
        ExpectSettingsAsBefore();
    }
    // Two colour buttons in each of two rounds make four offers.
    EXPECT_EQ(prompt.coloursOffered.size(), 4u);  // the dialog did take the changes
}

struct InvertedRow {
    int edit;
    const char* text;
};

TEST_F(ParameterCommandTest, InvertedLimitsKeepThePreviousObjectsButEmptyTheDimensions)
{
    // Each minimum is one above the default maximum of its pair: 256 against 255, and 10001
    // against 10000.
    const InvertedRow rows[] = {
        {kGrayMinimumEdit, "256"}, {kAreaMinimumEdit, "10001"}, {kPerimeterMinimumEdit, "10001"}};
    for (const InvertedRow& row : rows) {
        SCOPED_TRACE(row.edit);
        // Only the dimensions are filled again. The stale object from SetUp has to last through
        // all the rows, since none of them may replace it.
        document.dimensions.chains = {Chain{}};
        document.dimensions.tangents = {TangentRecord{}};
        view.SetToolMode(kTangentMode);
        // Cleared so that ExpectRunDone shows this row's run setting the flag, not an earlier one.
        view.SetFlag(kObjectsFound, false);
        WhenModal([&](QDialog* d) {
            SetText(d, row.edit, row.text);
            Click(d, 1);
        });
        OnParameter(view);
        EXPECT_TRUE(prompt.messages.empty());  // accepted as typed
        EXPECT_EQ(Areas(), (std::vector<int32_t>{999}));
        ExpectRunDone();
        // The inverted limits were stored, so the defaults go back in and the next row inverts
        // only its own pair.
        document.objectSet.SetParams(SegmentationParams{});
    }
}

TEST_F(ParameterCommandTest, WithoutAnImageEverythingButTheSegmentationApplies)
{
    document.ReplaceImage(UniqueImageBlock());
    // Comes after the image is taken away, so that the command starts from the stale objects
    // whatever replacing the image did to them.
    GiveStaleMeasurement();
    WhenModal([](QDialog* d) {
        SetText(d, kGrayMinimumEdit, "10");
        Choose(d, kUnitCombo, 2);
        Click(d, 1);
    });
    OnParameter(view);
    EXPECT_EQ(Areas(), (std::vector<int32_t>{999}));
    // The new limit is stored even though there was nothing to segment.
    EXPECT_EQ(document.objectSet.params.grayMin, 10);
    EXPECT_EQ(view.Settings().unitChoice, 2);
    ExpectRunDone();
}

TEST_F(ParameterCommandTest, ANonNumberKeepsTheDialogOpenUntilCorrected)
{
    bool openAfterRefusal = false;
    WhenModal([&](QDialog* d) {
        SetText(d, kGrayMaximumEdit, "many");
        Click(d, 1);
        // Has to be read here, between the two clicks; once OnParameter returns, the dialog is
        // closed either way. The captured local is still alive, because the step runs inside that
        // call.
        openAfterRefusal = d->isVisible();
        SetText(d, kGrayMaximumEdit, "255");
        Click(d, 1);
    });
    OnParameter(view);
    EXPECT_TRUE(openAfterRefusal);
    // OK was clicked twice, but only the first click met text that is no number.
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(Areas(), (std::vector<int32_t>{9, 4}));
    ExpectRunDone();
}

}  // namespace

// A 2000 × 2000 image of gray values at random, half of them from 128 up: a million
// runs, and objects by the ten thousand within the default limits.
static ImageBlock MakeNoise() { return GrayNoise(2000, 2000, 12345).Release(); }

// When the new objects don't fit in memory, the message says so and the measurement
// stays as it was: objects, dimensions, parameters, flags, tool mode, no undo step.
TEST(ParameterCommandMemory, ObjectsThatDoNotFitKeepTheMeasurement)
{
    ScriptedPrompt prompt;
    MeasurementDocument document{UniqueImageBlock(MakeNoise())};
    CPibView view{document};
    ObjectParts stale;
    stale.area = 999;
    document.objectSet.objects.push_back(stale);
    const Chain chain{ChainElement{1, 2, 3, 4}};
    document.dimensions.chains = {chain};
    // The flag alone would let the objects stand; it is the changed gray minimum of 128 that makes
    // the command segment and meet the memory limit.
    view.SetFlag(kObjectsFound, true);
    view.SetToolMode(kCentreDistanceMode);
    const SegmentationParams params = document.objectSet.Params();

    // 1,048,576 bytes. Set only after the image, document and view exist, so that it bears on the
    // command and not on the setup.
    SetLargeBlockLimit(int64_t{1} << 20);
    WhenModal([](QDialog* d) {
        SetText(d, kGrayMinimumEdit, "128");
        Click(d, 1);
    });
    OnParameter(view);
    // Zero lifts the limit again. This comes before the assertions because a failing ASSERT leaves
    // the test at once, and the limit would then stay in force for the tests that follow.
    SetLargeBlockLimit(0);

    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, ToQString(LocalText(u"ids_dimen_outofmemory")));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Error);
    ASSERT_EQ(document.objectSet.objects.size(), 1u);
    EXPECT_EQ(document.objectSet.objects[0].area, 999);
    EXPECT_EQ(document.dimensions.chains, std::vector<Chain>{chain});
    // The 128 typed in the dialog must not remain stored beside objects found with the old limits.
    EXPECT_EQ(document.objectSet.Params(), params);
    EXPECT_TRUE(view.ChangeFlags() & kObjectsFound);
    EXPECT_EQ(view.ToolMode(), kCentreDistanceMode);
    EXPECT_FALSE(view.UndoHistory().CanUndo());

    // With the memory there, the same confirmation segments.
    WhenModal([](QDialog* d) {
        // Typed again because the failed run left the old minimum in place, and the dialog opens
        // with that.
        SetText(d, kGrayMinimumEdit, "128");
        Click(d, 1);
    });
    OnParameter(view);
    // The prompt's list still holds the message of the failed run, so a count of one means that
    // this run added none.
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_GT(document.objectSet.objects.size(), 10000u);
    EXPECT_TRUE(document.dimensions.chains.empty());
    EXPECT_TRUE(view.UndoHistory().CanUndo());
}
