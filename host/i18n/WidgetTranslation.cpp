// SPDX-License-Identifier: MIT
#include "WidgetTranslation.h"

#include "Catalogues.h"

// Qt
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

// Translates the visible texts of dialogs and menus in place. The two public functions find the
// widgets and give Replace a getter and a setter for each text; it answers 1 for a changed text
// and 0 otherwise, and these add up to the returned count. The text now on the widget is itself
// the lookup key, so a second run would look up the translated text and not the original.
template <typename Get, typename Set>
int Replace(const char* context, const Catalogues& catalogues, Get get, Set set)
{
    const QString current = get();
    if (current.isEmpty()) return 0;
    const QString text = catalogues.Translate(context, current);
    // An unchanged text is not set again, so it isn't counted and the widget sends no needless
    // change signals.
    if (text.isNull() || text == current) return 0;
    set(text);
    return 1;
}

int TranslateActions(const QList<QAction*>& actions, const Catalogues& catalogues, QSet<const QMenu*>& visited)
{
    int replaced = 0;
    for (QAction* action : actions) {
        if (!action->isSeparator())
            replaced += Replace(
                "menu", catalogues, [&] { return action->text(); }, [&](const QString& t) { action->setText(t); });
        // A menu may appear under more than one action; each is translated once.
        QMenu* sub = action->menu();
        if (sub && !visited.contains(sub)) {
            // Marked before going down into it, so that a menu which leads back to itself can't
            // recurse without end.
            visited.insert(sub);
            replaced += TranslateActions(sub->actions(), catalogues, visited);
        }
    }
    return replaced;
}

}  // namespace

int TranslateDialogTexts(QWidget* dialog, const char* context, const Catalogues& catalogues)
{
    int replaced = Replace(
        context, catalogues, [&] { return dialog->windowTitle(); },
        [&](const QString& t) { dialog->setWindowTitle(t); });
    // findChildren goes through all levels below the dialog, so labels inside group boxes or
    // nested panels are found as well.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        replaced += Replace(
            context, catalogues, [&] { return label->text(); }, [&](const QString& t) { label->setText(t); });
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        replaced += Replace(
            context, catalogues, [&] { return button->text(); }, [&](const QString& t) { button->setText(t); });
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
        replaced += Replace(
            context, catalogues, [&] { return box->title(); }, [&](const QString& t) { box->setTitle(t); });
    // The items of a list to choose from; an editable box's items are values one could type.
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        if (combo->isEditable()) continue;
        for (int i = 0; i < combo->count(); ++i)
            replaced += Replace(
                context, catalogues, [&] { return combo->itemText(i); },
                [&](const QString& t) { combo->setItemText(i, t); });
    }
    return replaced;
}

int TranslateMenuTexts(QObject* menu, const Catalogues& catalogues)
{
    QSet<const QMenu*> visited;
    if (auto* bar = qobject_cast<QMenuBar*>(menu)) return TranslateActions(bar->actions(), catalogues, visited);
    if (auto* single = qobject_cast<QMenu*>(menu)) {
        // The menu action below leads back to this same menu. Without the mark, the first call
        // would go down into the entries and the second would look up their already translated
        // texts.
        visited.insert(single);
        // The menu's own title is the text of its menu action.
        const QList<QAction*> own{single->menuAction()};
        return TranslateActions(own, catalogues, visited) + TranslateActions(single->actions(), catalogues, visited);
    }
    // Kept apart from 0, which means a real menu in which nothing had to change.
    return -1;
}
