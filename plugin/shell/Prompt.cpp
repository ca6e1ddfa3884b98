// SPDX-License-Identifier: MIT
#include "shell/Prompt.h"
#include "shell/LiteralNameFileDialog.h"
#include "shell/ResourceIcon.h"
#include "shell/UiText.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <utility>

namespace {

// Qt's standard buttons, so that the style orders and places them, with the
// texts of the plug-in's catalogues.
void AddSaveDiscardCancel(QMessageBox& box)
{
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Enter saves, so the key pressed without reading loses no measurements.
    box.setDefaultButton(QMessageBox::Save);
    const std::pair<QMessageBox::StandardButton, const char16_t*> texts[] = {
        {QMessageBox::Save, u"ids_dimen_button_save"},
        {QMessageBox::Discard, u"ids_dimen_button_discard"},
        {QMessageBox::Cancel, u"ids_dimen_button_cancel"},
    };
    for (const auto& [which, key] : texts) {
        const QString text = UiText(key);
        // A text missing from the catalogue leaves Qt's own on the button. The buttons exist only
        // after setStandardButtons above, so the order matters.
        if (!text.isEmpty()) box.button(which)->setText(text);
    }
}

// The buttons' icons, where the style shows any, made once for the application
// (ui/ResourceIcon.h): a message box's own would each leave pixmaps in Qt's cache.
void ShareButtonIcons(QMessageBox& box)
{
    const std::pair<QMessageBox::StandardButton, QStyle::StandardPixmap> pictures[] = {
        {QMessageBox::Ok, QStyle::SP_DialogOkButton},     {QMessageBox::Cancel, QStyle::SP_DialogCancelButton},
        {QMessageBox::Yes, QStyle::SP_DialogYesButton},   {QMessageBox::No, QStyle::SP_DialogNoButton},
        {QMessageBox::Save, QStyle::SP_DialogSaveButton}, {QMessageBox::Discard, QStyle::SP_DialogDiscardButton},
    };
    for (const auto& [which, picture] : pictures) {
        QAbstractButton* button = box.button(which);
        // Skips the buttons this box does not have, and those for which the style shows no icon.
        // This must therefore run after the box's buttons are set.
        if (!button || button->icon().isNull()) continue;
        // The picture's number is part of the name, so each picture has its own shared entry. The
        // lambda refers to the box, which lives on the caller's stack, so it must be used before
        // SharedIcon returns and not kept. The capture copies picture because C++17 does not let a
        // lambda capture a structured binding directly.
        button->setIcon(SharedIcon(QStringLiteral("standard-button-%1").arg(int(picture)), [&box, picture = picture] {
            return box.style()->standardIcon(picture, nullptr, &box);
        }));
    }
}

// The prompt that shows real Qt dialogs, used while no other is installed. Each method builds its
// dialog on the stack, runs it until the user answers and turns the result into Prompt's own
// terms, so no state passes from one call to the next.
class QtPrompt : public Prompt {
public:
    int Message(QWidget* owner, const QString& text, Icon icon, Buttons buttons) override
    {
        QMessageBox box(owner);
        // File names and typed texts are shown as they are, never as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        // The box carries the title of the owner's top-level window; without an owner the title is
        // empty.
        box.setWindowTitle(owner ? owner->window()->windowTitle() : QString());
        switch (icon) {
        case Information: box.setIcon(QMessageBox::Information); break;
        case Warning: box.setIcon(QMessageBox::Warning); break;
        case Error: box.setIcon(QMessageBox::Critical); break;
        case Question: box.setIcon(QMessageBox::Question); break;
        case NoIcon: box.setIcon(QMessageBox::NoIcon); break;
        }
        switch (buttons) {
        case Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        case SaveDiscardCancel: AddSaveDiscardCancel(box); break;
        }
        ShareButtonIcons(box);
        switch (box.exec()) {
        case QMessageBox::Ok: return AnswerOk;
        case QMessageBox::Yes: return AnswerYes;
        case QMessageBox::No: return AnswerNo;
        case QMessageBox::Save: return AnswerSave;
        case QMessageBox::Discard: return AnswerDiscard;
        // Cancel ends here, and so does any result without a case above, so an unexpected end is
        // never taken for consent.
        default: return AnswerCancel;
        }
    }

    // Returns an empty string when the user cancels. The name comes from ChosenFile(), which holds
    // the path the dialog checked.
    QString ChooseFile(QWidget* owner, const FileRequest& r) override
    {
        LiteralNameFileDialog dialog(owner, r.caption);
        dialog.setNameFilter(r.filter);
        // The accept mode also selects which checks run on OK: AcceptSave or AcceptOpen in
        // LiteralNameFileDialog.
        dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // MayReplace reads this option: when it is set, an existing file is accepted without a
        // question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
        if (!r.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(r.defaultSuffix);
        if (!r.initialName.isEmpty()) dialog.selectFile(r.initialName);
        if (dialog.exec() != QDialog::Accepted) return QString();
        return dialog.ChosenFile();
    }

    // Opens on black whatever colour holds, and writes colour only on OK.
    bool ChooseColor(QWidget* owner, QColor& colour) override
    {
        QColorDialog dialog(QColor(Qt::black), owner);
        dialog.setOption(QColorDialog::DontUseNativeDialog, true);
        if (dialog.exec() != QDialog::Accepted) return false;
        colour = dialog.selectedColor();
        return true;
    }

    // The font is both the starting point and the result; Cancel leaves it as it was.
    bool ChooseFont(QWidget* owner, QFont& font, bool printerFonts) override
    {
        QFontDialog dialog(font, owner);
        QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
        // For a printer the list is narrowed to fonts that scale to its resolution.
        if (printerFonts) options |= QFontDialog::ScalableFonts;
        // setOptions replaces the whole set, so the flags are gathered first and set together.
        dialog.setOptions(options);
        if (dialog.exec() != QDialog::Accepted) return false;
        font = dialog.selectedFont();
        return true;
    }

    // Only sets the printer up and prints nothing: on OK the dialog has put the settings into the
    // printer, where RunPrintSetup reads them back.
    bool PrintSetup(QWidget* owner, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, owner);
        // Qt's dialog is made for printing: here it only sets up, so it says so.
        dialog.setWindowTitle(UiText(u"ids_dimen_printsetup"));
        // If the button box or its OK button is not found, the button keeps Qt's own text.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(UiText(u"OK"));
        // Without a printer the PDF output is the one to set up: the list offers it.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, QPrinterInfo::availablePrinterNames().isEmpty());
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return dialog.exec() == QDialog::Accepted;
    }

    bool Print(QWidget* owner, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, owner);
        // Printing to a file is offered here even when printers exist, unlike in PrintSetup.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        // The job is a single page, so the range runs from 1 to 1.
        dialog.setMinMax(1, 1);
        return dialog.exec() == QDialog::Accepted;
    }
};

// Not owned. Null means that the Qt prompt answers.
Prompt* g_installed = nullptr;

}  // namespace

// The installed prompt is looked up at each call, so a change takes effect from the next question
// on. The Qt prompt is built on the first call and lives until the process ends.
Prompt& CurrentPrompt()
{
    static QtPrompt qtPrompt;
    return g_installed ? *g_installed : qtPrompt;
}

// Only the pointer is kept: the prompt must stay alive until another one, or null for the Qt
// prompt, is installed.
void InstallPrompt(Prompt* prompt) { g_installed = prompt; }

// Turns a list of description and pattern pairs split by pipes into Qt's form: "Text
// (*.txt)|*.txt|All|*.*||" becomes "Text (*.txt);;All (*)".
QString QtFilterFromPipes(const QString& pipes)
{
    const QStringList parts = pipes.split(QLatin1Char('|'));
    QStringList entries;
    // Steps by pairs; a last description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // An empty description ends the list, as the closing "||" does by leaving two empty parts.
        if (parts[i].isEmpty()) break;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // In Qt "*.*" would match only names with a dot, so files without an extension would
            // be hidden.
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        }
        // Qt reads the patterns from the entry's closing parentheses: a description
        // that already shows its patterns there gets them replaced by Qt's form.
        QString desc = parts[i].trimmed();
        if (desc.endsWith(QLatin1Char(')'))) {
            // Only the last pair of parentheses goes: "Images (old) (*.bmp)" keeps "Images (old)".
            // A description that is nothing but parentheses is left whole, as cutting it would
            // leave no text.
            const int open = desc.lastIndexOf(QLatin1Char('('));
            if (open > 0) desc = desc.left(open).trimmed();
        }
        entries << QStringLiteral("%1 (%2)").arg(desc, patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

// Patterns are separated by semicolons: "*.bmp;*.dib" gives an entry ending in "(*.bmp *.dib)",
// followed by one for all files. If the description's text is empty, the conversion stops at the
// first pair and the whole filter is empty.
QString LocalFileFilter(const char16_t* descriptionKey, const QString& patterns)
{
    return QtFilterFromPipes(UiText(descriptionKey) + u'|' + patterns + u'|' + UiText(u"ids_dimen_filter_all") +
                             QStringLiteral("|*.*||"));
}
