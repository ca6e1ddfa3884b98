// SPDX-License-Identifier: MIT
// The print preview inside the main frame: its toolbar and zoom box, the
// preview-active flag, ending it, printing from it.
#include "PageFixtures.h"
#include "support/QtApplication.h"
#include "support/ScriptedPrompt.h"

#include "support/FrameSupport.h"
#include "common/Localized.h"
#include "common/QtConvert.h"
#include "print/PrintCommands.h"
#include "print/PrintPreview.h"
#include "shell/CMainFrame.h"
#include "document/CommandIds.h"
#include "shell/ImageMessage.h"
#include "shell/PrinterChoice.h"
#include "shell/UiText.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

// Drives the print preview inside a real, shown main frame and reads the outcome back from the
// view settings, the frame's centre stack, its status bar and the recorded prompts. The fixture
// builds a frame with a small image; a test then opens the preview by command, types into the zoom
// box or triggers a toolbar action, and checks what changed. The print percentage and the fit
// choice live in the view's settings, so they outlast a single preview. Widgets of an ended
// preview are deleted later, so a test that looks for their successors first sends the pending
// deletions.
[[maybe_unused]] const bool g_qt = UseQtApplication();

// Members are destroyed in reverse order, so the document and the prompt outlive the frame
// pointer. The frame is held in a QPointer because a test may delete the frame itself, which sets
// the pointer to null.
class PreviewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CMainFrame(document, PluginCommands());
        ASSERT_TRUE(frame->Create());
        frame->resize(800, 600);
        frame->show();
        ShowInFrame(*frame, SolidBlock(40, 20, 255, 0, 0));
        ASSERT_TRUE(View().HasImage());
    }
    // Deletes the frame while the document it was built on still exists. When a test has already
    // deleted the frame, the pointer is null and the delete does nothing.
    void TearDown() override
    {
        delete frame.data();
        QCoreApplication::processEvents();
    }
    CPibView& View() { return frame->View(); }
    // Searches the frame's children anew at each call, since a reopened preview brings its own
    // box; a pointer kept from an earlier preview could dangle.
    QComboBox* Zoom() const { return frame->findChild<QComboBox*>(QStringLiteral("id1")); }
    QPrintPreviewWidget* Preview() const { return frame->findChild<QPrintPreviewWidget*>(QStringLiteral("preview")); }
    QAction* PreviewAction(const char* name) const
    {
        return frame->findChild<QAction*>(QStringLiteral("preview-%1").arg(QLatin1String(name)));
    }
    // The user interface update comes before the read, so the text reflects the present state and
    // not that of the last refresh.
    QString ZoomPane()
    {
        frame->UpdateUserInterface();
        return frame->Pane(kPaneZoom)->text();
    }
    // Stores the percentage before running the command, so the preview starts with it. The fit
    // choice is left as it stands. The ASSERT macros require the void return type.
    void Open(int32_t percent)
    {
        View().Settings().printPercent = percent;
        ASSERT_TRUE(frame->RunCommand(kCmdPrintPreview));
        ASSERT_TRUE(View().PreviewActive());
        ASSERT_NE(Zoom(), nullptr);
    }
    // Types into the zoom box's edit field and presses `key` there.
    void Type(const QString& text, Qt::Key key = Qt::Key_Return)
    {
        QLineEdit* edit = Zoom()->lineEdit();
        edit->setFocus();
        // The field already holds text such as "120%", and the typed characters would otherwise be
        // mixed into it. With an empty text only the key is pressed, which tests an emptied field.
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, key);
    }

    ScriptedPrompt prompt;
    MeasurementDocument document;
    QPointer<CMainFrame> frame;
};

TEST_F(PreviewFixture, ShowsThePreviewInTheViewsPlaceWithItsOwnToolbar)
{
    auto* frameToolbar = frame->findChild<QToolBar*>(QStringLiteral("toolbar"));
    ASSERT_NE(frameToolbar, nullptr);
    EXPECT_FALSE(View().PreviewActive());
    Open(100);
    EXPECT_EQ(frame->Centre()->currentWidget(), Preview());
    // The view stays in the stack as its first widget while the preview is the current one, so
    // ending the preview only has to bring it back.
    EXPECT_EQ(frame->Centre()->widget(0), &View());
    EXPECT_FALSE(frameToolbar->isVisible());
    auto* bar = frame->findChild<QToolBar*>(QStringLiteral("previewbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(frame->menuBar()->isEnabled());
    for (const char* name : {"print", "close", "zoom-in", "zoom-out", "fit-page"})
        EXPECT_NE(PreviewAction(name), nullptr) << name;
    EXPECT_EQ(Preview()->pageCount(), 1);

    QStringList items;
    for (int i = 0; i < Zoom()->count(); ++i) items << Zoom()->itemText(i);
    EXPECT_EQ(items, (QStringList{"200%", "150%", "100%", "80%", "50%", "Fit to page"}));
    // Index 2 is the "100%" item, counted from the top of the list checked above.
    EXPECT_EQ(Zoom()->currentIndex(), 2);
}

TEST_F(PreviewFixture, APercentageWithoutItemShowsInTheEditFieldWithNoItemSelected)
{
    // 120 lies between the items 100% and 150%, so no index can stand for it and the edit field
    // alone carries the value.
    Open(120);
    EXPECT_EQ(Zoom()->currentIndex(), -1);
    EXPECT_EQ(Zoom()->currentText(), QStringLiteral("120%"));
}

TEST_F(PreviewFixture, TypedTextIsAppliedOnEnterAsTheZoomTextRulesSay)
{
    struct Row {
        const char* typed;
        int32_t expected;
    };
    // Each row starts at 120, so an expected 120 means the text was refused and the old value
    // kept. Spaces around the number and before the sign are accepted, but "7 5" with a space
    // inside is not. A negative number is taken as it is, and a lone "%" counts as 0.
    const Row rows[] = {{"75", 75}, {" 75 % ", 75}, {"75%", 75},  {"-5", -5}, {"75x", 120},
                        {"", 120},  {"abc", 120},   {"7 5", 120}, {"%", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        Open(120);
        // Created after the preview has opened, so the paint requests of the opening are not
        // counted and only those caused by the typed text remain.
        QSignalSpy repaints(Preview(), &QPrintPreviewWidget::paintRequested);
        Type(QString::fromLatin1(r.typed));
        EXPECT_EQ(View().Settings().printPercent, r.expected);
        // Ties redrawing to a real change: "75" must cause at least one paint request, while "abc"
        // leaves 120 in place and must cause none.
        EXPECT_EQ(repaints.count() > 0, r.expected != 120) << "page redrawn";
        EXPECT_EQ(Zoom()->count(), 6) << "Enter adds no item";
        EndPrintPreview();
        // Control does not return to an event loop between rows, so the deferred deletions are
        // sent by hand. Otherwise the next lookup by name could find the old zoom box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PreviewFixture, EscapeAppliesTheTextTooAndTheFocusLeavesTheBox)
{
    Open(100);
    Type(QStringLiteral("66"), Qt::Key_Escape);
    EXPECT_EQ(View().Settings().printPercent, 66);
    EXPECT_TRUE(View().PreviewActive()) << "Escape doesn't end the preview";
    EXPECT_FALSE(Zoom()->lineEdit()->hasFocus());
}

TEST_F(PreviewFixture, AnItemChosenFromTheListAppliesWhenTheListCloses)
{
    Open(100);
    QComboBox* zoom = Zoom();
    zoom->showPopup();
    QAbstractItemView* list = zoom->view();
    ASSERT_TRUE(list->isVisible());
    // Row 4, counted from zero, is "50%" in the list 200, 150, 100, 80, 50, fit. The click goes to
    // the viewport because visualRect gives viewport coordinates.
    const QRect item = list->visualRect(list->model()->index(4, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    // The choice may take effect only after the click has returned, so events are processed for up
    // to 500 ms. The result is not needed here, because the checks below report the actual value
    // on a timeout.
    QTest::qWaitFor([&] { return View().Settings().printPercent == 50; }, 500);
    EXPECT_EQ(View().Settings().printPercent, 50);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("50%"));
}

TEST_F(PreviewFixture, TheZoomPaneShowsThePrintPercentageOnlyWhileThePreviewShows)
{
    // Outside the preview the pane shows the view's own zoom, which stays at 100% through the
    // whole test while the print percentage goes from 120 to 80.
    EXPECT_EQ(ZoomPane(), QStringLiteral("Zoom 100%"));
    Open(120);
    EXPECT_EQ(ZoomPane(), QStringLiteral("Zoom 120%"));
    Type(QStringLiteral("80"));
    EXPECT_EQ(ZoomPane(), QStringLiteral("Zoom 80%"));

    // A QPointer turns null when its object is destroyed, which lets the check further down tell a
    // deleted preview from one that is merely hidden.
    QPointer<QPrintPreviewWidget> preview = Preview();
    PreviewAction("close")->trigger();
    EXPECT_FALSE(View().PreviewActive());
    EXPECT_EQ(ZoomPane(), QStringLiteral("Zoom 100%"));
    EXPECT_EQ(View().Settings().printPercent, 80) << "the percentage stays a view setting";
    EXPECT_EQ(frame->Centre()->currentWidget(), &View());
    EXPECT_TRUE(frame->findChild<QToolBar*>(QStringLiteral("toolbar"))->isVisible());
    EXPECT_TRUE(frame->menuBar()->isEnabled());
    EXPECT_EQ(frame->statusBar()->currentMessage(), UiText(u"ids_dimen_ready"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(frame->findChild<QToolBar*>(QStringLiteral("previewbar")), nullptr);

    // And it can be opened again.
    Open(100);
    EXPECT_EQ(frame->Centre()->currentWidget(), Preview());
}

TEST_F(PreviewFixture, FitToPageOnALargeImageGivesAPageWhereEverythingFits)
{
    ShowInFrame(*frame, SolidBlock(3000, 2000, 255, 0, 0));
    View().Settings().body = u"Sample 7\r\nStained";
    View().Settings().footer = u"Lab";
    // The page as the preview's printer lays it out at a percentage.
    const std::unique_ptr<QPrinter> printer = MakeCurrentPrinter();
    // Works on a copy of the settings, so trying a percentage leaves the view alone. The fit
    // choice is cleared in the copy, as it would otherwise replace the percentage being tried. The
    // copy must live until the page input has been computed, because the inputs only point to it.
    auto fits = [&](int32_t percent) {
        PrintInputs in = ViewPrintInputs(View(), *printer, QRect(0, 0, printer->width(), printer->height()));
        ViewSettings settings = View().Settings();
        settings.printPercent = percent;
        settings.printFit = 0;
        in.settings = &settings;
        return PageFits(PrintedPageInput(printer.get(), in));
    };
    // The rest of the test means something only if the image overflows the page at 100%, so it
    // stops here when that is not so.
    ASSERT_FALSE(fits(100));
    Open(100);
    EXPECT_EQ(frame->statusBar()->currentMessage(), UiText(u"ids_dimen_pageoverflow"));

    // Typing the item's own text selects the fit, just as picking it from the list would; it is
    // not read as a number.
    Type(UiText(u"ids_dimen_fitpage"));
    const int32_t fit = View().Settings().printPercent;
    EXPECT_LT(fit, 100);
    EXPECT_TRUE(fits(fit));
    EXPECT_FALSE(fits(fit + 1)) << "the largest whole percentage that fits";
    EXPECT_EQ(View().Settings().printFit, 1) << "kept as a choice of its own";
    EXPECT_EQ(Zoom()->currentText(), UiText(u"ids_dimen_fitpage"));
    EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty()) << "no warning once it fits";

    // One percent above the fit is the smallest whole step that overflows, so the warning must
    // return at once.
    Type(QString::asprintf("%d", fit + 1));
    EXPECT_EQ(View().Settings().printFit, 0) << "a percentage of its own ends the fit";
    EXPECT_EQ(frame->statusBar()->currentMessage(), UiText(u"ids_dimen_pageoverflow"));
}

// "Fit to page" stays a choice for the next image: a smaller one is printed larger,
// as large as fits, not at the percentage the last image needed.
TEST_F(PreviewFixture, FitToPageFitsEachImageAnew)
{
    const std::unique_ptr<QPrinter> printer = MakeCurrentPrinter();
    // Unlike a trial on copied settings, this uses the view's settings as they are, including the
    // fit choice, and returns the percentage the page would really get.
    auto percentOnPage = [&] {
        const PrintInputs in = ViewPrintInputs(View(), *printer, QRect(0, 0, printer->width(), printer->height()));
        return PrintedPageInput(printer.get(), in).percent;
    };
    ShowInFrame(*frame, SolidBlock(3000, 2000, 255, 0, 0));
    Open(100);
    Type(UiText(u"ids_dimen_fitpage"));
    const int32_t large = View().Settings().printPercent;
    ASSERT_LT(large, 100);
    EndPrintPreview();

    ShowInFrame(*frame, SolidBlock(300, 200, 255, 0, 0));
    // Both sides are a tenth of the former image's, so about ten times the scale should fit.
    // Asking for more than five times leaves room for margins and rounding: if the large image
    // needed 20%, this one must get over 100%.
    EXPECT_GT(percentOnPage(), large * 5) << "a tenth of the width fits at a much larger scale";
    View().Settings().printFit = 0;
    EXPECT_EQ(percentOnPage(), large) << "without the choice, the stored percentage";
    View().Settings().printFit = 1;
    // This sets the stored percentage to the large image's value, yet the box must show the fit,
    // since the choice takes precedence over the number.
    Open(large);
    EXPECT_EQ(Zoom()->currentText(), UiText(u"ids_dimen_fitpage")) << "the box shows the choice again";
}

TEST_F(PreviewFixture, APreviewThatCantStartShowsTheFailureAndLeavesTheFlagClear)
{
    // The null last argument makes the start fail, so the checks below cover what a failed start
    // has to leave untouched.
    EXPECT_FALSE(StartPrintPreview(View(), *frame, nullptr));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, UiText(u"ids_dimen_commandfail"));
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Error);
    EXPECT_FALSE(View().PreviewActive());
    EXPECT_FALSE(PrintPreviewShown());
    EXPECT_EQ(frame->Centre()->currentWidget(), &View());
    // A count of 1 means that only the view is in the stack and no half-built preview page was
    // left behind.
    EXPECT_EQ(frame->Centre()->count(), 1);
    EXPECT_TRUE(frame->menuBar()->isEnabled());
}

TEST_F(PreviewFixture, PrintButtonEndsThePreviewAndPrintsThePage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    // Queues the answer to the file dialog that follows the print setup, so the output goes into
    // the temporary folder.
    prompt.files = {pdf};
    View().Settings().header = u"Printed title";
    Open(100);
    PreviewAction("print")->trigger();
    EXPECT_FALSE(View().PreviewActive());
    EXPECT_EQ(prompt.printSetups, 1);
    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    EXPECT_TRUE(prompt.fileRequests[0].save);
    EXPECT_EQ(prompt.fileRequests[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(prompt.fileRequests[0].confirmOverwrite);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so reading them is enough to tell that a document
    // was written.
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

// Cancelling the print dialog (or the PDF file's) returns to the preview, as it was.
TEST_F(PreviewFixture, CancelledPrintReturnsToThePreview)
{
    Open(80);
    prompt.acceptPrintSetup = false;
    PreviewAction("print")->trigger();
    EXPECT_EQ(prompt.printSetups, 1);
    // The earlier toolbar test shows that an accepted print ends the preview; here the flag must
    // be set again once the command returns.
    EXPECT_TRUE(View().PreviewActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the preview left goes
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(frame->Centre()->currentWidget(), Preview());
    EXPECT_EQ(Zoom()->currentText(), QStringLiteral("80%"));

    prompt.acceptPrintSetup = true;
    prompt.files = {QString()};  // the PDF file's dialog cancelled
    PreviewAction("print")->trigger();
    // The counter runs on from the first attempt, so 2 means this attempt got past the setup and
    // was cancelled at the file dialog.
    EXPECT_EQ(prompt.printSetups, 2);
    EXPECT_TRUE(View().PreviewActive());
}

// The PDF goes through the rule of every file: a read-only one is kept, and the message says why.
TEST_F(PreviewFixture, APdfThatCantBeWrittenIsKeptAndTheReasonShown)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("locked.pdf"));
    {
        // The block closes the file before its permissions change, so the old content is on disk
        // by then.
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    ASSERT_TRUE(QFile::setPermissions(pdf, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    prompt.files = {pdf};
    Open(100);
    PreviewAction("print")->trigger();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              ToQString(LocalFormat(u"ids_dimen_writefail", {ToU16(pdf), u"Permission denied"})));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

TEST_F(PreviewFixture, PrintingWithoutAnImageAsksNothing)
{
    // An empty block takes the image away. The command still reports that it was handled, but no
    // dialog may open.
    document.ReplaceImage(UniqueImageBlock());
    EXPECT_TRUE(frame->RunCommand(kCmdPrint));
    EXPECT_EQ(prompt.printSetups, 0);
    EXPECT_TRUE(prompt.fileRequests.empty());
}

TEST_F(PreviewFixture, ClosingTheFrameDuringThePreviewEndsItCleanly)
{
    Open(100);
    // Deletes the frame while its preview is active. The shown state is asked through a free
    // function and not through the frame, so it must be cleared as the frame goes; the fixture's
    // later delete then finds a null pointer.
    delete frame.data();
    QCoreApplication::processEvents();
    EXPECT_FALSE(PrintPreviewShown());
}

}  // namespace
