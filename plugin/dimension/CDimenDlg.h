// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "shell/CDllDlg.h"

// The Tangent Setting dialog's control, by its id in its template.
namespace TangentSettingControls {
constexpr int kChoiceCombo = 1071;
}  // namespace TangentSettingControls

// The Tangent Setting dialog: which common tangents are drawn. The entry
// index is the choice: 0 outer only, 1 inner only, 2 all.
class CDimenDlg : public CDllDlg {
public:
    static constexpr int kTemplateId = 1058;

    explicit CDimenDlg(QWidget* parent = nullptr);

    // Set before DoModal, read after OK. A value outside 0 to 2 shows no entry
    // and comes back unchanged unless the user picks one.
    int32_t selection = 0;

protected:
    bool OnInitDialog() override;

private:
    void OnSelectionChanged(int index);
};
