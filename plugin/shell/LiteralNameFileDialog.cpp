// SPDX-License-Identifier: MIT
#include "shell/LiteralNameFileDialog.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "shell/Prompt.h"

// Qt
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLineEdit>

// Replaces the accept step of Qt's file dialog so that the text in the name box is read as one
// path. accept() goes to AcceptSave or AcceptOpen; both take the path from TypedPath, enter it
// when it is a folder, pass it through ConfirmedPath and store it in chosen_ just before closing.
// Each early return leaves the dialog open. They close with QDialog::accept(), because
// QFileDialog::accept() would parse the name box again.
LiteralNameFileDialog::LiteralNameFileDialog(QWidget* owner, const QString& caption) : QFileDialog(owner, caption)
{
    // LiteralPath finds the name box among the child widgets, which needs the dialog built from Qt
    // widgets.
    setOption(QFileDialog::DontUseNativeDialog, true);
}

QString LiteralNameFileDialog::LiteralPath() const
{
    const auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString text = box ? box->text() : QString();
    if (text.isEmpty()) return QString();
    // "~/a.txt" becomes the home path plus "/a.txt"; "~bob" is not expanded and counts as a name
    // in the current folder.
    if (text == u'~' || text.startsWith(QStringLiteral("~/"))) return QDir::homePath() + text.mid(1);
    if (QDir::isAbsolutePath(text)) return text;
    return directory().absolutePath() + u'/' + text;
}

QString LiteralNameFileDialog::TypedPath() const
{
    QString path = LiteralPath();
    if (path.isEmpty()) return path;
    // With the suffix "txt", "a" becomes "a.txt", while "a.b" and "a." stay as typed. Dots in
    // folder names do not count.
    if (!defaultSuffix().isEmpty() && !QFileInfo(path).isDir() && !QFileInfo(path).fileName().contains(u'.'))
        path += u'.' + defaultSuffix();
    return path;
}

void LiteralNameFileDialog::accept()
{
    if (acceptMode() == QFileDialog::AcceptSave) AcceptSave();
    else AcceptOpen();
}

bool LiteralNameFileDialog::MayReplace(const QString& path)
{
    return testOption(QFileDialog::DontConfirmOverwrite) || AskReplace(path);
}

bool LiteralNameFileDialog::AskReplace(const QString& path)
{
    const QString text = ToQString(LocalFormat(u"ids_halvaro_savedlg_replace", {ToU16(path)}));
    return CurrentPrompt().Message(this, text, Prompt::Warning, Prompt::YesNo) == Prompt::AnswerYes;
}

void LiteralNameFileDialog::AcceptSave()
{
    const QString typed = TypedPath();
    if (typed.isEmpty()) return;
    // A folder is opened, not chosen.
    if (QFileInfo(typed).isDir()) {
        setDirectory(QDir::cleanPath(typed));
        selectFile(QString());
        return;
    }
    // ConfirmedPath runs before the overwrite question, so an override that changes the path has
    // the changed one checked.
    const QString path = ConfirmedPath(typed);
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path) && !MayReplace(path)) return;
    chosen_ = path;
    QDialog::accept();
}

void LiteralNameFileDialog::AcceptOpen()
{
    // With the suffix "csv", "data" is looked for as data.csv first and then as data.
    QString path = TypedPath();
    if (path.isEmpty()) return;
    if (QFileInfo(path).isDir()) {
        setDirectory(QDir::cleanPath(path));
        selectFile(QString());
        return;
    }
    // A file without any extension is found under its own name too.
    if (!QFileInfo::exists(path) && QFileInfo(LiteralPath()).isFile()) path = LiteralPath();
    if (!QFileInfo(path).isFile()) {
        CurrentPrompt().Message(this, ToQString(LocalFormat(u"ids_dimen_filenotfound", {ToU16(path)})), Prompt::Warning,
                                Prompt::Ok);
        return;
    }
    path = ConfirmedPath(path);
    if (path.isEmpty()) return;
    chosen_ = path;
    QDialog::accept();
}
