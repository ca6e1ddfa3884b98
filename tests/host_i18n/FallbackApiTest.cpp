// SPDX-License-Identifier: MIT
// The entry points over an incomplete, partly faulty catalogue: English fills
// the gaps, and a format that doesn't fit its arguments gives way to the
// plug-in's built-in English one.
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "common/Localized.h"
#include "i18n.h"

#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

const bool kTestCatalogue = [] {
    setenv("DIMEN_I18N_DIR", TEST_CATALOGUE_DIR, 1);
    setenv("DIMEN_LANG", "xx", 1);
    return true;
}();
[[maybe_unused]] const bool g_qt = UseQtApplication();

}  // namespace

TEST(Fallback, MissingTextComesFromEnglish)
{
    EXPECT_EQ(std::u16string(i18n_stringW(u"ids_dimen_title")), u"Xx Title");
    EXPECT_EQ(std::u16string(i18n_stringW(u"ids_dimen_ready")), u"Ready");
    EXPECT_EQ(std::u16string(i18n_stringW(u"ids_nobody_knows")), u"ids_nobody_knows");
}

TEST(Fallback, LocalFormatReplacesAFormatThatDoesNotFit)
{
    // The catalogue's "Zoom %s" would read the integer as a text.
    EXPECT_EQ(LocalFormat(u"ids_halvaro_zoom", {int64_t{50}}), u"Zoom 50%");
    EXPECT_EQ(LocalFormat(u"ids_dimen_openfail", {std::u16string(u"/a/b.msf")}), u"XX cannot open /a/b.msf");
    // Taken from English, where the catalogue lacks the key.
    EXPECT_EQ(LocalFormat(u"ids_halvaro_savedlg_replace", {std::u16string(u"p.png")}),
              u"\"p.png\" already exists.\nDo you want to replace it?");
}

TEST(Fallback, LocalTextIsNeverNull)
{
    EXPECT_EQ(std::u16string(LocalText(nullptr)), u"");
    EXPECT_EQ(std::u16string(LocalText(u"ids_nobody_knows")), u"ids_nobody_knows");
}

TEST(Fallback, DialogAndMenuTextsFallBackToEnglish)
{
    QDialog dialog;
    dialog.setWindowTitle("Tangent Setting");
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel("Tangent");
    auto* ok = new QPushButton("OK");
    layout->addWidget(label);
    layout->addWidget(ok);
    i18n_dialog(&dialog, u"IDD_DIMEN_DLG");
    EXPECT_EQ(label->text(), "Xx Tangent");
    EXPECT_EQ(dialog.windowTitle(), "Tangent Setting");
    EXPECT_EQ(ok->text(), "OK");

    QMenuBar bar;
    QMenu* file = bar.addMenu("&File");
    QMenu* view = bar.addMenu("&View");
    i18n_menu(&bar);
    EXPECT_EQ(file->title(), "&Xx File");
    EXPECT_EQ(view->title(), "&View");
}
