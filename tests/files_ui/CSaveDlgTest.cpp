// SPDX-License-Identifier: MIT
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "files/CSaveDlg.h"
#include "files/ImageExport.h"
#include "support/TempDir.h"
#include "dialogs/ModalDriver.h"
#include "support/ScriptedPrompt.h"

#include <QtCore/QDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <array>

#include "ExportFixture.h"

namespace {

// Drives the real save dialog from inside its modal loop and checks which types it offers and
// which path, format and options it ends with. A typical test builds a CSaveDlg, gives it the
// types from ColourTypes, and hands Run a step that types a name, picks a type and accepts or
// rejects. Questions to the user go to the scripted prompt, which records them and answers in
// order. The g_qt initialiser calls UseQtApplication before the tests run, since widgets need an
// application object.
[[maybe_unused]] const bool g_qt = UseQtApplication();

struct BlockGuard {
    ImageBlock block;
    ~BlockGuard() { ReleaseImageBlock(block); }
};

// A 1-bit bitmap with its two-entry table.
ImageBlock MakeBilevelImage() { return TestBitmap(8, 2, 1, 2).SetColour(1, 0xFFFFFF).Release(); }

// The guard frees the bitmap on return while the tests go on using the list, so a SaveType must
// not point into the bitmap.
std::vector<SaveType> ColourTypes()
{
    BlockGuard bitmap{MakeGrayImage(4, 4, {})};
    return ListSaveTypes(bitmap.block.data);
}

TEST(SaveTypeList, ListsTheFormatsThatCanStoreTheBitmapWithAllTheirExtensions)
{
    const std::vector<SaveType> types = ColourTypes();
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(types[0].description, u"Portable Network Graphics (*.png)");
    EXPECT_EQ(types[1].description, u"Tagged Image File Format (*.tif;*.tiff)");
    EXPECT_EQ(types[2].patterns, u"*.bmp;*.dib");
    EXPECT_EQ(types[3].description, u"JPEG (*.jpg;*.jpeg;*.jpe)");
    // List position and format number agree here, which lets the dialog tests pass the combo box
    // index of a format to ChooseType.
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(types[i].format, i);

    BlockGuard bilevel{MakeBilevelImage()};
    const std::vector<SaveType> bilevelTypes = ListSaveTypes(bilevel.block.data);
    ASSERT_EQ(bilevelTypes.size(), 3u) << "JPEG can't store 1-bit images";
    EXPECT_EQ(bilevelTypes[2].format, uint32_t(kImageLibBmp));
}

// The real dialog, driven from inside its own loop.
class SaveDialogTest : public ::testing::Test {
protected:
    // Picks the type at `index` as the user does: the combo box changes and reports both activations.
    static void ChooseType(CSaveDlg* dialog, int index)
    {
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(combo, nullptr);
        // setCurrentIndex alone doesn't emit activated or textActivated, which Qt sends only when
        // a user picks an entry, so both are emitted by hand to reach whatever the dialog
        // connected to them.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        emit combo->textActivated(combo->itemText(index));
    }
    // Runs `step` on the shown dialog; returns the dialog's result.
    int Run(CSaveDlg& dialog, std::function<void(CSaveDlg*)> step)
    {
        // Registered before exec(), which blocks in its own event loop until the dialog closes. A
        // step therefore has to end in accept() or reject(), or exec() never returns; a refused
        // accept() leaves the dialog open and needs another.
        WhenModal([step](QDialog* d) { step(static_cast<CSaveDlg*>(d)); });
        return dialog.exec();
    }
    static OptionsValue Defaults(uint32_t format)
    {
        OptionsValue v{};
        iopt_get_default(v.data(), format);
        return v;
    }

    TempDir dir;
    ScriptedPrompt prompt;
};

TEST_F(SaveDialogTest, ExtensionFollowsTheTypeAndOptionsResetWithIt)
{
    CSaveDlg dialog(QString(), nullptr);
    dialog.SetTypes(ColourTypes());
    std::vector<std::string> seen;
    Run(dialog, [&](CSaveDlg* d) {
        EXPECT_EQ(d->Format(), uint32_t(kImageLibPng));
        // Without an extension to begin with, the first choice appends .tif; the later ones
        // replace it, so the name becomes cells.bmp and then cells.jpg and not cells.tif.bmp.
        d->FileNameBox()->setText(QStringLiteral("cells"));
        ChooseType(d, 1);
        EXPECT_EQ(d->FileNameBox()->text(), QStringLiteral("cells.tif"));
        EXPECT_EQ(d->defaultSuffix(), QStringLiteral("tif"));
        EXPECT_EQ(d->Format(), uint32_t(kImageLibTiff));
        EXPECT_TRUE(d->OptionButton()->isEnabled());

        ChooseType(d, 2);
        EXPECT_EQ(d->FileNameBox()->text(), QStringLiteral("cells.bmp"));
        EXPECT_EQ(d->Format(), uint32_t(kImageLibBmp));
        EXPECT_FALSE(d->OptionButton()->isEnabled()) << "BMP has no options dialog";
        EXPECT_EQ(d->Options(), Defaults(kImageLibBmp));

        ChooseType(d, 3);
        EXPECT_EQ(d->FileNameBox()->text(), QStringLiteral("cells.jpg"));
        EXPECT_TRUE(d->OptionButton()->isEnabled());
        EXPECT_EQ(d->Options(), Defaults(kImageLibJpeg));
        EXPECT_EQ(d->Options()[0], 90) << "JPEG's default quality, not PNG's level";
        d->reject();
    });
}

TEST_F(SaveDialogTest, ExtensionOfTheTypeIsKeptInTheCaseItWasTyped)
{
    CSaveDlg dialog(QString(), nullptr);
    dialog.SetTypes(ColourTypes());
    Run(dialog, [&](CSaveDlg* d) {
        // .TIFF matches the TIFF patterns without regard to case, so choosing that type leaves the
        // name alone. Choosing PNG then replaces the extension with the lower-case default and
        // keeps the capital in Cells.
        d->FileNameBox()->setText(QStringLiteral("Cells.TIFF"));
        ChooseType(d, 1);
        EXPECT_EQ(d->FileNameBox()->text().toStdString(), "Cells.TIFF");
        ChooseType(d, 0);
        EXPECT_EQ(d->FileNameBox()->text().toStdString(), "Cells.png");
        d->reject();
    });
}

TEST_F(SaveDialogTest, InitialNamePreselectsItsType)
{
    // The name is given before any types exist, so its type can't be found until SetTypes has
    // supplied the patterns: .JPEG then selects the fourth type and not the first.
    CSaveDlg dialog(QStringLiteral("old.JPEG"), nullptr);
    dialog.SetTypes(ColourTypes());
    ASSERT_EQ(dialog.PatternList().size(), 4u);
    EXPECT_EQ(dialog.PatternList()[1], u"*.TIF;*.TIFF");
    Run(dialog, [&](CSaveDlg* d) {
        EXPECT_EQ(d->Format(), uint32_t(kImageLibJpeg));
        EXPECT_EQ(d->FileNameBox()->text(), QStringLiteral("old.JPEG"));
        EXPECT_EQ(d->Options(), Defaults(kImageLibJpeg));
        d->reject();
    });
}

TEST_F(SaveDialogTest, ReplacingAFileIsAskedOnceAndNoKeepsTheDialogAndName)
{
    const QString existing = QString::fromStdString(dir.File("old.png"));
    WriteAllBytes(existing.toStdString(), {1, 2, 3});
    CSaveDlg dialog(QString(), nullptr);
    dialog.SetTypes(ColourTypes());
    dialog.setDirectory(QString::fromStdString(dir.Path()));
    // One answer per accept(): No on the first keeps the dialog running, Yes on the second lets
    // exec() return. Each accept() may ask just once, or the answers would run out of step.
    prompt.answers = {Prompt::AnswerNo, Prompt::AnswerYes};
    const int result = Run(dialog, [&](CSaveDlg* d) {
        d->FileNameBox()->setText(QStringLiteral("old.png"));
        // accept() is public and virtual in QDialog, so the call through the base class still runs
        // the dialog's own version, whatever access that has.
        static_cast<QDialog*>(d)->accept();
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_TRUE(d->isVisible()) << "No returns to the dialog";
        EXPECT_EQ(d->FileNameBox()->text(), QStringLiteral("old.png"));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_TRUE(prompt.messages[0].text.contains(existing)) << prompt.messages[0].text.toStdString();
    EXPECT_EQ(prompt.messages[0].icon, Prompt::Warning);
    EXPECT_EQ(prompt.messages[0].buttons, Prompt::YesNo);
    EXPECT_EQ(dialog.FullPath(), existing);
}

TEST_F(SaveDialogTest, NewFileIsAcceptedWithoutQuestionAndGetsTheDefaultExtension)
{
    CSaveDlg dialog(QString(), nullptr);
    dialog.SetTypes(ColourTypes());
    dialog.setDirectory(QString::fromStdString(dir.Path()));
    const int result = Run(dialog, [&](CSaveDlg* d) {
        // The type is chosen while no name is entered, so .bmp can't come from ChooseType and has
        // to be added by accept().
        ChooseType(d, 2);
        d->FileNameBox()->setText(QStringLiteral("fresh"));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(dialog.FullPath(), QString::fromStdString(dir.File("fresh.bmp")));
    EXPECT_EQ(dialog.Format(), uint32_t(kImageLibBmp));
}

// The typed extension wins over the selected type if a type offers it: mismatch.jpg is saved as
// JPEG although PNG is selected. If none does, the selected type's extension goes behind the whole
// name, giving unknown.xyz.png; a name without one becomes plain.png.
TEST_F(SaveDialogTest, TypedExtensionChoosesTheFormatOrGetsTheChosenOneAppended)
{
    struct Row {
        const char* typed;
        const char* savedAs;
        uint32_t format;
    } rows[] = {
        {"mismatch.jpg", "mismatch.jpg", kImageLibJpeg},
        {"unknown.xyz", "unknown.xyz.png", kImageLibPng},
        {"plain", "plain.png", kImageLibPng},
    };
    for (const Row& row : rows) {
        prompt.messages.clear();
        CSaveDlg dialog(QString(), nullptr);
        dialog.SetTypes(ColourTypes());
        dialog.setDirectory(QString::fromStdString(dir.Path()));
        const int result = Run(dialog, [&](CSaveDlg* d) {
            ASSERT_EQ(d->Format(), uint32_t(kImageLibPng));
            d->FileNameBox()->setText(QString::fromUtf8(row.typed));
            static_cast<QDialog*>(d)->accept();
        });
        EXPECT_EQ(result, QDialog::Accepted) << row.typed;
        EXPECT_EQ(dialog.FullPath(), QString::fromStdString(dir.File(row.savedAs))) << row.typed;
        EXPECT_EQ(dialog.Format(), row.format) << row.typed;
        EXPECT_EQ(dialog.Options(), Defaults(row.format)) << row.typed;
        // The name written differs from the one typed, extension and all: the user is told.
        const bool told = std::string(row.typed) == "unknown.xyz";
        ASSERT_EQ(prompt.messages.size(), told ? 1u : 0u) << row.typed;
        if (told)
            EXPECT_EQ(prompt.messages[0].text.toStdString(),
                      "No type offered here writes \"unknown.xyz\": it is saved as \"unknown.xyz.png\".");
    }
}

// Cancelling that word keeps the dialog open with the name as typed.
TEST_F(SaveDialogTest, CancellingTheWordOnAnAddedExtensionKeepsTheDialog)
{
    CSaveDlg dialog(QString(), nullptr);
    dialog.SetTypes(ColourTypes());
    dialog.setDirectory(QString::fromStdString(dir.Path()));
    // Cancel means the next accept() starts over: it meets the same name and asks again, hence two
    // messages.
    prompt.answers = {Prompt::AnswerCancel, Prompt::AnswerOk};
    const int result = Run(dialog, [&](CSaveDlg* d) {
        d->FileNameBox()->setText(QStringLiteral("weird.gif"));
        static_cast<QDialog*>(d)->accept();
        EXPECT_TRUE(d->isVisible()) << "still open after Cancel";
        EXPECT_EQ(d->FileNameBox()->text(), QStringLiteral("weird.gif"));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(dialog.FullPath(), QString::fromStdString(dir.File("weird.gif.png")));
}

TEST_F(SaveDialogTest, ReplacingIsAskedForTheFileActuallyWritten)
{
    const QString existing = QString::fromStdString(dir.File("cells.png"));
    WriteAllBytes(existing.toStdString(), {1, 2, 3});
    CSaveDlg dialog(QString(), nullptr);
    dialog.SetTypes(ColourTypes());
    dialog.setDirectory(QString::fromStdString(dir.Path()));
    prompt.answers = {Prompt::AnswerYes};
    Run(dialog, [&](CSaveDlg* d) {
        // The file check has to come after the extension is added. Checked as typed, cells doesn't
        // exist and cells.png would be replaced without a question.
        d->FileNameBox()->setText(QStringLiteral("cells"));
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_EQ(prompt.messages.size(), 1u) << "cells becomes cells.png, which exists";
    EXPECT_TRUE(prompt.messages[0].text.contains(existing));
    EXPECT_EQ(dialog.FullPath(), existing);
}

TEST_F(SaveDialogTest, OptionButtonKeepsTheOptionsAndAppendingNeedsNoQuestion)
{
    const QString existing = QString::fromStdString(dir.File("stack.tif"));
    WriteAllBytes(existing.toStdString(), {1, 2, 3});
    CSaveDlg dialog(QString(), nullptr);
    dialog.SetTypes(ColourTypes());
    dialog.setDirectory(QString::fromStdString(dir.Path()));
    const int result = Run(dialog, [&](CSaveDlg* d) {
        // The type comes first, because changing it resets the options and would lose the append
        // setting.
        ChooseType(d, 1);
        // click() blocks while the options dialog runs its own event loop, so the work in it is
        // queued beforehand. The zero timer fires inside that loop, when the active modal widget
        // is the options dialog and no longer the save dialog. It is accepted even if the check
        // box is missing, so that click() returns.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* append = dialog ? dialog->findChild<QCheckBox*>(QStringLiteral("append")) : nullptr;
            if (append) append->setChecked(true);
            else ADD_FAILURE() << "no TIFF options dialog";
            if (dialog) dialog->accept();
        });
        d->OptionButton()->click();
        EXPECT_NE(d->Options()[4], 0) << "the options dialog's value is kept";
        d->FileNameBox()->setText(QStringLiteral("stack.tif"));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(prompt.messages.empty()) << "adding a page replaces nothing";
    EXPECT_NE(dialog.Options()[4], 0);
}

TEST_F(SaveDialogTest, OptionButtonIsTheTemplatesButtonBelowCancel)
{
    CSaveDlg dialog(QString(), nullptr);
    dialog.SetTypes(ColourTypes());
    Run(dialog, [&](CSaveDlg* d) {
        QPushButton* option = d->OptionButton();
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->objectName(), QStringLiteral("id1031"));
        EXPECT_EQ(option->text(), QStringLiteral("Option"));
        auto* box = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(box, nullptr);
        QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
        ASSERT_NE(cancel, nullptr);
        // Both points are mapped to the dialog, since the buttons may sit in different parents. y
        // grows downwards, so a top at or beyond Cancel's bottom edge means below it. This runs
        // while the dialog is shown, because the layout has placed the buttons by then.
        const QPoint optionTop = option->mapTo(d, QPoint(0, 0));
        const QPoint cancelBottom = cancel->mapTo(d, QPoint(0, cancel->height()));
        EXPECT_GE(optionTop.y(), cancelBottom.y());
        EXPECT_TRUE(option->isVisible());
        d->reject();
    });
}

}  // namespace

namespace {

TEST_F(SaveDialogTest, ChooseSaveTargetFillsTheRecordFromTheRealDialog)
{
    BlockGuard bitmap{MakeGrayImage(4, 4, {})};
    const QString folder = QString::fromStdString(dir.Path());
    // ChooseSaveTarget builds and runs the dialog itself, so the step has to be registered before
    // the call and can't go through Run.
    WhenModal([&](QDialog* shown) {
        auto* d = static_cast<CSaveDlg*>(shown);
        EXPECT_EQ(d->Format(), uint32_t(kImageLibTiff)) << "preselected from the initial name";
        EXPECT_EQ(d->FileNameBox()->text(), QStringLiteral("old.tif"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Export the picture")) << "the caption asked for";
        d->setDirectory(folder);
        ChooseType(d, 3);
        static_cast<QDialog*>(d)->accept();
    });
    std::array<uint8_t, kImageLibRecordSize> record;
    // Filled with a value other than zero, so the checks below pass only for bytes that
    // ChooseSaveTarget wrote itself, and an empty failure text shows that it cleared that part as
    // well.
    record.fill(0xAA);
    QString path;
    ASSERT_TRUE(ChooseSaveTarget(bitmap.block, QStringLiteral("old.tif"), path, record.data(),
                                 QStringLiteral("Export the picture")));
    EXPECT_EQ(path, folder + QStringLiteral("/old.jpg"));
    EXPECT_EQ(record[0], kImageLibJpeg);
    EXPECT_EQ(record[4], 90) << "JPEG's default quality";
    EXPECT_EQ(RecordFailureText(record.data()), u"");
}

}  // namespace
