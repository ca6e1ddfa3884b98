// SPDX-License-Identifier: MIT
#include "ModalDriver.h"
#include "ScriptedPrompt.h"
#include "ui_frame/QtTestMain.h"

#include "entry/ModuleState.h"
#include "segmentation/ParameterCommand.h"
#include "ui/CPibView.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Runs OnParameter with its modal dialog driven by a script and checks what confirming, cancelling
// or a refused entry leaves behind. The fixture loads the global Module() with an image, a stale
// object, a chain and a tangent record, and the view with known label settings. A test first hands
// WhenModal the clicks and edits, then calls OnParameter, and after it returns reads the results
// from Module() and the view. ScriptedPrompt stands in for the colour, font and message dialogs.
// Module() outlives a test, so TearDown has to put it back.
const auto* const g_qt = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Both stay int32_t because four bytes of each are copied straight into the header.
constexpr int32_t kWidth = 16;
constexpr int32_t kHeight = 12;

// A black 24-bit image with a white 2 × 2 square near the top and a white
// 3 × 3 square near the bottom: areas 4 and 9, the lower one listed first.
ImageBlock MakeTwoSquares()
{
    // Rows are padded to four bytes: (24 * 16 + 31) / 32 * 4 = 48, which here equals 3 * 16, so
    // there is no padding.
    const int32_t stride = ((24 * kWidth + 31) / 32) * 4;
    const size_t length = 40 + static_cast<size_t>(stride) * kHeight;
    // The zeroed memory gives black pixels and zero in the header fields not written below.
    // TearDown releases it with std::free, so it must come from the malloc family.
    auto* p = static_cast<uint8_t*>(std::calloc(1, length));
    const uint32_t headerSize = 40;
    const uint16_t planes = 1, bits = 24;
    std::memcpy(p, &headerSize, 4);
    std::memcpy(p + 4, &kWidth, 4);
    std::memcpy(p + 8, &kHeight, 4);
    std::memcpy(p + 12, &planes, 2);
    std::memcpy(p + 14, &bits, 2);
    auto white = [&](int32_t x, int32_t y) {
        // Rows are stored bottom first, so y is flipped: pixel (2, 2) lies in stored row 9, at
        // byte 40 + 9 * 48 + 6 = 478.
        uint8_t* px = p + 40 + static_cast<size_t>(kHeight - 1 - y) * stride + 3 * x;
        px[0] = px[1] = px[2] = 255;
    };
    for (int32_t y = 2; y < 4; ++y)
        for (int32_t x = 2; x < 4; ++x) white(x, y);
    // These rows are stored rows 4 to 2, ahead in memory of the smaller square's rows 9 and 8.
    for (int32_t y = 7; y < 10; ++y)
        for (int32_t x = 8; x < 11; ++x) white(x, y);
    // The caller takes over the memory.
    return ImageBlock{p, length};
}

// Keeps the order of the list, so comparing the result checks the order of the objects as well as
// their areas.
std::vector<int32_t> Areas()
{
    std::vector<int32_t> areas;
    for (const CRally& object : Module().objectSet.objects) areas.push_back(object.area);
    return areas;
}

// The module as a command finds it: an image, a stale object list that no
// segmentation of that image would give, a chain and a tangent record.
class ParameterCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModuleState& m = Module();
        // The block goes in before BuildImage, which gets no argument and so has to find it in the
        // module.
        m.currentBlock = MakeTwoSquares();
        m.BuildImage();
        ObjectParts stale;
        // The image has only 16 * 12 = 192 pixels, so finding 999 later proves that the list was
        // left alone.
        stale.area = 999;
        m.objectSet.objects.clear();
        m.objectSet.objects.push_back(stale);
        m.dimensions.chains = {Chain{ChainElement{1, 2, 3, 4}}};
        m.dimensions.tangents = {TangentRecord{}};
        // Must differ from kCountMode, or ExpectRunDone could not tell that the command switched
        // the mode.
        m.toolMode = kCentreDistanceMode;

        ViewSettings& s = view.Settings();
        s.dimensionColour = 0x123456;
        s.numberColour = 0x654321;
        s.unitChoice = 3;
        // At 96 pixels per inch 15 pixels are 11.25 pt, which the dialog shows as 11.
        s.labelFont.height = -15;
        s.labelFont.weight = 700;
        s.labelFont.SetFaceName(u"DejaVu Sans");
        before = s;
    }
    void TearDown() override
    {
        ModuleState& m = Module();
        // The image goes before the block it was built from is freed.
        m.ReleaseImage();
        std::free(m.currentBlock.data);
        m.currentBlock = ImageBlock{};
        m.objectSet.ClearObjects();
        // Some tests leave other limits behind; the next one expects to start from the defaults.
        m.objectSet.SetParams(SegmentationParams{});
        m.dimensions.Clear();
        m.toolMode = kCountMode;
    }

    void ExpectSettingsAsBefore() const
    {
        const ViewSettings& s = view.Settings();
        EXPECT_EQ(s.dimensionColour, before.dimensionColour);
        EXPECT_EQ(s.numberColour, before.numberColour);
        EXPECT_EQ(s.unitChoice, before.unitChoice);
        EXPECT_EQ(s.labelFont, before.labelFont);
    }
    // Says nothing about the objects: it also holds when the old list stays, so tests check
    // Areas() separately.
    void ExpectRunDone() const
    {
        EXPECT_TRUE(Module().dimensions.chains.empty());
        EXPECT_TRUE(Module().dimensions.tangents.empty());
        EXPECT_TRUE(view.ChangeFlags() & kObjectsFound);
        EXPECT_EQ(Module().toolMode, kCountMode);
    }

    // Declared ahead of the view so that it is installed before the view exists and removed only
    // after the view is gone.
    ScriptedPrompt prompt;
    CPibView view;
    ViewSettings before;
};

TEST_F(ParameterCommandTest, ConfirmingWithoutChangesSegmentsAgainAndEmptiesTheDimensions)
{
    // The point size expected below depends on this resolution.
    ASSERT_EQ(view.logicalDpiY(), 96);
    // Registered before OnParameter, which does not return until the dialog has closed.
    WhenModal([](QDialog* d) {
        // The object set's limits and the view's label settings come in.
        EXPECT_EQ(TextOf(d, 1057), "180");
        EXPECT_EQ(TextOf(d, 1059), "255");
        EXPECT_EQ(TextOf(d, 1061), "0");
        EXPECT_EQ(TextOf(d, 1063), "10000");
        EXPECT_EQ(TextOf(d, 1064), "0");
        EXPECT_EQ(TextOf(d, 1065), "10000");
        EXPECT_EQ(TextOf(d, 1068), "DejaVu Sans");
        EXPECT_EQ(TextOf(d, 1069), "11");
        EXPECT_EQ(ControlOf<QComboBox>(d, 1067)->currentIndex(), 3);
        Click(d, 1);
    });
    OnParameter(view);
    // The stale 999 is gone, so the image really was segmented again.
    EXPECT_EQ(Areas(), (std::vector<int32_t>{9, 4}));
    ExpectRunDone();
    ExpectSettingsAsBefore();
    EXPECT_EQ(Module().objectSet.Params(), SegmentationParams{});
}

TEST_F(ParameterCommandTest, ConfirmingHandsTheEditedValuesBack)
{
    QFont nine(QStringLiteral("DejaVu Serif"));
    nine.setPointSize(9);
    prompt.fontAnswer = nine;
    prompt.colourAnswer = QColor(0, 0, 255);
    WhenModal([](QDialog* d) {
        SetText(d, 1057, "100");
        // Above the largest 8-bit gray, yet taken as typed; white at 255 lies within 100 to 300.
        SetText(d, 1059, "300");
        SetText(d, 1061, "5");
        SetText(d, 1063, "50");
        SetText(d, 1064, "1");
        SetText(d, 1065, "40");
        Choose(d, 1067, 1);
        Click(d, 1053);
        Click(d, 1070);
        Click(d, 1);
    });
    OnParameter(view);
    // In each pair the maximum comes first: 300 and 100 are the gray limits, 50 and 5 the area
    // limits.
    const SegmentationParams expected{300, 100, 50, 5, 40, 1};
    EXPECT_EQ(Module().objectSet.Params(), expected);
    EXPECT_EQ(Areas(), (std::vector<int32_t>{9}));  // the 2 × 2 square is below the area minimum
    ExpectRunDone();
    const ViewSettings& s = view.Settings();
    EXPECT_EQ(s.unitChoice, 1);
    // The chosen blue, QColor(0, 0, 255), is stored with blue in the high byte and red in the low
    // one.
    EXPECT_EQ(s.numberColour, 0xFF0000u);
    // Button 1066 was not clicked, so the other colour must stay.
    EXPECT_EQ(s.dimensionColour, before.dimensionColour);
    EXPECT_EQ(s.labelFont.FaceName(), u"DejaVu Serif");
    EXPECT_EQ(s.labelFont.height, -12);  // 9 pt at 96 pixels per inch
}

TEST_F(ParameterCommandTest, CancelKeepsObjectsDimensionsAndSettingsWhateverWasChanged)
{
    // Two ways out: the cancel button, and reject(), which Qt also calls for the Escape key.
    const std::function<void(QDialog*)> ends[] = {[](QDialog* d) { Click(d, 2); }, [](QDialog* d) { d->reject(); }};
    QFont nine(QStringLiteral("DejaVu Serif"));
    nine.setPointSize(9);
    prompt.fontAnswer = nine;
    prompt.colourAnswer = QColor(0, 0, 255);
    for (const auto& end : ends) {
        WhenModal([&](QDialog* d) {
            SetText(d, 1057, "0");
            // An area limit of 3 would drop both squares, so limits that slipped through would
            // show in the object list.
            SetText(d, 1063, "3");
            Choose(d, 1067, 0);
            Click(d, 1066);
            Click(d, 1053);
            Click(d, 1070);
            end(d);
        });
        OnParameter(view);
        EXPECT_EQ(Areas(), (std::vector<int32_t>{999}));
        EXPECT_EQ(Module().dimensions.chains.size(), 1u);
        EXPECT_EQ(Module().dimensions.tangents.size(), 1u);
        EXPECT_EQ(view.ChangeFlags(), 0u);
        EXPECT_EQ(Module().toolMode, kCentreDistanceMode);
        EXPECT_EQ(Module().objectSet.Params(), SegmentationParams{});
        ExpectSettingsAsBefore();
    }
    // Two of the clicked buttons ask for a colour, and there are two rounds: 2 * 2 = 4.
    EXPECT_EQ(prompt.coloursOffered.size(), 4u);  // the dialog did take the changes
}

// One edit that lifts a minimum just over its default maximum, such as 256 over 255 or 10001 over
// 10000.
struct InvertedRow {
    int edit;
    const char* text;
};

TEST_F(ParameterCommandTest, InvertedLimitsKeepThePreviousObjectsButEmptyTheDimensions)
{
    const InvertedRow rows[] = {{1057, "256"}, {1061, "10001"}, {1064, "10001"}};
    for (const InvertedRow& row : rows) {
        SCOPED_TRACE(row.edit);
        // The rows share one fixture and the round before emptied these lists, so they are filled
        // again.
        Module().dimensions.chains = {Chain{}};
        Module().dimensions.tangents = {TangentRecord{}};
        Module().toolMode = kTangentMode;
        // Without this the flag from the round before would satisfy ExpectRunDone.
        view.SetFlag(kObjectsFound, false);
        WhenModal([&](QDialog* d) {
            SetText(d, row.edit, row.text);
            Click(d, 1);
        });
        OnParameter(view);
        EXPECT_TRUE(prompt.messages.empty());  // accepted as typed
        EXPECT_EQ(Areas(), (std::vector<int32_t>{999}));
        ExpectRunDone();
        // Otherwise the next row would start with this row's inverted limits and no longer test
        // its own alone.
        Module().objectSet.SetParams(SegmentationParams{});
    }
}

TEST_F(ParameterCommandTest, WithoutAnImageEverythingButTheSegmentationApplies)
{
    // Only the image goes; currentBlock stays set, and TearDown still frees it.
    Module().ReleaseImage();
    WhenModal([](QDialog* d) {
        SetText(d, 1057, "10");
        Choose(d, 1067, 2);
        Click(d, 1);
    });
    OnParameter(view);
    EXPECT_EQ(Areas(), (std::vector<int32_t>{999}));
    EXPECT_EQ(Module().objectSet.grayMin, 10);
    EXPECT_EQ(view.Settings().unitChoice, 2);
    ExpectRunDone();
}

TEST_F(ParameterCommandTest, ANonNumberKeepsTheDialogOpenUntilCorrected)
{
    bool openAfterRefusal = false;
    WhenModal([&](QDialog* d) {
        SetText(d, 1059, "many");
        Click(d, 1);
        // Has to be read inside the script, since the dialog is closed by the time OnParameter
        // returns.
        openAfterRefusal = d->isVisible();
        SetText(d, 1059, "255");
        Click(d, 1);
    });
    OnParameter(view);
    EXPECT_TRUE(openAfterRefusal);
    // One message for the refused text and none for the corrected one.
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(Areas(), (std::vector<int32_t>{9, 4}));
    ExpectRunDone();
}

}  // namespace
