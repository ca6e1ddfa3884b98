// SPDX-License-Identifier: MIT
// What the first status pane says about the objects: their count after a segmentation, the
// object under a press in the count mode, and a press that met none.
#include "support/QtApplication.h"

#include "PluginRecord.h"
#include "files/MeasurementFile.h"
#include "shared/DibHeader.h"
#include "image/ImageOrigin.h"
#include "segmentation/SegmentDocument.h"
#include "support/FrameSupport.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"
#include "document/CommandIds.h"
#include "shell/ObjectStatus.h"
#include "shell/ObjectViewFixture.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtGui/QStatusTipEvent>
#include <QtWidgets/QLabel>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Checks the texts of the first status pane and of the window title at two levels. The press tests
// use a bare view from the fixture, and the functions that word the object texts are also called
// directly with made-up values. The other tests build a whole main frame, change the document or
// run commands, and read the pane or the title. A change made directly to the document reaches the
// frame's texts through NotifyStateChanged, so that call comes before the text is read. Each frame
// is deleted while its document still exists.
[[maybe_unused]] const bool g_qt = UseQtApplication();

struct PressCase {
    const char* name;
    // 0 leaves the image uncalibrated and the texts in px. 10000 gives pixels of 100 µm, so an
    // area of 9 becomes 9 × 100 × 100 = 90000 µm² and a perimeter of 12 becomes 1200 µm.
    int32_t xPelsPerMeter;
    int command;  // chooses the tool mode
    QPoint press;
    // UTF-8, as the texts hold ² and µ; hence fromUtf8 in the comparison.
    const char* text;  // of the first pane afterwards
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressTexts : public ObjectViewFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTexts, FirstPaneAfterThePress)
{
    const PressCase& c = GetParam();
    Show(SquareAndBar(c.xPelsPerMeter), 12, 8);
    ASSERT_TRUE(view->OnCommand(c.command));
    Press(c.press);
    // After Show the pane holds the object count, so a press that reports nothing, such as a chain
    // pick on an object, still leaves "2 objects" here.
    EXPECT_EQ(view->PaneText(kPanePath), QString::fromUtf8(c.text));
}

// The square: 3 × 3 pixels, 12 unit edges, centre (3, 2); the bar: 4 × 2, 12 edges, centre
// (8.5, 5.5) rounded to (9, 5) as the object model rounds. 10000 pixels per metre: 100 µm each.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressTexts,
    ::testing::Values(
        PressCase{"CountSquare", 0, kCmdCount, {3, 2}, "Object 2: area 9 px², perimeter 12 px, centre (3, 2)"},
        PressCase{"CountBar", 0, kCmdCount, {10, 6}, "Object 1: area 8 px², perimeter 12 px, centre (9, 5)"},
        PressCase{"CountCalibrated",
                  10000,
                  kCmdCount,
                  {2, 3},
                  "Object 2: area 90000.00 µm², perimeter 1200.00 µm, centre (3, 2)"},
        PressCase{"CountBackground", 0, kCmdCount, {0, 0}, "No object here"},
        PressCase{"CountBesideTheImage", 0, kCmdCount, {-5, 3}, "No object here"},
        PressCase{"ChainBackground", 0, kCmdCentreDistance, {6, 0}, "No object here"},
        PressCase{"TangentBackground", 0, kCmdTangent, {11, 7}, "No object here"},
        PressCase{"ChainOnAnObjectSaysNothing", 0, kCmdCentreDistance, {3, 2}, "2 objects"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectViewFixture, APickAfterAMissTakesTheMissBackAndTheChainIsUntouchedByIt)
{
    Show(SquareAndBar(), 12, 8);
    ASSERT_TRUE(view->OnCommand(kCmdCentreDistance));
    Press(QPoint(0, 0));
    EXPECT_EQ(view->PaneText(kPanePath), QStringLiteral("No object here"));
    // The command itself started this empty chain; the miss must add no element to it.
    EXPECT_TRUE(document.dimensions.chains.back().empty());
    Press(QPoint(3, 2));
    // The miss had already replaced the object count, so the pick brings back the image path and
    // not the count. The path is empty because Show sets none.
    EXPECT_EQ(view->PaneText(kPanePath), QString()) << "the path again, none yet";
    EXPECT_EQ(document.dimensions.chains.back().size(), 1u);
}

// The object text is a text of the window's own: its numbers take the decimal
// separator of the window's language, as the Results table does.
TEST(ObjectInfoText, WritesNumbersAsTheWindowsLanguageDoes)
{
    CRally object;
    object.area = 9;
    object.perimeter = 12;
    object.centreX = 3;
    // Rows count from the bottom: with the image height of 8 passed below, row 5 is y = 8 - 1 - 5
    // = 2 from the top, the 2 in "centre (3, 2)".
    object.centreRow = 5;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = ObjectInfoText(object, 1, 8, 10000);
    // The default locale is process-wide. Setting it to C gives the second text its decimal point
    // and keeps German out of the tests that run later.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(german.toStdString(), "Object 2: area 90000,00 \u00b5m\u00b2, perimeter 1200,00 \u00b5m, centre (3, 2)");
    EXPECT_EQ(ObjectInfoText(object, 1, 8, 10000).toStdString(),
              "Object 2: area 90000.00 \u00b5m\u00b2, perimeter 1200.00 \u00b5m, centre (3, 2)");
}

TEST(ObjectCountText, TheCountAfterASegmentationLastsUntilAStatusTip)
{
    // Declared before the frame and still alive at its delete, since the frame works on this same
    // document.
    MeasurementDocument document;
    CMainFrame* frame = new CMainFrame(document, PluginCommands());
    ASSERT_TRUE(frame->Create());
    ShowInFrame(*frame, SquareAndBar());
    // Gives the pane a path to fall back to, so that the end of the count shows as a visible
    // change of text.
    frame->View().SetImagePath(QStringLiteral("/data/particles.png"));
    SegmentDocument(document);
    frame->View().NotifyStateChanged();
    const QLabel* pane = frame->Pane(kPanePath);
    EXPECT_EQ(pane->text(), QStringLiteral("2 objects"));
    frame->View().SetToolMode(kZoomMode);
    EXPECT_EQ(pane->text(), QStringLiteral("2 objects")) << "other changes leave it";
    // The braces keep this a variable; with QString() it would be parsed as a function
    // declaration. Qt sends such an empty tip when the pointer leaves an item that had one.
    QStatusTipEvent tip(QString{});
    // sendEvent delivers the tip before it returns, so the pane can be read at once.
    QCoreApplication::sendEvent(frame, &tip);
    EXPECT_EQ(pane->text(), QStringLiteral("/data/particles.png"));
    delete frame;
}

TEST(ObjectCountText, SaysHowManyObjectsEachLimitLeftOut)
{
    struct Case {
        size_t count;
        // Filled by position: above the area maximum, below the area minimum, above the perimeter
        // maximum, below the perimeter minimum. Reordering the struct's members would shift the
        // counts in the rows below.
        LeftOutObjects leftOut;
        const char* text;
    };
    // The rows fix the wording: the singular is for exactly 1, so 0 takes "objects"; a limit that
    // left nothing out is not mentioned; with no limit to mention the brackets go too.
    const Case cases[] = {
        {0, {1, 0, 0, 0}, "0 objects (1 larger than the area maximum)"},
        {1, {0, 2, 0, 0}, "1 object (2 smaller than the area minimum)"},
        {5, {0, 0, 3, 4}, "5 objects (3 with a perimeter above the maximum, 4 with a perimeter below the minimum)"},
        {2,
         {1, 1, 1, 1},
         "2 objects (1 larger than the area maximum, 1 smaller than the area minimum, 1 with a perimeter above the "
         "maximum, 1 with a perimeter below the minimum)"},
        {3, {}, "3 objects"},
    };
    for (const Case& c : cases) EXPECT_EQ(ObjectCountText(c.count, c.leftOut), QString::fromUtf8(c.text));
}

// The bar (area 8) and the square (area 9) with an area maximum of 8.
TEST(ObjectCountText, AfterASegmentationThatLeftObjectsOut)
{
    MeasurementDocument document;
    CMainFrame* frame = new CMainFrame(document, PluginCommands());
    ASSERT_TRUE(frame->Create());
    ShowInFrame(*frame, SquareAndBar());
    // The limit is inclusive: the bar's area of 8 stays and the square's 9 is left out. Setting it
    // changes no object until the next segmentation.
    document.objectSet.params.areaMax = 8;
    SegmentDocument(document);
    frame->View().NotifyStateChanged();
    EXPECT_EQ(frame->Pane(kPanePath)->text(), QStringLiteral("1 object (1 larger than the area maximum)"));
    // The second run has to find the square in the image again and start its left-out counts from
    // zero, or the bracketed note would remain.
    document.objectSet.params.areaMax = 10000;
    SegmentDocument(document);
    frame->View().NotifyStateChanged();
    EXPECT_EQ(frame->Pane(kPanePath)->text(), QStringLiteral("2 objects"));
    delete frame;
}

TEST(WindowTitle, CarriesTheNameOfTheMeasurementFileSavedOrOpened)
{
    TempDir dir;
    // Answers the file dialogs that the commands below open, each taking a name from its files
    // list, without being handed to the frame.
    ScriptedPrompt prompt;
    MeasurementDocument document;
    CMainFrame* frame = new CMainFrame(document, PluginCommands());
    ASSERT_TRUE(frame->Create());
    ShowInFrame(*frame, SquareAndBar());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Dimension")) << "the host's image comes without a name";

    const QString saved = QString::fromStdString(dir.File("particles.msf"));
    prompt.files.push_back(saved);
    // Save Measurement is enabled only while there are unsaved changes. Nothing has been measured
    // here, so the flag is set by hand.
    frame->View().SetFlag(kMeasurementsChanged, true);
    ASSERT_TRUE(frame->RunCommand(kCmdSaveMeasurement));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Dimension – particles.msf"));

    const QString copy = QString::fromStdString(dir.File("second look.msf"));
    // The copy has the same content under another name, so a new title can come only from the file
    // name.
    ASSERT_TRUE(QFile::copy(saved, copy));
    prompt.files.push_back(copy);
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Dimension – second look.msf"));

    ASSERT_TRUE(prompt.files.empty());  // the next open dialog is cancelled: the title stays
    frame->RunCommand(kCmdOpenMeasurement);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Dimension – second look.msf"));
    delete frame;
}

// The names go with the image: taking back an open shows the names of the image
// shown before it, making it again those of the opened one, a later Save As included.
TEST(WindowTitle, UndoAndRedoOfAnOpenBringBackTheNamesOfTheImageShown)
{
    TempDir dir;
    ScriptedPrompt prompt;
    MeasurementDocument document;
    CMainFrame* frame = new CMainFrame(document, PluginCommands());
    ASSERT_TRUE(frame->Create());
    ShowInFrame(*frame, SquareAndBar());
    CPibView& view = frame->View();
    view.SetImagePath(QStringLiteral("/data/first.png"));  // as Save As does

    const std::string opened = dir.File("opened.msf");
    ASSERT_EQ(WriteMeasurementFile(opened, TestBitmap(6, 4).Block(), SegmentationParams{}, {}, {}), FileResult::Ok);
    prompt.files.push_back(QString::fromStdString(opened));
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    ASSERT_EQ(frame->windowTitle(), QStringLiteral("Dimension – opened.msf"));
    // Renames the image after the open without adding an undo step: the first undo below goes
    // straight back to first.png, and the redo must bring back this name, not opened.msf.
    view.SetImagePath(QStringLiteral("/data/opened.png"));

    struct Expected {
        int command;
        const char* title;
        const char* imagePath;  // the first pane's text but for a status message
    };
    // The second undo checks that going forward by redo kept the first image's names for another
    // way back.
    for (const Expected& e : {Expected{kCmdUndo, "Dimension – first.png", "/data/first.png"},
                              Expected{kCmdRedo, "Dimension – opened.png", "/data/opened.png"},
                              Expected{kCmdUndo, "Dimension – first.png", "/data/first.png"}}) {
        SCOPED_TRACE(e.command == kCmdUndo ? "undo" : "redo");
        ASSERT_TRUE(frame->RunCommand(e.command));
        EXPECT_EQ(frame->windowTitle().toStdString(), e.title);
        EXPECT_EQ(view.ImagePath().toStdString(), e.imagePath);
    }
    delete frame;
}

}  // namespace

TEST(WindowTitle, SaysThePageAndTheMappingTheHostTold)
{
    ScriptedPrompt prompt;
    MeasurementDocument document;
    CMainFrame* frame = new CMainFrame(document, PluginCommands());
    ASSERT_TRUE(frame->Create());
    ShowInFrame(*frame, SquareAndBar());
    // Zeroed, so the first round tells of a page only: no samples and no display range, and the
    // title gets no mapping part.
    HostImageNotes notes{};
    std::memcpy(notes.signature, DIMEN_IMAGE_NOTES_SIGNATURE, 8);
    notes.size = sizeof notes;
    notes.page = 2;
    notes.pageCount = 5;
    // This changes the document alone; the title follows with the notification after it.
    document.SetOrigin(TakeHostImageNotes(&notes, 12, 8));
    frame->View().NotifyStateChanged();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Dimension – page 2 of 5"));

    // The size is read from the image the document holds, so the samples described next match it
    // in width and height.
    const DibHeader header = DibHeader::Read(document.Block().data);
    notes.sampleBits = 16;
    // The title takes its range from these two limits, not from the samples, which are all zero.
    notes.displayLow = 1200;
    notes.displayHigh = 4095;
    notes.width = header.width;
    notes.height = header.height;
    // One 16-bit value of 2 bytes for each pixel, 12 × 8 × 2 = 192 bytes for this image. The casts
    // make the multiplication run in size_t instead of the header's own type.
    notes.samples = static_cast<uint16_t*>(std::calloc(size_t(header.width) * size_t(header.height), 2));
    document.SetOrigin(TakeHostImageNotes(&notes, header.width, header.height));
    frame->View().NotifyStateChanged();
    EXPECT_EQ(frame->windowTitle(),
              QStringLiteral("Dimension – page 2 of 5 – 16-bit values 1200 to 4095 shown as 0 to 255"));
    delete frame;
}
