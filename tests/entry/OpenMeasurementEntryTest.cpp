// SPDX-License-Identifier: MIT
// A host that hands over a measurement file in place of an image (dimen-host FILE.msf):
// the window opens with the file's image, objects and dimensions, its name in the
// title; a file that can't be read opens no window and the host hears why.
#include "HostHarness.h"

#include "ImageLib.h"

#include "shared/U16Text.h"
#include "entry/PluginEntry.h"
#include "entry/UiThread.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"
#include "shell/CMainFrame.h"
#include "shell/SuggestedName.h"

#include <gtest/gtest.h>

namespace {

// The result only borrows: it holds raw pointers into `path` and `failure`, so both must outlive
// the invoke that uses the notes. Callers therefore keep the converted path in a named variable
// instead of passing a temporary. `capacity` counts char16_t elements, not bytes.
HostImageNotes NotesFor(const std::u16string& path, char16_t* failure, uint32_t capacity)
{
    HostImageNotes notes{};
    std::memcpy(notes.signature, DIMEN_IMAGE_NOTES_SIGNATURE, 8);
    notes.size = sizeof notes;
    notes.measurementFile = path.c_str();
    notes.failure = failure;
    notes.failureCapacity = capacity;
    return notes;
}

// Another host may put anything into the invoke entry's second argument: it is never read,
// and notes left for another block are not taken for this one.
TEST(OpenMeasurementFromHost, TheSecondArgumentIsNeverReadAndNotesBelongToTheirBlock)
{
    // 0x10 is no readable address, so the invoke would crash here if it dereferenced its second
    // argument.
    TestHost host;
    PluginInvoke(nullptr, reinterpret_cast<void*>(uintptr_t{0x10}), &TestHost::Callback, &host);
    EXPECT_EQ(CurrentUiThread(), nullptr);

    TempDir dir;
    char16_t failure[256] = {};
    const std::u16string path = U16FromPath(dir.File("missing.msf"));
    HostImageNotes notes = NotesFor(path, failure, 256);
    // Only the address matters: it is a key that differs from the null block invoked below. The
    // same notes also go in as the second argument, so a message in `failure` would betray either
    // mistake.
    int otherBlock = 0;
    ImageLib_LeaveImageNotes(&otherBlock, &notes);
    PluginInvoke(nullptr, &notes, &TestHost::Callback, &host);
    EXPECT_EQ(failure[0], 0) << "the notes were left for another block";
    EXPECT_EQ(ImageLib_TakeImageNotes(&otherBlock), nullptr) << "an invoke takes whatever was left";
    EXPECT_EQ(CurrentUiThread(), nullptr);
}

TEST(OpenMeasurementFromHost, AFileThatCantBeReadOpensNoWindowAndSaysWhy)
{
    TempDir dir;
    const std::string bad = dir.File("bad.msf");
    WriteAllBytes(bad, {'n', 'o', 't', ' ', 'm', 's', 'f'});
    struct Case {
        std::string path;
        std::string why;
    } cases[] = {
        {bad, "The file is damaged or not of the expected format."},
        {dir.File("missing.msf"), "The file \"" + dir.File("missing.msf") + "\" could not be opened."},
    };
    // Each round has its own host, buffer and notes, so a message from one case can't satisfy the
    // next. The notes are left under the null block, the same one the invoke passes, and must be
    // left before it. The reason is read as soon as the invoke returns, without waiting.
    for (const Case& c : cases) {
        TestHost host;
        char16_t failure[256] = {};
        const std::u16string path = U16FromPath(c.path);
        HostImageNotes notes = NotesFor(path, failure, 256);
        ImageLib_LeaveImageNotes(nullptr, &notes);
        PluginInvoke(nullptr, nullptr, &TestHost::Callback, &host);
        EXPECT_EQ(Utf8FromU16(failure), c.why);
        EXPECT_EQ(CurrentUiThread(), nullptr) << "no window";
    }
}

TEST(OpenMeasurementFromHost, TheWindowOpensWithTheFilesMeasurement)
{
    TempDir dir;
    const std::string image = dir.File("two.bmp");
    // The squares cover columns 5 to 10 and 25 to 32, so they stay apart and must count as two
    // objects.
    ASSERT_TRUE(TestBitmap(40, 30, 24).FillRect(5, 5, 6, 6, 0xFFFFFF).FillRect(25, 15, 8, 8, 0xFFFFFF).WriteBmp(image));
    const std::string msf = dir.File("two squares.msf");
    const ProgramResult made = RunCli({"new", image, "-o", msf, "--gray", "128:255"});
    ASSERT_EQ(made.exitCode, 0) << made.err;

    TestHost host;
    char16_t failure[256] = {};
    const std::u16string path = U16FromPath(msf);
    HostImageNotes notes = NotesFor(path, failure, 256);
    ImageLib_LeaveImageNotes(nullptr, &notes);
    PluginInvoke(nullptr, nullptr, &TestHost::Callback, &host);
    EXPECT_EQ(failure[0], 0);
    ASSERT_TRUE(WaitForVisibleMainWindow());
    struct Shown {
        int width = 0;
        size_t objects = 0;
        bool found = false;
        std::string title, suggested;
    };
    // Shared with the lambda, because a call that timed out may still run on the user-interface
    // thread after this test has returned.
    auto shown = std::make_shared<Shown>();
    ASSERT_TRUE(RunOnUiThread([shown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* frame = qobject_cast<CMainFrame*>(w)) {
                CPibView& view = frame->View();
                // A missing image gives width 0, which fails the check below instead of crashing
                // the user-interface thread.
                shown->width = view.Document().Image() ? view.Document().Image()->Width() : 0;
                shown->objects = view.Document().objectSet.objects.size();
                shown->found = (view.ChangeFlags() & kObjectsFound) != 0;
                shown->title = frame->windowTitle().toStdString();
                shown->suggested = SuggestedFileName(view, QStringLiteral(".csv")).toStdString();
            }
    }));
    EXPECT_EQ(shown->width, 40);
    EXPECT_EQ(shown->objects, 2u);
    EXPECT_TRUE(shown->found) << "the dimensioning commands need no Parameter dialog first";
    EXPECT_EQ(shown->title, "Dimension \u2013 two squares.msf");
    EXPECT_EQ(shown->suggested, "two squares.csv");
    // The closed call must arrive before `host` goes out of scope, since the plug-in holds its
    // address for the callback.
    CloseMainWindow();
    EXPECT_TRUE(host.WaitForClosed(1));
}

// The user-interface thread ends before the process tears Qt down.
class StopUiThread : public ::testing::Environment {
public:
    void TearDown() override { UiThread::Instance().Stop(); }
};
// Registered during static initialisation, before the tests run; GoogleTest owns the object and
// deletes it, so nothing here may.
const auto* const g_stop = ::testing::AddGlobalTestEnvironment(new StopUiThread);

}  // namespace
