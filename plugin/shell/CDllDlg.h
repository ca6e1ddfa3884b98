// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>

class QDialog;
class QWidget;

// A modal dialog built from a template of the plug-in's own resources
// (:/dimen/dialogs/<id>.ui); its controls carry their ids as object names
// ("id1057"). Derived dialogs hold copies of the values they edit; the caller
// reads them back when DoModal returns 1.
class CDllDlg {
public:
    enum Result { kOK = 1, kCancel = 2, kFailed = -1 };

    explicit CDllDlg(int templateId, QWidget* parent = nullptr);
    virtual ~CDllDlg();
    CDllDlg(const CDllDlg&) = delete;
    CDllDlg& operator=(const CDllDlg&) = delete;

    // 1 for OK, 2 for Cancel, another value the dialog ends with, or −1 when the
    // template is missing or creating the dialog failed.
    int DoModal();

    // The dialog window while DoModal runs, null otherwise.
    QDialog* Window() const { return dialog_; }
    int TemplateId() const { return templateId_; }

protected:
    // Runs once the window exists; the base moves the data to the controls.
    virtual bool OnInitDialog();
    // Moves data between fields and controls; on saving, false keeps the dialog open.
    virtual bool DoDataExchange(bool save);
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);

    // The control with the given id, or null.
    template <class T>
    T* Control(int id) const;
    QWidget* ControlWidget(int id) const;

    // Data exchange of a whole number: on saving, text that isn't one shows the
    // prompt and keeps the dialog open (returns false).
    bool ExchangeInt(bool save, int id, int32_t& value);
    void ExchangeText(bool save, int id, QString& value);

private:
    int templateId_;
    QPointer<QWidget> parent_;
    QDialog* dialog_ = nullptr;
    int result_ = 0;
    bool ended_ = false;
};

// The plug-in's main frame window while it exists, the owner of dialogs without a parent.
QWidget* DialogOwnerWindow();
void SetDialogOwnerWindow(QWidget* window);

template <class T>
T* CDllDlg::Control(int id) const
{
    return qobject_cast<T*>(ControlWidget(id));
}
