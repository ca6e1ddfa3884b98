// SPDX-License-Identifier: MIT
// The options dialogs: OK keeps what the fields say, Cancel keeps the value as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>
#include <QTimer>

#include <cstring>
#include <functional>

#include "ImageLib.h"

namespace {

// Answers the next modal dialog: edits it, then accepts or rejects it.
void AnswerNextDialog(std::function<void(QDialog*)> edit, bool accept)
{
    // The dialog call blocks its caller, so the answer has to be queued beforehand; the zero timer
    // fires once the dialog's own event loop runs. By then this function has returned, hence the
    // captures by value.
    QTimer::singleShot(0, [edit, accept]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        edit(dialog);
        if (accept) dialog->accept();
        else dialog->reject();
    });
}

uint32_t First(const uint8_t* value)
{
    uint32_t v = 0;
    std::memcpy(&v, value, 4);
    return v;
}

class OptionsDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv for its whole life, so they are static.
        static int argc = 1;
        static char name[] = "imagelib_dialog_tests";
        static char* argv[] = {name, nullptr};
        // Widgets need an application object before they are created, and a process may have just
        // one, so an existing one is reused.
        if (!qApp) new QApplication(argc, argv);
    }
};

}  // namespace

TEST_F(OptionsDialogs, OkKeepsTheFieldsAndCancelTheOldValue)
{
    struct Row {
        uint32_t format;
        std::function<void(QDialog*)> edit;
        uint32_t first;  // value bytes 0-3 after OK
        uint8_t byte4;
    } rows[] = {
        {kImageLibJpeg, [](QDialog* d) { d->findChild<QSpinBox*>("quality")->setValue(42); }, 42, 0},
        {kImageLibPng, [](QDialog* d) { d->findChild<QSpinBox*>("level")->setValue(9); }, 9, 0},
        {kImageLibTiff,
         [](QDialog* d) {
             d->findChild<QComboBox*>("compression")->setCurrentIndex(2);
             d->findChild<QCheckBox*>("append")->setChecked(true);
         },
         2, 1},
    };
    // Created after SetUpTestSuite has made the application, and serves as parent for every dialog
    // in the loop.
    QWidget owner;
    for (const Row& row : rows) {
        uint8_t value[kImageLibOptionsSize];
        iopt_get_default(value, row.format);
        uint8_t before[kImageLibOptionsSize];
        std::memcpy(before, value, sizeof value);

        // Cancel comes first, with the same edit as the OK round. The fields really change, so
        // unchanged bytes show that rejecting discards them, and the OK round still starts from
        // the defaults.
        AnswerNextDialog(row.edit, false);
        uint8_t* kept = iopt_Dlg(value, row.format, &owner, 0);
        // The dialog call returns the caller's own buffer, which the checks below read through the
        // returned pointer.
        ASSERT_EQ(kept, value);
        EXPECT_EQ(std::memcmp(value, before, sizeof value), 0) << row.format;

        AnswerNextDialog(row.edit, true);
        kept = iopt_Dlg(value, row.format, &owner, 0);
        EXPECT_EQ(First(kept), row.first) << row.format;
        // For TIFF the compression's index 2 lands in the first four bytes and the ticked append
        // box makes byte 4 a 1.
        EXPECT_EQ(kept[4], row.byte4) << row.format;
    }
}

TEST_F(OptionsDialogs, AFormatWithoutDialogReturnsTheValueUnchanged)
{
    uint8_t value[kImageLibOptionsSize] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // No answer is queued here, so a dialog that did open would wait for input and hold up the
    // test.
    EXPECT_EQ(iopt_Dlg(value, kImageLibBmp, nullptr, 0), value);
    EXPECT_EQ(iopt_Dlg(value, 15, nullptr, 0), value);
    EXPECT_EQ(value[11], 12);
}
