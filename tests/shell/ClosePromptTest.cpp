// SPDX-License-Identifier: MIT
// The question before a window with unsaved measurements closes.
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "support/FrameSupport.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"
#include "document/CommandIds.h"
#include "shell/UiText.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <string>

namespace {

// Closes a shown frame by its close box, by the Exit command or from the program, and checks
// whether a question comes up, whether the window goes and whether a file is written. A row's
// unsaved flag goes to the view and its answer and file name to the ScriptedPrompt before Close
// runs, since the dialogs take their replies from there. Close then lets pending deletions happen,
// so a null frame pointer afterwards means that the window closed.
[[maybe_unused]] const bool g_qt = UseQtApplication();

enum class CloseBy { CloseBox, Exit, Program };

struct CloseRow {
    const char* name;
    CloseBy by;
    bool unsaved;
    int answer;        // to the question, when asked
    const char* file;  // chosen in the save dialog; "" cancels it, "/missing/..." fails the write
    bool asks;
    bool closes;
    bool writes;
};
void PrintTo(const CloseRow& row, std::ostream* os) { *os << row.name; }

class ClosePrompt : public ::testing::TestWithParam<CloseRow> {
protected:
    void SetUp() override
    {
        frame = new CMainFrame(document, PluginCommands());
        ASSERT_TRUE(frame->Create());
        frame->show();
        ShowInFrame(*frame, TestBitmap(8, 6).Release());
        ASSERT_TRUE(frame->View().HasImage());
    }
    // A frame that closed has deleted itself and the QPointer is null by now; deleting null does
    // nothing.
    void TearDown() override { delete frame.data(); }

    // Closes as the row says and lets a closed frame delete itself.
    void Close(CloseBy by)
    {
        switch (by) {
        case CloseBy::CloseBox: {
            // What the window system delivers: Qt hands the widget a spontaneous close.
            QCloseEvent e;
            // frame->close() delivers a close event that is not spontaneous, so this flag is what
            // tells the user's close box from the program's close. It must be set before the event
            // is sent.
            QSpontaneKeyEvent::setSpontaneous(&e);
            QCoreApplication::sendEvent(frame->windowHandle(), &e);
            break;
        }
        case CloseBy::Exit: EXPECT_TRUE(frame->RunCommand(kCmdExit)); break;
        case CloseBy::Program: frame->close(); break;
        }
        // processEvents() alone leaves deferred deletions waiting here, so they are sent
        // explicitly. A frame that stays open ends the loop after five rounds.
        for (int i = 0; i < 5 && frame; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    ScriptedPrompt prompt;
    MeasurementDocument document;
    QPointer<CMainFrame> frame;
    TempDir folder;
};

TEST_P(ClosePrompt, AsksOnlyTheUserAboutUnsavedMeasurements)
{
    const CloseRow& row = GetParam();
    frame->View().SetFlag(kMeasurementsChanged, row.unsaved);
    prompt.answers = {row.answer};
    // A path that starts with a slash is used as it is, a bare name such as "kept.msf" goes into
    // the temporary folder, and an empty name stays empty.
    const std::string target = row.file[0] == '/' ? row.file : (*row.file ? folder.File(row.file) : "");
    prompt.files = {QString::fromStdString(target)};

    Close(row.by);

    // The question is known by its three buttons; a first message with other buttons does not
    // count as asking.
    const bool asked = !prompt.messages.empty() && prompt.messages.front().buttons == Prompt::SaveDiscardCancel;
    EXPECT_EQ(asked, row.asks);
    if (asked) {
        EXPECT_EQ(prompt.messages.front().text, UiText(u"ids_dimen_closesave"));
        EXPECT_FALSE(prompt.messages.front().text.isEmpty());
        EXPECT_EQ(prompt.messages.front().icon, Prompt::Warning);
    }
    EXPECT_EQ(frame.isNull(), row.closes);
    if (!row.closes && frame) {
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(frame->View().ChangeFlags() & kMeasurementsChanged) << "the work is still marked unsaved";
    }
    const bool saveDialogShown = !prompt.fileRequests.empty();
    EXPECT_EQ(saveDialogShown, asked && row.answer == Prompt::AnswerSave);
    if (saveDialogShown) { EXPECT_TRUE(prompt.fileRequests.front().save); }
    EXPECT_EQ(!target.empty() && QFile::exists(QString::fromStdString(target)), row.writes);
}

// The rows without unsaved work hold the answer Cancel: were the question asked after all, the
// window would stay and the row would fail.
const CloseRow kCloseRows[] = {
    {"CloseBoxSavedCloses", CloseBy::CloseBox, false, Prompt::AnswerCancel, "", false, true, false},
    {"CloseBoxDiscardCloses", CloseBy::CloseBox, true, Prompt::AnswerDiscard, "", true, true, false},
    {"CloseBoxCancelStays", CloseBy::CloseBox, true, Prompt::AnswerCancel, "", true, false, false},
    {"CloseBoxSaveWritesAndCloses", CloseBy::CloseBox, true, Prompt::AnswerSave, "kept.msf", true, true, true},
    {"CloseBoxSaveDialogCancelledStays", CloseBy::CloseBox, true, Prompt::AnswerSave, "", true, false, false},
    {"CloseBoxSaveFailingStays", CloseBy::CloseBox, true, Prompt::AnswerSave, "/missing-folder/x.msf", true, false,
     false},
    {"ExitSavedCloses", CloseBy::Exit, false, Prompt::AnswerCancel, "", false, true, false},
    {"ExitDiscardCloses", CloseBy::Exit, true, Prompt::AnswerDiscard, "", true, true, false},
    {"ExitCancelStays", CloseBy::Exit, true, Prompt::AnswerCancel, "", true, false, false},
    {"ExitSaveWritesAndCloses", CloseBy::Exit, true, Prompt::AnswerSave, "exit.msf", true, true, true},
    // The program's own close (the host ending) never waits for an answer.
    {"ProgramClosesUnasked", CloseBy::Program, true, Prompt::AnswerCancel, "", false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, ClosePrompt, ::testing::ValuesIn(kCloseRows),
                         [](const ::testing::TestParamInfo<CloseRow>& info) { return std::string(info.param.name); });

TEST_F(ClosePrompt, AWindowKeptOpenAsksAgainOnTheNextClose)
{
    // No row belongs to this test, so GetParam() must not be called. The answers are used in
    // order: Cancel has to keep the flag as well as the window, or the close box would not ask
    // again and reach Discard.
    frame->View().SetFlag(kMeasurementsChanged, true);
    prompt.answers = {Prompt::AnswerCancel, Prompt::AnswerDiscard};
    Close(CloseBy::Exit);
    ASSERT_FALSE(frame.isNull());
    Close(CloseBy::CloseBox);
    EXPECT_EQ(prompt.messages.size(), 2u);
    EXPECT_TRUE(frame.isNull());
}

}  // namespace
