// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>
#include "shell/LiteralNameFileDialog.h"

#include <string>
#include <vector>

#include "files/SaveTypes.h"

class QPushButton;
class QLineEdit;

// What an image save asks of the save dialog, and what the dialog answers.
struct SaveDialogRequest {
    QString initialName;          // a file name without folder, or empty
    std::vector<SaveType> types;  // the filter, in order
    QString caption;              // the dialog's title; empty for the localised "Save As"
};
struct SaveDialogAnswer {
    QString path;
    uint32_t format = 0;
    OptionsValue options{};
};

// The image saves reach the save dialog through this seam, as every other
// dialog goes through the prompt: tests install one that answers from a script.
class SaveDialogRunner {
public:
    virtual ~SaveDialogRunner() = default;
    // True when the user confirmed; `answer` is then filled.
    virtual bool Run(QWidget* owner, const SaveDialogRequest& request, SaveDialogAnswer& answer) = 0;
};
// The runner in use: CSaveDlg unless a test installed another.
SaveDialogRunner& CurrentSaveDialog();
// Installs a runner (not owned); null restores CSaveDlg.
void InstallSaveDialog(SaveDialogRunner* runner);

// The save dialog of the image saves: Qt's own file dialog with an "Option"
// button (template 1046) below Cancel. It keeps the typed name's extension in
// step with the chosen type, holds the chosen format's options (reset on each
// type change, edited by the format's options dialog) and asks itself before
// an existing file is replaced, unless the options append to it. On OK a
// typed extension of another offered type chooses that type, and a name
// without a known extension gets the chosen type's.
class CSaveDlg : public LiteralNameFileDialog {
    Q_OBJECT

public:
    CSaveDlg(const QString& initialName, QWidget* owner);
    // A title of the dialog's own (Export Image File's), in place of the localised "Save As".
    void SetCaption(const QString& caption) { caption_ = caption; }

    // The filter and the first type, the current folder, the pattern list and
    // the type preselected from the initial name's extension.
    void SetTypes(const std::vector<SaveType>& types);

    uint32_t Format() const { return format_; }
    const OptionsValue& Options() const { return options_; }
    // The chosen file after OK.
    QString FullPath() const;

    QPushButton* OptionButton() const { return optionButton_; }
    QLineEdit* FileNameBox() const;
    const std::vector<std::u16string>& PatternList() const { return patternList_; }

protected:
    void showEvent(QShowEvent* e) override;
    QString ConfirmedPath(const QString& typed) override;
    bool MayReplace(const QString& path) override;

private:
    void OnInitDone();
    void OnTypeChange();
    void OnOption();
    int SelectedType() const;

    QString initialName_;
    QString caption_;
    std::vector<SaveType> types_;
    std::vector<std::u16string> patternList_;
    QPushButton* optionButton_ = nullptr;
    uint32_t format_ = 0;
    OptionsValue options_{};
    bool initDone_ = false;
    QString nameBeforeTypeChange_;
    bool nameNoted_ = false;
};
