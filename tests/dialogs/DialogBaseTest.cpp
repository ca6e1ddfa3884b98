// SPDX-License-Identifier: MIT
#include "ModalDriver.h"
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "shell/CDllDlg.h"

#include <QtCore/QFile>
#include <QtUiTools/QUiLoader>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>
#include <vector>

namespace {

// Initialised before main runs the tests, because Qt needs its application object before the first
// widget, and the fixture already holds one.
[[maybe_unused]] const bool g_qt = UseQtApplication();

// The frame stand-in that owns dialogs without a parent.
class DialogBaseTest : public ::testing::Test {
protected:
    void SetUp() override { SetDialogOwnerWindow(&owner); }
    // Runs before the fixture's members are destroyed, so the dialogs never keep a pointer to a
    // dead owner.
    void TearDown() override { SetDialogOwnerWindow(nullptr); }
    QWidget owner;
};

TEST_F(DialogBaseTest, MissingTemplateReturnsFailureAndLeavesTheOwnerEnabled)
{
    // No template has this id, so DoModal fails before a window exists. It must not leave the
    // owner disabled on that early way out.
    CDllDlg dialog(4711);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(dialog.Window(), nullptr);
}

struct EndRow {
    const char* how;
    std::function<void(QDialog*)> end;
    int result;
};

// Each way out gives the id of a button: 1 for OK, 2 for Cancel. Escape and the close box go
// through reject() and must also give 2, not Qt's own Rejected, which is 0.
TEST_F(DialogBaseTest, EndingTheDialogReturnsItsResultAndEnablesTheOwnerAgain)
{
    const EndRow rows[] = {
        {"OK", [](QDialog* d) { Click(d, 1); }, 1},
        {"Cancel", [](QDialog* d) { Click(d, 2); }, 2},
        {"Escape or close box", [](QDialog* d) { d->reject(); }, 2},
    };
    for (const EndRow& row : rows) {
        SCOPED_TRACE(row.how);
        CDllDlg dialog(1058);
        bool ownerDisabledWhileOpen = false;
        // Set up before DoModal, which does not return until the dialog has ended. The owner's
        // state is noted in here because it is enabled again by the time DoModal returns.
        WhenModal([&](QDialog* d) {
            ownerDisabledWhileOpen = !owner.isEnabled();
            EXPECT_EQ(d, dialog.Window());
            row.end(d);
        });
        EXPECT_EQ(dialog.DoModal(), row.result);
        EXPECT_TRUE(ownerDisabledWhileOpen);
        EXPECT_TRUE(owner.isEnabled());
        // The window lives only as long as the modal run; the CDllDlg object outlasts it and must
        // not point to it any more.
        EXPECT_EQ(dialog.Window(), nullptr);
    }
}

TEST_F(DialogBaseTest, AnOwnerDisabledBeforeStaysDisabled)
{
    // The dialog has to put back the state it found. Enabling the owner without asking would break
    // a frame that something else had disabled.
    owner.setEnabled(false);
    CDllDlg dialog(1058);
    WhenModal([](QDialog* d) { Click(d, 2); });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_FALSE(owner.isEnabled());
}

// Every template of the resources, with every control id it must hold and its
// texts, which the localisation library looks up as they stand.
struct TemplateRow {
    int id;
    const char* className;
    QString title;
    std::vector<int> controls;
    QStringList texts;
};

// Searches all levels below `w`. QAbstractButton takes in check boxes and radio buttons as well as
// push buttons. Buttons without a text are left out, group boxes with an empty title are not.
QStringList TextsOf(QWidget* w)
{
    QStringList texts;
    for (auto* label : w->findChildren<QLabel*>()) texts << label->text();
    for (auto* button : w->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) texts << button->text();
    for (auto* box : w->findChildren<QGroupBox*>()) texts << box->title();
    return texts;
}

TEST(DialogTemplates, HoldEveryControlWithItsIdAndText)
{
    const TemplateRow rows[] = {
        {1056,
         "QDialog",
         "Parameter",
         {1057, 1059, 1061, 1063, 1064, 1065, 1068, 1069, 1070, 1066, 1053, 1075, 1067, 1, 2},
         {"Gray Minimum", "Gray Maximum", "Area Minimum", "Area Maximum", "Perimeter Minimum", "Perimeter Maximum",
          "Font Name", "Font Size", "Font...", "DIMENCLR", "NUMBERCLR", "OBJECTCLR", "Unit:", "Color", "Font", "OK",
          "Cancel"}},
        {1058, "QDialog", "Tangent Setting", {1071, 1, 2}, {"Tangent", "OK", "Cancel"}},
        {1073,
         "QDialog",
         "Print Setting",
         {1, 2, 1033, 1034, 1035, 1038, 1036, 1037, 1044, 1039, 1040, 1042, 1043},
         {"Title", "Text", "Footer", "Content:", "Font...", "Export...", "Import...", "OK", "Cancel"}},
        {1046, "QWidget", "", {1031}, {"Option"}},
    };
    for (const TemplateRow& row : rows) {
        SCOPED_TRACE(row.id);
        // The id is the file name within the resources: 1056 is read from :/dimen/dialogs/1056.ui.
        QFile file(QStringLiteral(":/dimen/dialogs/%1.ui").arg(row.id));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QUiLoader loader;
        // Loaded without a parent, so the caller owns the widget and its children go with it.
        std::unique_ptr<QWidget> w(loader.load(&file));
        ASSERT_NE(w, nullptr) << loader.errorString().toStdString();
        EXPECT_STREQ(w->metaObject()->className(), row.className);
        EXPECT_EQ(w->windowTitle(), row.title);
        for (int control : row.controls)
            EXPECT_NE(ControlOf<QWidget>(w.get(), control), nullptr) << "control " << control;
        const QStringList texts = TextsOf(w.get());
        // Texts must match exactly, "Font..." with its dots. Only missing ones fail; a text or
        // control added to a template passes unnoticed until it is listed above.
        for (const QString& text : row.texts) EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    }
}

TEST(DialogTemplates, ParameterTemplateHasTheFixedControlKinds)
{
    QFile file(QStringLiteral(":/dimen/dialogs/1056.ui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QUiLoader loader;
    std::unique_ptr<QWidget> w(loader.load(&file));
    ASSERT_NE(w, nullptr);
    auto* units = ControlOf<QComboBox>(w.get(), 1067);
    ASSERT_NE(units, nullptr);
    EXPECT_FALSE(units->isEditable());
    QStringList items;
    for (int i = 0; i < units->count(); ++i) items << units->itemText(i);
    // The order is compared too, so moving a unit within the list fails as much as removing one.
    EXPECT_EQ(items, (QStringList{"um", "mm", "cm", "m"}));
    for (int id : {1057, 1059, 1061, 1063, 1064, 1065}) {
        auto* edit = ControlOf<QLineEdit>(w.get(), id);
        ASSERT_NE(edit, nullptr) << id;
        // Without a validator the field accepts any typing, so bad numbers have to be dealt with
        // by the code that reads it.
        EXPECT_EQ(edit->validator(), nullptr) << id;
        EXPECT_TRUE(edit->isEnabled()) << id;
    }
    // The font's name and size are for display only; the user can't type in them.
    for (int id : {1068, 1069}) EXPECT_FALSE(ControlOf<QLineEdit>(w.get(), id)->isEnabled()) << id;
    // Control 1 is OK, so Enter accepts the dialog.
    EXPECT_TRUE(ControlOf<QPushButton>(w.get(), 1)->isDefault());
}

}  // namespace
