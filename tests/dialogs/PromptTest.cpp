// SPDX-License-Identifier: MIT
// Qt's dialogs behind the prompt: message boxes show names as plain text, and the
// file dialogs take the typed name as one name and open only existing files.
#include "ModalDriver.h"
#include "support/QtApplication.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "support/TempDir.h"
#include "shell/Prompt.h"
#include "shell/UiText.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>

#include <vector>

namespace {

// Opens the real Qt message boxes and file dialogs through CurrentPrompt() and works them from
// WhenModal callbacks. The message box tests call Message on the current prompt directly. The file
// dialog tests put a scripted prompt in its place, which passes ChooseFile on to the one it
// replaced but answers messages itself, so a question asked from inside a file dialog is recorded
// and never opens a second box. As in any modal test, the callback is registered before the call
// that opens the dialog, and must close it.
[[maybe_unused]] const bool g_qt = UseQtApplication();

// Qt's own prompt for the file dialogs, with its messages answered from a script.
class MessagesScripted : public Prompt {
public:
    // The order matters: qt_ must take the current prompt before this object is installed. The
    // other way round it would refer to itself, and ChooseFile would call itself without end.
    MessagesScripted() : qt_(CurrentPrompt()) { InstallPrompt(this); }
    // Keeps a destroyed object from staying installed.
    ~MessagesScripted() override { InstallPrompt(nullptr); }
    // The installed pointer is the address of one object, and the destructor of a copy would
    // uninstall it early.
    MessagesScripted(const MessagesScripted&) = delete;
    MessagesScripted& operator=(const MessagesScripted&) = delete;

    // Opens no box. The answer is read at each call, so a test can change it between two dialogs.
    int Message(QWidget*, const QString& text, Icon, Buttons) override
    {
        messages.push_back(text);
        return answer;
    }
    QString ChooseFile(QWidget* owner, const FileRequest& request) override { return qt_.ChooseFile(owner, request); }
    // The three dialogs below act as cancelled and leave their arguments as they were.
    bool ChooseColor(QWidget*, QColor&) override { return false; }
    bool ChooseFont(QWidget*, QFont&, bool) override { return false; }
    bool PrintSetup(QWidget*, QPrinter&) override { return false; }

    // By default a question nobody expected is declined, so no file is replaced by accident.
    int answer = AnswerNo;
    QStringList messages;

private:
    // Not owned: it must outlive this object.
    Prompt& qt_;
};

class FileDialogTest : public ::testing::Test {
protected:
    QString Folder() const { return QString::fromStdString(dir.Path()); }
    QString File(const char* name) const { return QString::fromStdString(dir.File(name)); }
    // Runs the prompt's file dialog: `step` gets it shown, in the test's folder.
    QString Choose(const Prompt::FileRequest& request, std::function<void(QFileDialog*)> step)
    {
        const QString folder = Folder();
        WhenModal([step, folder](QDialog* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            // Set once the dialog is up and before the step types, so that relative names such as
            // "sub/x" resolve in the test's folder.
            dialog->setDirectory(folder);
            step(dialog);
        });
        // This is the fixture's scripted prompt, which passes the call on to Qt's.
        return CurrentPrompt().ChooseFile(nullptr, request);
    }
    static void Type(QFileDialog* dialog, const QString& name)
    {
        // Found by the object name Qt gives the name box of its own, non-native file dialog.
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(box, nullptr);
        box->setText(name);
    }
    static Prompt::FileRequest Request(bool save)
    {
        Prompt::FileRequest request;
        request.save = save;
        // Added to a typed name that has no suffix: "page" becomes "page.htm".
        request.defaultSuffix = QStringLiteral("htm");
        // Set for opening as well, where the test for existing files shows that it asks nothing.
        request.confirmOverwrite = true;
        request.caption = QStringLiteral("Caption");
        return request;
    }

    TempDir dir;
    // Declared after the folder, so it is uninstalled before the folder goes.
    MessagesScripted prompt;
};

TEST(MessageBox, ShowsItsTextAsPlainText)
{
    // Text that Qt would take for rich text if the format were left at AutoText, the value
    // `format` starts with.
    const QString name = QStringLiteral("<h1>BIG <font color=red>page.htm");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    WhenModal([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(CurrentPrompt().Message(nullptr, name, Prompt::Error, Prompt::Ok), Prompt::AnswerOk);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, name);
}

// The style of an X11 desktop, which gives dialog buttons icons.
class ButtonsWithIcons : public QProxyStyle {
public:
    // Answers one hint itself and leaves the others to the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Qt caches the pixmaps it draws of an icon by the icon: each box's own icons
// left theirs behind, a few KB for every question a long session asked.
TEST(MessageBox, EveryBoxShowsTheSameButtonIcons)
{
    // The application takes ownership of the style, and nothing here sets the old one back, so
    // later tests in the same run see it too.
    QApplication::setStyle(new ButtonsWithIcons);
    std::vector<std::vector<qint64>> keys;
    for (int box = 0; box < 2; ++box) {
        WhenModal([&keys](QDialog* d) {
            auto* shown = qobject_cast<QMessageBox*>(d);
            ASSERT_NE(shown, nullptr);
            std::vector<qint64> these;
            for (QMessageBox::StandardButton b : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
                ASSERT_NE(shown->button(b), nullptr);
                // Null icons all have the same key, so without this check two boxes with no icons
                // at all would pass.
                EXPECT_FALSE(shown->button(b)->icon().isNull());
                // Equal keys in both boxes mean that they share the icon, and with it the pixmaps
                // Qt has cached for it.
                these.push_back(shown->button(b)->icon().cacheKey());
            }
            keys.push_back(these);
            shown->button(QMessageBox::Cancel)->click();
        });
        EXPECT_EQ(CurrentPrompt().Message(nullptr, QStringLiteral("Save?"), Prompt::Warning, Prompt::SaveDiscardCancel),
                  Prompt::AnswerCancel);
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], keys[1]);
}

struct StandardButtonRow {
    QMessageBox::StandardButton button;
    // Used only to name the row in a failure; the texts are compared all together below.
    const char16_t* textKey;
    int answer;
};

TEST(MessageBox, SaveDiscardCancelAreQtsButtonsWithTheCataloguesTexts)
{
    const StandardButtonRow rows[] = {
        {QMessageBox::Save, u"ids_dimen_button_save", Prompt::AnswerSave},
        {QMessageBox::Discard, u"ids_dimen_button_discard", Prompt::AnswerDiscard},
        {QMessageBox::Cancel, u"ids_dimen_button_cancel", Prompt::AnswerCancel},
    };
    for (const StandardButtonRow& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.textKey).toStdString());
        QStringList texts;
        QMessageBox::StandardButtons buttons;
        WhenModal([&](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            buttons = box->standardButtons();
            // Collected in this fixed order and not in the order on screen, which differs between
            // platforms.
            for (QMessageBox::StandardButton b : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
                if (box->button(b)) texts << box->button(b)->text();
            ASSERT_NE(box->button(row.button), nullptr);
            box->button(row.button)->click();
        });
        EXPECT_EQ(CurrentPrompt().Message(nullptr, QStringLiteral("Save?"), Prompt::Warning, Prompt::SaveDiscardCancel),
                  row.answer);
        EXPECT_EQ(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        const QStringList expected{UiText(u"ids_dimen_button_save"), UiText(u"ids_dimen_button_discard"),
                                   UiText(u"ids_dimen_button_cancel")};
        EXPECT_FALSE(expected.contains(QString())) << "every button has a catalogue text";
        EXPECT_EQ(texts, expected);
    }
}

TEST_F(FileDialogTest, TypedNameWithQuotesIsOneNameInTheTypedFolder)
{
    // Qt's file dialog normally reads quotes as marks around several names. Here they stay part of
    // one name: "quoted" in its quotes only gains .htm, and the last row keeps its own .html and
    // goes into the subfolder.
    struct Row {
        const char* typed;
        const char* chosen;  // in the test's folder
    } rows[] = {
        {"say \"hi\" there.htm", "say \"hi\" there.htm"},
        {"\"quoted\"", "\"quoted\".htm"},
        {"sub/\"a\" \"b\".html", "sub/\"a\" \"b\".html"},
    };
    std::filesystem::create_directory(dir.File("sub"));
    for (const Row& row : rows) {
        const QString chosen = Choose(Request(true), [&](QFileDialog* d) {
            Type(d, QString::fromUtf8(row.typed));
            // QFileDialog declares accept() protected. Called through QDialog it is public, and
            // being virtual it still runs the file dialog's version.
            static_cast<QDialog*>(d)->accept();
        });
        EXPECT_EQ(chosen, File(row.chosen)) << row.typed;
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(FileDialogTest, ReplacingAnExistingFileIsAskedWithThePlainPath)
{
    WriteAllBytes(dir.File("<b>old<i>.htm"), {1});
    for (const int answer : {Prompt::AnswerNo, Prompt::AnswerYes}) {
        prompt.messages.clear();
        prompt.answer = answer;
        bool openAfterQuestion = false;
        const QString chosen = Choose(Request(true), [&](QFileDialog* d) {
            // Typed without a suffix, so the file found to exist, and named in the question, must
            // be the one with .htm added.
            Type(d, QStringLiteral("<b>old<i>"));
            static_cast<QDialog*>(d)->accept();
            openAfterQuestion = d->isVisible();
            // After No the dialog stays open for another name, and the test has to close it or
            // ChooseFile wouldn't return. After Yes it has already closed.
            if (openAfterQuestion) d->reject();
        });
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_EQ(prompt.messages[0],
                  ToQString(LocalFormat(u"ids_halvaro_savedlg_replace", {ToU16(File("<b>old<i>.htm"))})));
        EXPECT_EQ(openAfterQuestion, answer == Prompt::AnswerNo);
        // A rejected dialog yields an empty string.
        EXPECT_EQ(chosen, answer == Prompt::AnswerYes ? File("<b>old<i>.htm") : QString());
    }
}

TEST_F(FileDialogTest, OpenKindAcceptsOnlyAnExistingFileAndAsksNothingOfIt)
{
    WriteAllBytes(dir.File("m \"1\".htm"), {1, 2, 3});
    bool stayedOpen = false;
    QString title;
    const QString chosen = Choose(Request(false), [&](QFileDialog* d) {
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
        title = d->windowTitle();
        // The first accept is refused and the dialog stays open, so the second name is typed into
        // the same dialog.
        Type(d, QStringLiteral("absent.htm"));
        static_cast<QDialog*>(d)->accept();
        stayedOpen = d->isVisible();
        Type(d, QStringLiteral("m \"1\""));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(stayedOpen) << "a name that doesn't exist is refused";
    EXPECT_EQ(title, QStringLiteral("Caption"));
    // The one message is about the absent file; the file that exists is accepted without a
    // question.
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0], ToQString(LocalFormat(u"ids_dimen_filenotfound", {ToU16(File("absent.htm"))})));
    EXPECT_EQ(chosen, File("m \"1\".htm"));
    // Choosing a file to open leaves its content untouched.
    EXPECT_EQ(ReadAllBytes(dir.File("m \"1\".htm")), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
