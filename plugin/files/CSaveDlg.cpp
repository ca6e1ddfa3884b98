// SPDX-License-Identifier: MIT
#include "files/CSaveDlg.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "i18n.h"
#include "shell/CDllDlg.h"
#include "shell/Prompt.h"

// Qt
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtUiTools/QUiLoader>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cstring>

namespace {

// Asks the user where and in which format an image is saved, with Qt's file dialog extended by a
// button for the format's options. Run sets up the dialog, shows it and copies path, format and
// options out after OK. The chosen type drives the rest: OnTypeChange derives format, default
// options and the name's extension from it, on first show and after each change. ConfirmedPath can
// still switch the type, which resets the options as well.
class CSaveDlgRunner : public SaveDialogRunner {
public:
    bool Run(QWidget* owner, const SaveDialogRequest& request, SaveDialogAnswer& answer) override
    {
        // The name goes in through the constructor because SetTypes, called below, needs it to
        // preselect the type.
        CSaveDlg dialog(request.initialName, owner);
        dialog.SetCaption(request.caption);
        dialog.SetTypes(request.types);
        if (dialog.exec() != QDialog::Accepted) return false;
        answer.path = dialog.FullPath();
        answer.format = dialog.Format();
        answer.options = dialog.Options();
        return true;
    }
};

SaveDialogRunner* g_runner = nullptr;

// The child template with the Option button, from the plug-in's resources; null when missing.
QWidget* LoadOptionTemplate(QWidget* parent)
{
    QFile file(QStringLiteral(":/dimen/dialogs/1046.ui"));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    QUiLoader loader;
    return loader.load(&file, parent);
}

}  // namespace

// g_runner is looked up on each call, so a runner installed or removed later counts from the next
// save on.
SaveDialogRunner& CurrentSaveDialog()
{
    static CSaveDlgRunner real;
    return g_runner ? *g_runner : real;
}

void InstallSaveDialog(SaveDialogRunner* runner) { g_runner = runner; }

CSaveDlg::CSaveDlg(const QString& initialName, QWidget* owner)
    : LiteralNameFileDialog(owner ? owner : DialogOwnerWindow()), initialName_(initialName)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // This title stands until the first show, when OnInitDone localises the dialog or sets the
    // caption.
    setWindowTitle(QStringLiteral("Save As"));

    QWidget* panel = LoadOptionTemplate(this);
    optionButton_ = panel ? panel->findChild<QPushButton*>(QStringLiteral("id1031")) : nullptr;
    if (optionButton_) {
        // The template's fixed geometry gives way to a layout under the standard buttons.
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(optionButton_);
        // Push buttons in a dialog are auto-default unless told otherwise, so Enter could open the
        // options instead of saving.
        optionButton_->setAutoDefault(false);
        connect(optionButton_, &QPushButton::clicked, this, &CSaveDlg::OnOption);
    }
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (panel && grid) {
        panel->setMinimumSize(0, 0);
        // The last column is the fallback; when the standard button box is found, its own column
        // replaces it and the panel lands below it in a new row.
        int column = grid->columnCount() - 1;
        if (auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
            int row = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(box), &row, &column, &rowSpan, &columnSpan);
        }
        grid->addWidget(panel, grid->rowCount(), column, Qt::AlignTop);
    } else if (panel) {
        // Without a grid to join, the panel would lie over the dialog's other widgets.
        panel->hide();
    }
    // Qt rewrites the name's extension itself before it reports the new type, also one in the
    // type's own patterns typed in another case; the name as it was before is the one to fix.
    if (auto* combo = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (QLineEdit* box = FileNameBox()) nameBeforeTypeChange_ = box->text();
            // A flag of its own is needed because an empty name is a valid note too.
            nameNoted_ = true;
        });
    }
    connect(this, &QFileDialog::filterSelected, this, [this] { OnTypeChange(); });
}

void CSaveDlg::SetTypes(const std::vector<SaveType>& types)
{
    types_ = types;
    QString pipes;
    // Types "A" with "*.a" and "B" with "*.b" give "A|*.a|B|*.b|", and the bar added after the
    // loop ends the list: "A|*.a|B|*.b||".
    for (const SaveType& t : types_) pipes += ToQString(t.description) + u'|' + ToQString(t.patterns) + u'|';
    pipes += u'|';
    setNameFilters(QtFilterFromPipes(pipes).split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    setDirectory(QDir::currentPath());
    patternList_ = BuildPatternList(types_);
    const size_t preselected = PreselectType(ToU16(initialName_), patternList_);
    // The index is checked first because at() must not be called beyond the list's end.
    if (preselected < static_cast<size_t>(nameFilters().size())) selectNameFilter(nameFilters().at(int(preselected)));
    if (!initialName_.isEmpty()) selectFile(initialName_);
    // Left set, the flag would make OnTypeChange put back the text noted before selectFile filled
    // the box, and the initial name would be lost.
    nameNoted_ = false;  // the selection above was no user's type change
}

QString CSaveDlg::FullPath() const { return ChosenFile(); }

QLineEdit* CSaveDlg::FileNameBox() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

int CSaveDlg::SelectedType() const
{
    // The type is found by its filter text, so of two types with the same text the first is taken.
    // -1 means that no type matches.
    const int index = nameFilters().indexOf(selectedNameFilter());
    return index >= 0 && index < static_cast<int>(types_.size()) ? index : -1;
}

void CSaveDlg::showEvent(QShowEvent* e)
{
    QFileDialog::showEvent(e);
    // A dialog can be shown more than once; a second pass would throw away the options the user
    // has set.
    if (!initDone_) {
        initDone_ = true;
        OnInitDone();
    }
}

void CSaveDlg::OnInitDone()
{
    // Gives format, options and button state their first values, as no type change by the user has
    // done so yet. The caption is set last so that it wins over the localised title.
    OnTypeChange();
    i18n_dialog(this, u"IDD_SAVEDLG");
    if (!caption_.isEmpty()) setWindowTitle(caption_);
}

void CSaveDlg::OnTypeChange()
{
    const int index = SelectedType();
    format_ = 0;
    std::u16string firstExtension;
    if (index >= 0) {
        firstExtension = FirstExtension(types_[size_t(index)].patterns);
        format_ = FormatOfExtension(ImageLib_ExtFmt(), firstExtension);
    }
    if (optionButton_) optionButton_->setEnabled(iopt_bDlg(format_) != 0);
    // Cleared first, so that nothing of the previous format's options remains where the defaults
    // write nothing.
    options_.fill(0);
    iopt_get_default(options_.data(), format_);

    QLineEdit* box = FileNameBox();
    // Undoes Qt's own rewriting of the extension before FixFileName looks at the name; without a
    // noted change the box keeps its text.
    if (box && nameNoted_) box->setText(nameBeforeTypeChange_);
    nameNoted_ = false;
    if (index >= 0) {
        if (box) {
            const auto fixed = FixFileName(ToU16(box->text()), patternList_[size_t(index)], firstExtension);
            if (fixed) box->setText(ToQString(*fixed));
        }
    }
    // With no matching type the extension is empty, which also clears the suffix of the type
    // before.
    setDefaultSuffix(ToQString(LowerAscii(firstExtension)));
}

void CSaveDlg::OnOption()
{
    QWidget* owner = DialogOwnerWindow() ? DialogOwnerWindow() : this;
    const uint8_t* kept = iopt_Dlg(options_.data(), format_, owner, 0);
    // A null result leaves the options as they were. A result that is our own buffer is already in
    // place, and memcpy must not copy a buffer onto itself. Another buffer has to hold at least
    // options_.size() bytes.
    if (kept && kept != options_.data()) std::memcpy(options_.data(), kept, options_.size());
}

QString CSaveDlg::ConfirmedPath(const QString& typed)
{
    const int chosen = SelectedType();
    if (chosen < 0) return typed;
    const SaveTarget target = ResolveSaveTarget(ToU16(typed), size_t(chosen), types_);
    // The dialog shows the type the file is written in, also when it stays open.
    if (static_cast<int>(target.type) != chosen) {
        selectNameFilter(nameFilters().at(static_cast<int>(target.type)));
        // Selecting a filter from code doesn't emit filterSelected, so this call is needed;
        // otherwise format_ and options_ would still belong to the old type.
        OnTypeChange();
    }
    const QString path = ToQString(target.path);
    // An extension of no offered type ("weird.gif") keeps its place in the name, and
    // the chosen type's follows it: the name written is said before it is.
    if (QFileInfo(typed).fileName().contains(u'.') && path != typed) {
        // Only a dot in the file name itself counts, not one in a folder's name: "photo" becoming
        // "photo.png" is written without a question, "photo.x" becoming "photo.x.png" is asked
        // about. Any answer but OK returns an empty string instead of a path.
        const QString text = ToQString(LocalFormat(
            u"ids_dimen_extensionadded", {ToU16(QFileInfo(typed).fileName()), ToU16(QFileInfo(path).fileName())}));
        if (CurrentPrompt().Message(this, text, Prompt::Information, Prompt::OkCancel) != Prompt::AnswerOk)
            return QString();
    }
    return path;
}

// Appending a page replaces nothing.
bool CSaveDlg::MayReplace(const QString& path) { return options_[4] != 0 || AskReplace(path); }
