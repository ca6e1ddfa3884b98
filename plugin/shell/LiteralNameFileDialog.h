// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>
#include <QtWidgets/QFileDialog>

// Qt's own file dialog (never the desktop's) that takes the name in its file name
// box as one name. Qt's dialog reads a name holding quotes as a list of names
// ("a" "b"), and a quoted piece then names a file in another folder than the one
// typed. Every question and refusal goes through the prompt, with the name as
// plain text. Read the result with ChosenFile(), not selectedFiles().
class LiteralNameFileDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit LiteralNameFileDialog(QWidget* owner, const QString& caption = QString());

    // The file confirmed by OK; empty before.
    const QString& ChosenFile() const { return chosen_; }

    // The path the file name box stands for: the text as typed, in the dialog's
    // folder when it is relative ("~/" is the home folder), with the default
    // suffix appended when the file name has no "." at all. Empty for an empty box.
    QString TypedPath() const;

protected:
    void accept() override;
    // The final path and its last checks before OK, given the typed path; an
    // empty result keeps the dialog open. The base returns `typed` unchanged.
    virtual QString ConfirmedPath(const QString& typed) { return typed; }
    // Whether an existing file may be replaced: asked with AskReplace unless the
    // dialog was told not to confirm overwriting.
    virtual bool MayReplace(const QString& path);
    // The question before an existing file is replaced ("ids_halvaro_savedlg_replace",
    // Yes and No, warning icon); true for Yes.
    bool AskReplace(const QString& path);

private:
    // The file name box's text as a path, without the default suffix.
    QString LiteralPath() const;
    void AcceptSave();
    void AcceptOpen();

    QString chosen_;
};
