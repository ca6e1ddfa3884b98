// SPDX-License-Identifier: MIT
// Edit → Undo and Redo over every kind of change of the measurement, driven
// through the view's commands and presses as a user makes them.
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "entry/PluginCommands.h"
#include "files/MeasurementFile.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"
#include "shell/CPibView.h"
#include "document/CommandIds.h"
#include "document/UndoStack.h"
#include "dialogs/ModalDriver.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

// Two white 10 × 10 squares on black at (20, 20) and (60, 20), image 100 × 60.
ImageBlock TwoSquares()
{
    return TestBitmap(100, 60).FillRect(20, 20, 10, 10, 0xFFFFFF).FillRect(60, 20, 10, 10, 0xFFFFFF).Release();
}

const QPoint kLeftSquare(25, 25);
const QPoint kRightSquare(65, 25);

// Everything a step may change, but the measurements-changed flag.
struct Measurement {
    std::vector<uint8_t> image;
    SegmentationParams params;
    std::vector<int32_t> objectAreas;
    std::vector<Chain> chains;
    std::vector<TangentRecord> tangents;
    bool objectsFound = false;
    QString titleFile, imagePath;
    bool operator==(const Measurement& o) const
    {
        return image == o.image && params == o.params && objectAreas == o.objectAreas && chains == o.chains &&
               tangents == o.tangents && objectsFound == o.objectsFound && titleFile == o.titleFile &&
               imagePath == o.imagePath;
    }
};

void PrintTo(const Measurement& m, std::ostream* os)
{
    *os << "{" << m.image.size() << " image bytes, " << m.objectAreas.size() << " objects, " << m.chains.size()
        << " chains, " << m.tangents.size() << " tangents, objects found " << m.objectsFound << ", title file \""
        << m.titleFile.toStdString() << "\", image path \"" << m.imagePath.toStdString() << "\"}";
}

// A view at 1 : 1 whose client area is the image: client points are image points.
// Public, so that the rows of a table drive it too.
class UndoFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        view = std::make_unique<CPibView>(document, PluginCommands());
        view->setFrameShape(QFrame::NoFrame);
        view->resize(100, 60);
        view->show();
        document.ReplaceImage(UniqueImageBlock(TwoSquares()));
        view->ShowDocumentImage();
        QCoreApplication::processEvents();
    }

    void Press(QPoint client)
    {
        QMouseEvent e(QEvent::MouseButtonPress, client, view->viewport()->mapToGlobal(client), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
    void Run(int id) { ASSERT_TRUE(view->OnCommand(id)) << id; }
    bool Enabled(int id)
    {
        CommandState state;
        view->OnUpdateCommand(id, state);
        return state.enabled;
    }
    bool Unsaved() const { return (view->ChangeFlags() & kMeasurementsChanged) != 0; }

    // Confirms the Parameter dialog after setting the edits given as (id, text).
    void ConfirmParameters(std::vector<std::pair<int, QString>> edits)
    {
        WhenModal([edits](QDialog* d) {
            for (const auto& [id, text] : edits) SetText(d, id, text);
            Click(d, 1);
        });
        Run(kCmdParameter);
    }
    // Segments with the default limits and starts a chain through both squares.
    void ChainThroughBothSquares()
    {
        ConfirmParameters({});
        ASSERT_EQ(document.objectSet.objects.size(), 2u);
        Run(kCmdCentreDistance);
        Press(kLeftSquare);
        Press(kRightSquare);
        ASSERT_EQ(document.dimensions.chains.back().size(), 2u);
    }
    void Save(const char* name)
    {
        prompt.files = {QString::fromStdString(folder.File(name))};
        Run(kCmdSaveMeasurement);
        ASSERT_FALSE(Unsaved());
    }
    Measurement Snapshot() const
    {
        Measurement m;
        const ImageBlock& block = document.Block();
        m.image.assign(block.data, block.data + block.length);
        m.params = document.objectSet.Params();
        for (const CRally& object : document.objectSet.objects) m.objectAreas.push_back(object.area);
        m.chains = document.dimensions.chains;
        m.tangents = document.dimensions.tangents;
        m.objectsFound = (view->ChangeFlags() & kObjectsFound) != 0;
        m.titleFile = view->TitleFile();
        m.imagePath = view->ImagePath();
        return m;
    }

    ScriptedPrompt prompt;
    TempDir folder;
    MeasurementDocument document;
    std::unique_ptr<CPibView> view;
};

struct ChangeRow {
    const char* name;
    std::function<void(UndoFixture&)> before;  // reaches the state the change starts from
    std::function<void(UndoFixture&)> change;
    // The measurements-changed flag after the change, after undoing it, after redoing it.
    bool unsavedAfter, unsavedUndone, unsavedRedone;
};
void PrintTo(const ChangeRow& row, std::ostream* os) { *os << row.name; }

class UndoEachChange : public UndoFixture, public ::testing::WithParamInterface<ChangeRow> {};

TEST_P(UndoEachChange, UndoRestoresTheStateBeforeAndRedoTheStateAfter)
{
    const ChangeRow& row = GetParam();
    row.before(*this);
    Save("before.msf");
    EXPECT_FALSE(Enabled(kCmdRedo));
    const Measurement before = Snapshot();

    row.change(*this);
    const Measurement after = Snapshot();
    ASSERT_FALSE(after == before) << "the change changed nothing";
    EXPECT_EQ(Unsaved(), row.unsavedAfter);
    ASSERT_TRUE(Enabled(kCmdUndo));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Run(kCmdUndo);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Unsaved(), row.unsavedUndone);
        EXPECT_TRUE(Enabled(kCmdRedo));
        Run(kCmdRedo);
        EXPECT_EQ(Snapshot(), after);
        EXPECT_EQ(Unsaved(), row.unsavedRedone);
        EXPECT_FALSE(Enabled(kCmdRedo));
    }
}

const ChangeRow kChangeRows[] = {
    {"ChainElementAdded",
     [](UndoFixture& f) {
         f.ConfirmParameters({});
         f.Run(kCmdCentreDistance);
         f.Press(kLeftSquare);
     },
     [](UndoFixture& f) { f.Press(kRightSquare); }, true, false, true},
    {"TangentPairAdded",
     [](UndoFixture& f) {
         f.ConfirmParameters({});
         f.Run(kCmdTangent);
         f.Press(kLeftSquare);
     },
     [](UndoFixture& f) { f.Press(kRightSquare); }, true, false, true},
    // Starting a chain anew marks nothing changed, but going back to the saved
    // chain and forward again does.
    {"ChainRestarted", [](UndoFixture& f) { f.ChainThroughBothSquares(); },
     [](UndoFixture& f) { f.Run(kCmdCentreDistance); }, false, false, true},
    // An area minimum above both squares' areas: no objects, no dimensions.
    {"ParameterDialogConfirmed",
     [](UndoFixture& f) {
         f.ChainThroughBothSquares();
         f.Run(kCmdTangent);
         f.Press(kLeftSquare);
         f.Press(kRightSquare);
     },
     [](UndoFixture& f) {
         f.ConfirmParameters({{1061, QStringLiteral("150")}});
     },
     false, false, true},
    // The opened file is the saved state from then on: going back to the
    // measurement before it has to be saved again.
    {"MeasurementFileOpened", [](UndoFixture& f) { f.ChainThroughBothSquares(); },
     [](UndoFixture& f) {
         TestBitmap other(40, 30);
         other.FillRect(5, 5, 6, 6, 0xFFFFFF);
         SegmentationParams params;
         params.grayMin = 200;
         const std::string file = f.folder.File("other.msf");
         ASSERT_EQ(WriteMeasurementFile(file, other.Block(), params, {}, {Chain{ChainElement{8, 8, 7, 7}}}),
                   FileResult::Ok);
         f.prompt.files = {QString::fromStdString(file)};
         f.Run(kCmdOpenMeasurement);
         ASSERT_EQ(f.document.Block().length, other.Length());
         ASSERT_EQ(f.document.dimensions.chains.back().size(), 1u);
     },
     false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Changes, UndoEachChange, ::testing::ValuesIn(kChangeRows),
                         [](const ::testing::TestParamInfo<ChangeRow>& info) { return std::string(info.param.name); });

// The Edit menu's items say what they take back or make again; Save (the
// toolbar's floppy disk) follows the measurement as Save Measurement does.
TEST_F(UndoFixture, UndoAndRedoItemsNameTheirChangeAndSaveFollowsTheMeasurement)
{
    auto text = [this](int id) {
        CommandState state;
        view->OnUpdateCommand(id, state);
        return QString::fromStdU16String(state.text).toStdString();
    };
    EXPECT_EQ(text(kCmdUndo), "") << "nothing to take back: the stored text";
    EXPECT_FALSE(Enabled(kCmdSave));
    ConfirmParameters({});
    EXPECT_EQ(text(kCmdUndo), "&Undo Parameter Change");
    Run(kCmdCentreDistance);
    EXPECT_EQ(text(kCmdUndo), "&Undo New Chain");
    Press(kLeftSquare);
    EXPECT_EQ(text(kCmdUndo), "&Undo Add Chain Point");
    EXPECT_TRUE(Enabled(kCmdSave)) << "as Save Measurement";
    Run(kCmdUndo);
    EXPECT_EQ(text(kCmdRedo), "&Redo Add Chain Point");
    EXPECT_EQ(text(kCmdUndo), "&Undo New Chain");
    Run(kCmdRedo);
    prompt.files = {QString::fromStdString(folder.File("saved.msf"))};
    Run(kCmdSave);
    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    EXPECT_EQ(prompt.fileRequests[0].defaultSuffix, QStringLiteral("msf"));
    EXPECT_FALSE(Unsaved());
    EXPECT_FALSE(Enabled(kCmdSave));
}

TEST_F(UndoFixture, TheFlagIsClearExactlyAtTheStateLastSaved)
{
    ChainThroughBothSquares();  // two elements
    Save("two.msf");
    Run(kCmdCentreDistance);
    Press(kRightSquare);  // a new chain of one element
    ASSERT_TRUE(Unsaved());
    Run(kCmdUndo);  // the empty new chain
    EXPECT_TRUE(Unsaved());
    Run(kCmdUndo);  // the chain saved
    EXPECT_FALSE(Unsaved());
    EXPECT_FALSE(Enabled(kCmdSaveMeasurement));
    Run(kCmdUndo);  // one element, from before the save
    EXPECT_TRUE(Unsaved());
    Run(kCmdRedo);
    EXPECT_FALSE(Unsaved());

    // A new change where a step was undone: the saved state can't come back by redo.
    Run(kCmdUndo);
    Press(kLeftSquare);  // repeats the last centre: no change
    EXPECT_TRUE(Enabled(kCmdRedo));
    Run(kCmdTangent);
    Press(kLeftSquare);
    Press(kRightSquare);
    EXPECT_FALSE(Enabled(kCmdRedo));
    Run(kCmdUndo);
    EXPECT_EQ(document.dimensions.chains.back().size(), 1u);
    EXPECT_TRUE(Unsaved()) << "the saved state was dropped with the redo step";
}

TEST_F(UndoFixture, UndoingLimitsAfterInvertedOnesBringsBackTheObjectsShownThen)
{
    ConfirmParameters({{1061, QStringLiteral("50")}});   // both squares (area 100)
    ConfirmParameters({{1057, QStringLiteral("256")}});  // inverted: the objects stay
    ASSERT_EQ(document.objectSet.objects.size(), 2u);
    const Measurement withInverted = Snapshot();
    ConfirmParameters({{1057, QStringLiteral("180")}, {1061, QStringLiteral("150")}});  // no object
    ASSERT_TRUE(document.objectSet.objects.empty());
    Run(kCmdUndo);
    EXPECT_EQ(Snapshot(), withInverted);
    EXPECT_EQ(document.objectSet.params.grayMin, 256);
}

TEST_F(UndoFixture, UndoToTheWindowsStartHasNoObjectsAndNoSegmentation)
{
    const Measurement start = Snapshot();
    ConfirmParameters({});
    ASSERT_EQ(document.objectSet.objects.size(), 2u);
    Run(kCmdUndo);
    EXPECT_EQ(Snapshot(), start);
    EXPECT_FALSE(view->ChangeFlags() & kObjectsFound);
    EXPECT_FALSE(Enabled(kCmdUndo));
}

TEST_F(UndoFixture, AFirstTangentPickDoesNotSurviveAnUndo)
{
    ChainThroughBothSquares();
    Run(kCmdTangent);
    Press(kLeftSquare);
    ASSERT_EQ(document.dimensions.pendingFirst, 1);
    Run(kCmdUndo);
    EXPECT_EQ(document.dimensions.pendingFirst, -1);
    Press(kRightSquare);  // a first pick again, not the end of a pair
    EXPECT_TRUE(document.dimensions.tangents.empty());
}

TEST_F(UndoFixture, OnlyTheLastThreeOpenedFilesCanBeTakenBack)
{
    std::vector<size_t> lengths;
    for (int32_t width : {11, 12, 13, 14}) {
        TestBitmap image(width, 9);
        const std::string file = folder.File("open" + std::to_string(width) + ".msf");
        ASSERT_EQ(WriteMeasurementFile(file, image.Block(), SegmentationParams{}, {}, {}), FileResult::Ok);
        prompt.files = {QString::fromStdString(file)};
        Run(kCmdOpenMeasurement);
        lengths.push_back(image.Length());
        ASSERT_EQ(document.Block().length, lengths.back());
    }
    // The step of each open keeps the image before it; the squares' went with the first open's step.
    EXPECT_EQ(view->UndoHistory().HeldImageBytes(), lengths[0] + lengths[1] + lengths[2]);
    int undone = 0;
    while (Enabled(kCmdUndo)) {
        Run(kCmdUndo);
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(document.Block().length, lengths[0]) << "the squares before the first file are gone";
}

TEST_F(UndoFixture, NeitherUndoNorRedoWhileThePreviewShows)
{
    ChainThroughBothSquares();
    Run(kCmdUndo);
    ASSERT_TRUE(Enabled(kCmdUndo));
    ASSERT_TRUE(Enabled(kCmdRedo));
    view->SetPreviewActive(true);
    EXPECT_FALSE(Enabled(kCmdUndo));
    EXPECT_FALSE(Enabled(kCmdRedo));
    view->SetPreviewActive(false);
    EXPECT_TRUE(Enabled(kCmdUndo));
}

}  // namespace
