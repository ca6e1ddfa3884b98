// SPDX-License-Identifier: MIT
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "dimension/CentreDistance.h"
#include "files/MeasurementCommands.h"
#include "files/MeasurementFile.h"
#include "common/LargeBlockAllocator.h"
#include "segmentation/SegmentDocument.h"
#include "support/TestBitmap.h"
#include "document/UndoStack.h"
#include "support/TempDir.h"
#include "support/ScriptedPrompt.h"

#include <QtWidgets/QScrollBar>

#include <sys/stat.h>

#include "ExportFixture.h"

namespace {

// Runs Save Measurement and Open Measurement through the frame's RunCommand, with a scripted
// prompt answering the message boxes and file dialogs. A test loads prompt.files and
// prompt.answers, runs the command, then checks what the prompt recorded, the files on disk and
// the state of document and view. RunCommand returns true even when a save or open is refused, so
// the outcome shows only in those checks. The kMeasurementsChanged flag ties the two commands
// together: a successful save or open clears it, and opening while it is set first asks whether to
// save. The call below runs during static initialisation, ahead of the fixtures, which create
// widgets.
[[maybe_unused]] const bool g_qt = UseQtApplication();

class MeasurementCommandsTest : public ExportFrameFixture {
protected:
    void SetUp() override
    {
        // The base must come first: it creates the frame that Show and View use.
        ExportFrameFixture::SetUp();
        Show(MakeGrayImage(32, 30, ThreeSquares(), 256));
        ASSERT_EQ(document.objectSet.objects.size(), 3u);
        // Show segments the document directly, without the view, so the view's flag for found
        // objects is set by hand.
        View().SetFlag(kObjectsFound, true);
    }
    void TearDown() override
    {
        // The options are set through a free function and outlive the test. Putting the defaults
        // back keeps a writeLimit set by one test from cutting short the saves of the next.
        SetMeasurementWriteOptions({});
        ExportFrameFixture::TearDown();
    }
    // Picks the three square centres into one chain, as the mouse does.
    void PickChain()
    {
        MeasurementDocument& m = document;
        m.dimensions.StartChain();
        // Each point lies on its square but one pixel off the centre both ways: (6, 8) is on the
        // square covering 5 to 9, whose centre is (7, 7). A check can thus tell the picked point
        // from the computed centre.
        for (auto [x, y] : {std::pair{6, 8}, std::pair{21, 6}, std::pair{8, 21}})
            ASSERT_TRUE(AppendChainElement(m.objectSet, m.dimensions, m.ImageHeight(), x, y));
        // AppendChainElement gets the object set and the model, not the view, so the change has to
        // be flagged here. Without the flag Save Measurement stays disabled and opening asks no
        // question.
        View().SetFlag(kMeasurementsChanged, true);
    }
    bool Changed() { return (View().ChangeFlags() & kMeasurementsChanged) != 0; }
    QString File(const char* name) const { return QString::fromStdString(dir.File(name)); }
    // A measurement file of another image, written without the view.
    QString WriteOtherFile(const char* name, int32_t width, int32_t height)
    {
        ImageBlock block = MakeGrayImage(width, height, {{1, 1, 4, 255}}, 256);
        // The point (2, 2) lies on the square, which covers 1 to 4 both ways, while (0, 0) lies
        // outside it. A reader that takes the stored point therefore finds the object again.
        const std::vector<Chain> chains = {{ChainElement{0, 0, 2, 2}}};
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and wouldn't
        // compile in a function returning QString.
        EXPECT_EQ(WriteMeasurementFile(dir.File(name), block, SegmentationParams{}, {}, chains), FileResult::Ok);
        // Writing leaves the block with the caller, so it is released here.
        ReleaseImageBlock(block);
        return File(name);
    }

    // As members, the folder and the prompt exist before SetUp creates the frame and until after
    // TearDown has deleted it.
    TempDir dir;
    ScriptedPrompt prompt;
};

TEST_F(MeasurementCommandsTest, SaveWritesTheFileClearsTheFlagAndDisablesItself)
{
    PickChain();
    ASSERT_TRUE(State(kCmdSaveMeasurement).enabled);
    // Paths for the file dialogs, handed out in the order the dialogs open. An empty string stands
    // for a cancelled dialog.
    prompt.files = {File("m.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveMeasurement));

    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    const Prompt::FileRequest& r = prompt.fileRequests[0];
    EXPECT_TRUE(r.save);
    EXPECT_TRUE(r.confirmOverwrite);
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("msf"));
    // The fixture's image comes from no file and no measurement was read or written yet, so there
    // is no name to suggest.
    EXPECT_TRUE(r.initialName.isEmpty());
    EXPECT_EQ(r.filter, QStringLiteral("Measurement Files (*.msf);;All Files (*)"));
    EXPECT_EQ(r.caption, QStringLiteral("Save Measurement"));
    EXPECT_FALSE(Changed());
    EXPECT_FALSE(State(kCmdSaveMeasurement).enabled);

    MeasurementContent content;
    // Read back by the file function and not by the open command, so the check doesn't depend on
    // the window.
    ASSERT_EQ(ReadMeasurementFile(dir.File("m.msf"), content), FileResult::Ok);
    EXPECT_EQ(content.block.length, View().ViewBlock().length);
    ASSERT_EQ(content.chains.size(), 1u);
    // The file holds the points as picked, not the centres (7, 7), (22, 7) and (7, 22).
    EXPECT_EQ(content.chains[0], (StoredChain{{6, 8}, {21, 6}, {8, 21}}));
}

// What a file keeps after its closing signature (chunks of a later build, bytes
// this one couldn't read) survives opening it in the window and saving it again,
// and comes back with its image when the opening is undone.
TEST_F(MeasurementCommandsTest, SavingAgainKeepsTheFilesExtensionSection)
{
    ExtensionSection section;
    section.Set(ChunkTag("ZZZZ"), {1, 2, 3});
    section.unreadable = {9, 8, 7};
    ImageBlock block = MakeGrayImage(32, 30, ThreeSquares(), 256);
    ASSERT_EQ(WriteMeasurementFile(dir.File("with.msf"), block, SegmentationParams{}, {}, {}, {}, section),
              FileResult::Ok);
    ReleaseImageBlock(block);
    const auto keptChunks = [](const std::string& path) {
        MeasurementContent content;
        EXPECT_EQ(ReadMeasurementFile(path, content), FileResult::Ok);
        return content.extension.chunks;
    };
    const std::vector<ExtensionChunk> written = keptChunks(dir.File("with.msf"));
    ASSERT_EQ(written.size(), 2u) << "the unknown chunk and the kept bytes";

    prompt.files = {File("with.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    // The open leaves nothing changed and Save Measurement disabled; picking a chain enables it
    // again.
    PickChain();
    prompt.files = {File("again.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveMeasurement));
    EXPECT_EQ(keptChunks(dir.File("again.msf")), written);

    // Another file without a section, then undone: the first one's section is back.
    prompt.files = {WriteOtherFile("plain.msf", 20, 10)};
    // The save above cleared the changed flag, so this open asks nothing and goes straight to its
    // dialog.
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    EXPECT_TRUE(document.keptExtension.empty());
    ASSERT_TRUE(frame->RunCommand(kCmdUndo));
    PickChain();
    prompt.files = {File("undone.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveMeasurement));
    EXPECT_EQ(keptChunks(dir.File("undone.msf")), written);
}

TEST_F(MeasurementCommandsTest, OpenRebuildsTheMeasurementAndLeavesSaveDisabled)
{
    PickChain();
    prompt.files = {File("m.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveMeasurement));
    // A copy, taken before the model is cleared. With the model empty, equal chains after the open
    // can only have come from the file.
    const std::vector<Chain> saved = document.dimensions.chains;
    document.dimensions.Clear();
    // Set so that the last check can show that opening leaves the chosen tool alone.
    View().SetToolMode(kTrackMode);

    prompt.files = {File("m.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    // The first request belongs to the save above, the second to the open.
    ASSERT_EQ(prompt.fileRequests.size(), 2u);
    EXPECT_FALSE(prompt.fileRequests[1].save) << "the open kind, which accepts only an existing file";
    EXPECT_FALSE(prompt.fileRequests[1].confirmOverwrite) << "no 'replace?' for the file being opened";
    EXPECT_EQ(prompt.fileRequests[1].caption, QStringLiteral("Open Measurement"));
    EXPECT_EQ(prompt.fileRequests[1].filter, prompt.fileRequests[0].filter);
    EXPECT_TRUE(prompt.messages.empty());

    EXPECT_EQ(document.dimensions.chains, saved);
    EXPECT_EQ(document.objectSet.objects.size(), 3u);
    // Compares pointers: document and view must show the very same block, not two equal copies.
    EXPECT_EQ(document.Block().data, View().ViewBlock().data);
    EXPECT_NE(View().ChangeFlags() & kObjectsFound, 0u);
    EXPECT_FALSE(Changed());
    EXPECT_FALSE(State(kCmdSaveMeasurement).enabled) << "nothing changed since the open";
    EXPECT_EQ(View().ToolMode(), kTrackMode);
}

// The name also becomes the test's suffix, so it may hold only characters that gtest accepts
// there.
struct AnswerCase {
    const char* name;
    int answer;
};
// gtest finds this by argument lookup and prints the name in its reports; without it the struct
// would appear as raw bytes.
void PrintTo(const AnswerCase& row, std::ostream* os) { *os << row.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class OpenQuestionTest : public MeasurementCommandsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OpenQuestionTest, AnyAnswerButYesOpensNothing)
{
    const QString other = WriteOtherFile("other.msf", 40, 20);
    PickChain();
    const uint8_t* shown = View().ViewBlock().data;
    const std::vector<Chain> chains = document.dimensions.chains;
    prompt.answers = {GetParam().answer};
    // Two paths are on offer although no dialog should open. An unwanted dialog would then
    // succeed, and the checks below would see its effect.
    prompt.files = {other, other};
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));

    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, ToQString(LocalText(u"ids_dimen_measurementsave")));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::NoIcon);
    EXPECT_EQ(prompt.messages[0].buttons, Prompt::YesNoCancel);
    EXPECT_TRUE(prompt.fileRequests.empty()) << "no dialog after " << GetParam().name;
    EXPECT_EQ(View().ViewBlock().data, shown);
    EXPECT_EQ(document.dimensions.chains, chains);
    EXPECT_TRUE(Changed());
}

// Yes is left out because it goes on to the save dialog; the tests that follow cover it.
INSTANTIATE_TEST_SUITE_P(Answers, OpenQuestionTest,
                         ::testing::Values(AnswerCase{"No", Prompt::AnswerNo},
                                           AnswerCase{"Cancel", Prompt::AnswerCancel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeasurementCommandsTest, YesSavesFirstThenOpens)
{
    const QString other = WriteOtherFile("other.msf", 40, 20);
    const std::vector<uint8_t> otherBytes = ReadAllBytes(other.toStdString());
    PickChain();
    prompt.answers = {Prompt::AnswerYes};
    // The order matters: the save dialog takes the first path, the open dialog the second.
    prompt.files = {File("kept.msf"), other};
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));

    ASSERT_EQ(prompt.fileRequests.size(), 2u);
    const Prompt::FileRequest& save = prompt.fileRequests[0];
    EXPECT_TRUE(save.save);
    EXPECT_TRUE(save.confirmOverwrite) << "the save dialog of Save Measurement";
    EXPECT_EQ(save.caption, QStringLiteral("Save Measurement"));
    const Prompt::FileRequest& open = prompt.fileRequests[1];
    EXPECT_FALSE(open.save) << "a dialog of the open kind: the file to open can't be chosen as a save target";
    EXPECT_EQ(open.caption, QStringLiteral("Open Measurement"));
    EXPECT_EQ(ReadAllBytes(other.toStdString()), otherBytes) << "the file to open is never written";
    MeasurementContent kept;
    ASSERT_EQ(ReadMeasurementFile(dir.File("kept.msf"), kept), FileResult::Ok);
    EXPECT_EQ(kept.chains.at(0).size(), 3u);
    EXPECT_EQ(DibHeader::Read(View().ViewBlock().data).width, 40) << "the other file is shown";
    EXPECT_FALSE(Changed());
}

// A cancelled save doesn't stop the open, and the picked chain is given up. A save that fails does
// stop it, as FailedSaveInsideOpenOpensNothing shows.
TEST_F(MeasurementCommandsTest, YesWithCancelledSaveStillOpens)
{
    const QString other = WriteOtherFile("other.msf", 40, 20);
    PickChain();
    prompt.answers = {Prompt::AnswerYes};
    prompt.files = {QString(), other};  // the save dialog is cancelled
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    ASSERT_EQ(prompt.fileRequests.size(), 2u);
    EXPECT_EQ(DibHeader::Read(View().ViewBlock().data).width, 40);
    EXPECT_FALSE(Changed());
}

TEST_F(MeasurementCommandsTest, FailedSaveKeepsThePreviousFileAndTheFlag)
{
    PickChain();
    prompt.files = {File("m.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveMeasurement));
    const std::vector<uint8_t> before = ReadAllBytes(dir.File("m.msf"));

    // Makes the measurement differ from the saved one. Otherwise a second write that went through
    // would leave the same bytes and the last check couldn't notice it.
    document.dimensions.chains[0].pop_back();
    // The first save cleared the flag, and editing the chain directly doesn't set it again.
    View().SetFlag(kMeasurementsChanged, true);
    // The image block alone takes 40 + 1024 + 32 × 30 = 2024 bytes for header, gray table and
    // pixels, so a limit of 100 stops the write long before its end.
    AtomicWriteOptions full;
    full.writeLimit = 100;  // the disk fills inside the image
    SetMeasurementWriteOptions(full);
    prompt.files = {File("m.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveMeasurement));

    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              ToQString(LocalFormat(u"ids_dimen_writefail", {ToU16(File("m.msf")), u"No space left on device"})));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Error);
    EXPECT_TRUE(Changed());
    EXPECT_EQ(ReadAllBytes(dir.File("m.msf")), before);
}

// A read-only file is refused, for root as well, and the message says why.
TEST_F(MeasurementCommandsTest, SaveOverAReadOnlyFileNamesTheReason)
{
    PickChain();
    WriteAllBytes(dir.File("locked.msf"), {1, 2, 3});
    // For root the system lets an open for writing through whatever these mode bits say, so there
    // the refusal has to come from a check made by the save itself.
    ASSERT_EQ(::chmod(dir.File("locked.msf").c_str(), 0444), 0);
    prompt.files = {File("locked.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdSaveMeasurement));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              ToQString(LocalFormat(u"ids_dimen_writefail", {ToU16(File("locked.msf")), u"Permission denied"})));
    EXPECT_TRUE(Changed());
    EXPECT_EQ(ReadAllBytes(dir.File("locked.msf")), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(MeasurementCommandsTest, FailedSaveInsideOpenOpensNothing)
{
    const QString other = WriteOtherFile("other.msf", 40, 20);
    PickChain();
    prompt.answers = {Prompt::AnswerYes};
    prompt.files = {File("no-such-folder/m.msf"), other};
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    // The first message is the question whether to save, the second the failure of that save.
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[1].text,
              ToQString(LocalFormat(u"ids_dimen_writefail",
                                    {ToU16(File("no-such-folder/m.msf")), u"No such file or directory"})));
    EXPECT_EQ(prompt.messages[1].icon, Prompt::Error);
    EXPECT_EQ(prompt.fileRequests.size(), 1u) << "no open dialog";
    EXPECT_EQ(DibHeader::Read(View().ViewBlock().data).width, 32);
    EXPECT_TRUE(Changed());
}

TEST_F(MeasurementCommandsTest, RefusedFileShowsBadFormatAndKeepsEverything)
{
    PickChain();
    prompt.files = {File("m.msf")};
    // Besides providing the bytes to cut, this clears the changed flag, so the open below shows
    // one message only and no question.
    ASSERT_TRUE(frame->RunCommand(kCmdSaveMeasurement));
    std::vector<uint8_t> bytes = ReadAllBytes(dir.File("m.msf"));
    bytes.resize(bytes.size() - 1);  // cut inside the closing signature
    WriteAllBytes(dir.File("cut.msf"), bytes);

    const uint8_t* shown = View().ViewBlock().data;
    const std::vector<Chain> chains = document.dimensions.chains;
    // Taken after the save, so the comparison covers just what the refused open does.
    const uint32_t flags = View().ChangeFlags();
    prompt.files = {File("cut.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));

    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, ToQString(LocalText(u"ids_dimen_badformat")));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Error);
    EXPECT_EQ(View().ViewBlock().data, shown);
    EXPECT_EQ(document.Block().data, shown);
    EXPECT_EQ(document.objectSet.objects.size(), 3u);
    EXPECT_EQ(document.dimensions.chains, chains);
    EXPECT_EQ(View().ChangeFlags(), flags);
}

// A file whose objects don't fit in memory: the message says so, and the measurement
// shown before comes back whole: its image block, objects, dimensions and flags.
TEST_F(MeasurementCommandsTest, ObjectsThatDoNotFitKeepThePreviousMeasurement)
{
    ASSERT_TRUE(SegmentDocument(document));  // the objects as the window makes them, with their source
    PickChain();
    const TestBitmap noise = GrayNoise(2000, 2000, 777);
    // Grays from 128 up count as object. In noise these pixels are scattered, which gives the
    // segmentation a great many pieces to hold.
    SegmentationParams halfOfTheGrays;
    halfOfTheGrays.grayMin = 128;
    ASSERT_EQ(WriteMeasurementFile(dir.File("noise.msf"), noise.Block(), halfOfTheGrays, {}, {}), FileResult::Ok);

    const uint8_t* shown = View().ViewBlock().data;
    const std::vector<Chain> chains = document.dimensions.chains;
    const SegmentationParams params = document.objectSet.Params();
    View().SetFlag(kMeasurementsChanged, false);  // no question to save first
    const uint32_t flags = View().ChangeFlags();
    prompt.files = {File("noise.msf")};
    // Set only once the large file has been written, and put back to 0 straight after the command,
    // ahead of the checks, so that it bears on the open alone.
    SetLargeBlockLimit(int64_t{1} << 20);
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    SetLargeBlockLimit(0);

    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, ToQString(LocalText(u"ids_dimen_outofmemory")));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Error);
    EXPECT_EQ(document.Block().data, shown);
    EXPECT_EQ(View().ViewBlock().data, shown);
    EXPECT_EQ(document.objectSet.objects.size(), 3u);
    EXPECT_EQ(document.dimensions.chains, chains);
    EXPECT_EQ(document.objectSet.Params(), params);
    EXPECT_EQ(View().ChangeFlags(), flags);
    // An open that failed must leave no undo step, or Undo would offer to go back from something
    // that never took place.
    EXPECT_FALSE(View().UndoHistory().CanUndo());
}

TEST_F(MeasurementCommandsTest, MissingFileShowsOpenFailWithItsPath)
{
    // Nothing has been picked, so the changed flag is clear and the failure is the only message.
    prompt.files = {File("absent.msf")};
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, ToQString(LocalFormat(u"ids_dimen_openfail", {ToU16(File("absent.msf"))})));
    EXPECT_EQ(DibHeader::Read(View().ViewBlock().data).width, 32);
}

TEST_F(MeasurementCommandsTest, OpeningALargerImageRecomputesTheScrollRange)
{
    frame->resize(400, 300);
    frame->show();
    // Showing the window and handling the pending events lets Qt lay it out; until then the scroll
    // ranges needn't match the size set above.
    QCoreApplication::processEvents();
    ASSERT_EQ(View().horizontalScrollBar()->maximum(), 0) << "32 x 30 fits the window";
    // 2000 × 1500 exceeds the 400 × 300 window in both directions, so both scroll bars need a
    // range.
    prompt.files = {WriteOtherFile("large.msf", 2000, 1500)};
    ASSERT_TRUE(frame->RunCommand(kCmdOpenMeasurement));
    EXPECT_GT(View().horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(View().verticalScrollBar()->maximum(), 0);
    ASSERT_EQ(document.dimensions.chains.size(), 1u);
    EXPECT_EQ(document.dimensions.chains[0].size(), 1u) << "the stored point lies on the file's one object";
}

}  // namespace
