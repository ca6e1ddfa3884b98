// SPDX-License-Identifier: MIT
// The library's entry points under German: texts by key, dialogs and menus in place.
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include "common/Localized.h"
#include "i18n.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// The language is chosen once, on first use; set it before any test runs.
const bool kGerman = [] {
    // Runs during static initialisation, before main; the final 1 replaces a DIMEN_LANG already
    // set in the environment.
    setenv("DIMEN_LANG", "de", 1);
    return true;
}();
// Initialised after kGerman, since variables of one source file are set up in the order they are
// declared. Only the call matters, because widgets need an application object before they are
// made.
[[maybe_unused]] const bool g_qt = UseQtApplication();

// Makes a copy so that checks compare characters. It can't take a null result, so the null check
// below calls i18n_stringW directly.
std::u16string Text(const char16_t* key) { return i18n_stringW(key); }

}  // namespace

TEST(GermanTexts, ComeFromTheGermanCatalogue)
{
    EXPECT_EQ(Text(u"ids_dimen_title"), u"Bemaßung");
    EXPECT_EQ(Text(u"ids_dimen_ready"), u"Bereit");
    EXPECT_EQ(Text(u"ids_dimen_onlyinside"), u"Nur innere Tangenten");
}

TEST(GermanTexts, UnknownKeyIsACopyOfItselfThatStaysValid)
{
    std::u16string key = u"ids_dimen_unknown";
    const char16_t* first = i18n_stringW(key.c_str());
    // Index 4 is the 'd' of "dimen", so the buffer now reads "ids_Ximen_unknown".
    key[4] = u'X';  // the caller's buffer changes; the returned text must not
    EXPECT_NE(static_cast<const void*>(first), static_cast<const void*>(key.c_str()));
    EXPECT_EQ(std::u16string(first), u"ids_dimen_unknown");
    // The literal has another address but the same characters as the first request, so getting the
    // same pointer back shows that the lookup goes by content.
    EXPECT_EQ(i18n_stringW(u"ids_dimen_unknown"), first);
    EXPECT_EQ(i18n_stringW(nullptr), nullptr);
}

TEST(GermanTexts, LocalFormatUsesTheGermanFormat)
{
    // German puts a space before the percent sign, so this result can't come from the English
    // format, which gives "Zoom 150%".
    EXPECT_EQ(LocalFormat(u"ids_halvaro_zoom", {int64_t{150}}), u"Zoom 150 %");
    EXPECT_EQ(LocalFormat(u"ids_dimen_openfail", {std::u16string(u"/daten/probe.msf")}),
              u"Die Datei „/daten/probe.msf“ konnte nicht geöffnet werden.");
    EXPECT_EQ(std::u16string(LocalText(u"ids_dimen_badformat")),
              u"Die Datei ist beschädigt oder hat nicht das erwartete Format.");
}

TEST(GermanDialog, TitleLabelsButtonsAndGroupBoxesAreTranslatedInItsContext)
{
    QDialog dialog;
    dialog.setWindowTitle("Print Setting");
    auto* layout = new QVBoxLayout(&dialog);
    auto* group = new QGroupBox("Footer");
    auto* label = new QLabel("Content:");
    auto* button = new QPushButton("Export...");
    auto* check = new QCheckBox("Import...");
    // "Title" is also a caption stored for this dialog, so a pass that looked up edit contents
    // would find it.
    auto* edit = new QLineEdit("Title");         // edit contents are the user's, never translated
    auto* foreign = new QLabel("Gray Minimum");  // a text of another dialog's context
    auto* empty = new QPushButton();             // the owner-drawn samples carry no text
    // Widgets added to this layout become children of the group box, so a pass over the dialog's
    // direct children alone would miss the label.
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(label);  // nested inside the group box
    inner->addWidget(edit);
    // The list needs a single element type, hence the casts. Once added, the widgets belong to the
    // dialog, which deletes them at the end of the test.
    for (QWidget* w : {static_cast<QWidget*>(group), static_cast<QWidget*>(button), static_cast<QWidget*>(check),
                       static_cast<QWidget*>(foreign), static_cast<QWidget*>(empty)})
        layout->addWidget(w);

    // The result is 1 although one label has no translation in this context: an unknown text is
    // left alone and doesn't count as a failure.
    EXPECT_EQ(i18n_dialog(&dialog, u"IDD_DIMEN_PRN"), 1);
    EXPECT_EQ(dialog.windowTitle(), "Druckeinstellung");
    EXPECT_EQ(group->title(), "Fußzeile");
    EXPECT_EQ(label->text(), "Inhalt:");
    EXPECT_EQ(button->text(), "Exportieren...");
    EXPECT_EQ(check->text(), "Importieren...");
    EXPECT_EQ(edit->text(), "Title");
    EXPECT_EQ(foreign->text(), "Gray Minimum");
    EXPECT_EQ(empty->text(), "");

    // A second pass finds only German texts and changes nothing.
    EXPECT_EQ(i18n_dialog(&dialog, u"IDD_DIMEN_PRN"), 1);
    EXPECT_EQ(label->text(), "Inhalt:");
}

TEST(GermanDialog, RefusesWhatIsNoWidget)
{
    // A valid QObject that is no widget must be refused just like a null pointer.
    QObject plain;
    EXPECT_EQ(i18n_dialog(&plain, u"IDD_DIMEN_DLG"), 0);
    EXPECT_EQ(i18n_dialog(nullptr, u"IDD_DIMEN_DLG"), 0);
    QDialog dialog;
    EXPECT_EQ(i18n_dialog(&dialog, nullptr), 0);
}

TEST(GermanMenu, MenuBarIsTranslatedWithItsSubmenus)
{
    QMenuBar bar;
    QMenu* file = bar.addMenu("&File");
    QAction* open = file->addAction("&Open Measurement...");
    // A separator is an action without text, so the pass must get past it to reach "E&xit".
    file->addSeparator();
    QAction* custom = file->addAction("Recent: probe.msf");  // no catalogue knows it
    QAction* exit = file->addAction("E&xit");
    QMenu* setting = bar.addMenu("&Setting");
    // In the stored menus "&View" is a top-level title. It is found here as a submenu too, because
    // menu texts share one context wherever they hang.
    QMenu* nested = setting->addMenu("&View");
    QAction* fit = nested->addAction("&Best Fit");

    EXPECT_EQ(i18n_menu(&bar), 1);
    EXPECT_EQ(file->title(), "&Datei");
    EXPECT_EQ(open->text(), "Messung ö&ffnen...");
    EXPECT_EQ(custom->text(), "Recent: probe.msf");
    EXPECT_EQ(exit->text(), "&Beenden");
    EXPECT_EQ(setting->title(), "&Einstellungen");
    EXPECT_EQ(nested->title(), "&Ansicht");
    EXPECT_EQ(fit->text(), "&Einpassen");
}

TEST(GermanMenu, SingleMenuIsTranslatedWithItsTitle)
{
    // Belongs to no menu bar, so the title must be translated from the menu itself.
    QMenu menu("&Operation");
    QAction* centre = menu.addAction("&Center Distance Dimension...");
    EXPECT_EQ(i18n_menu(&menu), 1);
    EXPECT_EQ(menu.title(), "&Messen");
    EXPECT_EQ(centre->text(), "&Mittelpunktabstand bemaßen...");
}

TEST(GermanMenu, RefusesWhatIsNoMenu)
{
    QDialog dialog;
    // "&File" is a text the menu catalogue knows, so an unchanged title shows that the dialog was
    // refused, not that a translation was lacking.
    dialog.setWindowTitle("&File");
    EXPECT_EQ(i18n_menu(&dialog), 0);
    EXPECT_EQ(dialog.windowTitle(), "&File");
    EXPECT_EQ(i18n_menu(nullptr), 0);
}

TEST(GermanMenu, ASlotMayAskForTextsWhileTheMenuIsTranslated)
{
    QMenu menu("&View");
    QAction* fit = menu.addAction("&Best Fit");
    std::u16string seen;
    // The signal is emitted inside the call that sets the new text, so i18n_stringW is entered
    // while i18n_menu is still running. A plain lock held across that call would hang here.
    QObject::connect(fit, &QAction::changed, [&] { seen = i18n_stringW(u"ids_dimen_ready"); });
    EXPECT_EQ(i18n_menu(&menu), 1);
    EXPECT_EQ(fit->text(), "&Einpassen");
    // The string starts empty, so this also proves that the slot ran.
    EXPECT_EQ(seen, u"Bereit");
}
