// SPDX-License-Identifier: MIT
#include "ModalDriver.h"
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "dimension/CDimenDlg.h"
#include "dimension/TangentSettingCommand.h"
#include "shell/CPibView.h"
#include "shell/UiText.h"

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

TEST(TangentSettingDialog, ListsTheThreeChoicesInOrder)
{
    CDimenDlg dialog;
    QStringList items;
    QString title;
    WhenModal([&](QDialog* d) {
        auto* combo = ControlOf<QComboBox>(d, TangentSettingControls::kChoiceCombo);
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        title = d->windowTitle();
        Click(d, 2);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(items, (QStringList{UiText(u"ids_dimen_onlyoutsize"), UiText(u"ids_dimen_onlyinside"),
                                  UiText(u"ids_dimen_showall")}));
    EXPECT_FALSE(title.isEmpty());
}

class TangentSettingCommandTest : public ::testing::Test {
protected:
    MeasurementDocument document;
    CPibView view{document};
};

struct ChoiceRow {
    int32_t stored;
    int shownIndex;  // the combo's entry when the dialog opens
    int pick;        // the entry the user picks, or -1 for none
    int end;         // 1 OK, 2 Cancel
    int32_t storedAfter;
};

TEST_F(TangentSettingCommandTest, StoresTheChoiceOnlyOnOk)
{
    const ChoiceRow rows[] = {
        {0, 0, -1, 1, 0},  {1, 1, -1, 1, 1},    {2, 2, -1, 1, 2},  // OK untouched keeps the choice
        {5, -1, -1, 1, 5}, {-1, -1, -1, 1, -1},                    // no entry shown, the stored value comes back
        {5, -1, 1, 1, 1},                                          // picking from an empty box stores the pick
        {0, 0, 2, 1, 2},   {2, 2, 0, 1, 0},                        // a new pick and OK
        {0, 0, 2, 2, 0},   {1, 1, 0, 2, 1},     {5, -1, 0, 2, 5},  // a new pick and Cancel changes nothing
    };
    for (const ChoiceRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "stored " << row.stored << " pick " << row.pick << " end " << row.end);
        view.Settings().tangentDisplay = row.stored;
        int shown = -2;
        WhenModal([&](QDialog* d) {
            shown = ControlOf<QComboBox>(d, TangentSettingControls::kChoiceCombo)->currentIndex();
            if (row.pick >= 0) Choose(d, TangentSettingControls::kChoiceCombo, row.pick);
            Click(d, row.end);
        });
        OnTangentSetting(view);
        EXPECT_EQ(shown, row.shownIndex);
        EXPECT_EQ(view.Settings().tangentDisplay, row.storedAfter);
    }
}

}  // namespace
