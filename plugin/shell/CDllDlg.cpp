// SPDX-License-Identifier: MIT
#include "shell/CDllDlg.h"

#include "common/QtConvert.h"
#include "shell/Prompt.h"
#include "shell/UiText.h"

#include <QtCore/QFile>
#include <QtUiTools/QUiLoader>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <exception>

namespace {
// Loads a dialog form from the Qt resources by its number, runs it modally and returns a result
// code. DoModal connects buttons 1 and 2 and calls OnInitDialog, which fills the controls through
// DoDataExchange(false); OK calls DoDataExchange(true) and closes the dialog only if that
// succeeds. Controls are found by object name, and the exchange methods skip one the form lacks.
QPointer<QWidget> g_owner;
}

QWidget* DialogOwnerWindow() { return g_owner.data(); }
void SetDialogOwnerWindow(QWidget* window) { g_owner = window; }

CDllDlg::CDllDlg(int templateId, QWidget* parent) : templateId_(templateId), parent_(parent) {}

CDllDlg::~CDllDlg() { delete dialog_; }

int CDllDlg::DoModal()
{
    QFile file(QStringLiteral(":/dimen/dialogs/%1.ui").arg(templateId_));
    if (!file.open(QIODevice::ReadOnly)) return kFailed;

    QWidget* owner = parent_ ? parent_.data() : DialogOwnerWindow();
    // Remembers whether this call disables the owner: one that was already disabled, say by an
    // outer dialog, must stay so afterwards.
    const bool disableOwner = owner && owner->isEnabled();
    if (disableOwner) owner->setEnabled(false);

    int result = kFailed;
    try {
        QUiLoader loader;
        QWidget* loaded = loader.load(&file, owner);
        dialog_ = qobject_cast<QDialog*>(loaded);
        if (!dialog_) {
            // The form's top widget is not a QDialog, so dialog_ is null and the final delete
            // would miss it.
            delete loaded;
        } else {
            dialog_->setWindowFlag(Qt::Dialog, true);
            if (auto* ok = Control<QAbstractButton>(1))
                QObject::connect(ok, &QAbstractButton::clicked, dialog_, [this] { OnOK(); });
            if (auto* cancel = Control<QAbstractButton>(2))
                QObject::connect(cancel, &QAbstractButton::clicked, dialog_, [this] { OnCancel(); });
            // Escape and the close box cancel, as the Cancel button does.
            QObject::connect(dialog_, &QDialog::rejected, dialog_, [this] {
                if (!ended_) {
                    ended_ = true;
                    result_ = kCancel;
                }
            });
            result_ = 0;
            ended_ = false;
            OnInitDialog();
            // OnInitDialog may have ended the dialog already; exec would show it again and wait
            // for the user.
            if (!ended_) dialog_->exec();
            dialog_->hide();
            result = ended_ ? result_ : kCancel;
        }
    } catch (const std::exception&) {
        result = kFailed;
    }

    if (disableOwner && owner) {
        owner->setEnabled(true);
        owner->activateWindow();
    }
    delete dialog_;
    dialog_ = nullptr;
    return result;
}

bool CDllDlg::OnInitDialog()
{
    DoDataExchange(false);
    return true;
}

bool CDllDlg::DoDataExchange(bool) { return true; }

void CDllDlg::OnOK()
{
    if (DoDataExchange(true)) EndDialog(kOK);
}

void CDllDlg::OnCancel() { EndDialog(kCancel); }

void CDllDlg::EndDialog(int result)
{
    result_ = result;
    // Set before done, which can emit rejected: the handler in DoModal then leaves the chosen
    // result alone.
    ended_ = true;
    if (dialog_) dialog_->done(result);
}

QWidget* CDllDlg::ControlWidget(int id) const
{
    return dialog_ ? dialog_->findChild<QWidget*>(QStringLiteral("id%1").arg(id)) : nullptr;
}

bool CDllDlg::ExchangeInt(bool save, int id, int32_t& value)
{
    auto* edit = Control<QLineEdit>(id);
    if (!edit) return true;
    if (!save) {
        edit->setText(QString::number(value));
        return true;
    }
    bool ok = false;
    const qlonglong parsed = edit->text().trimmed().toLongLong(&ok);
    // Parsed in 64 bits so that the range can be tested: 3000000000 is a valid number there but
    // above INT32_MAX, so it is refused and value stays unchanged.
    if (!ok || parsed < INT32_MIN || parsed > INT32_MAX) {
        CurrentPrompt().Message(dialog_, UiText(u"ids_dimen_entryinteger"), Prompt::Warning, Prompt::Ok);
        edit->setFocus();
        edit->selectAll();
        // Passed on by a DoDataExchange, false makes OnOK keep the dialog open, with the entry
        // selected for retyping.
        return false;
    }
    value = static_cast<int32_t>(parsed);
    return true;
}

void CDllDlg::ExchangeText(bool save, int id, QString& value)
{
    auto* edit = Control<QLineEdit>(id);
    if (!edit) return;
    if (save) value = edit->text();
    else edit->setText(value);
}
