// SPDX-License-Identifier: MIT
#include "dimension/CDimenDlg.h"

#include "i18n.h"
#include "shell/UiText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>

using TangentSettingControls::kChoiceCombo;

namespace {
// Must equal the number of entries OnInitDialog adds: 0 to 2 select an entry, while 3 or -1 shows
// none.
constexpr int kChoiceCount = 3;
}  // namespace

CDimenDlg::CDimenDlg(QWidget* parent) : CDllDlg(kTemplateId, parent) {}

bool CDimenDlg::OnInitDialog()
{
    CDllDlg::OnInitDialog();
    i18n_dialog(Window(), u"IDD_DIMEN_DLG");

    auto* choices = Control<QComboBox>(kChoiceCombo);
    if (!choices) return true;
    choices->addItem(UiText(u"ids_dimen_onlyoutsize"));
    choices->addItem(UiText(u"ids_dimen_onlyinside"));
    choices->addItem(UiText(u"ids_dimen_showall"));
    // The first item added became current; a choice outside the list shows none.
    choices->setCurrentIndex(selection >= 0 && selection < kChoiceCount ? selection : -1);
    // Connected only after the list is filled and set: adding the first item makes index 0
    // current, and a handler already in place would overwrite a selection of 2 with 0.
    QObject::connect(choices, qOverload<int>(&QComboBox::currentIndexChanged), Window(),
                     [this](int index) { OnSelectionChanged(index); });
    return true;
}

void CDimenDlg::OnSelectionChanged(int index)
{
    // Index -1 means no entry, so the caller's value stays.
    if (index >= 0) selection = index;
}
