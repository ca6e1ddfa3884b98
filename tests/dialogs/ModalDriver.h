// SPDX-License-Identifier: MIT
#pragma once
// Drives a modal dialog from inside its own event loop: the step runs once the
// dialog is the active modal widget, sets fields and clicks its buttons.
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>

template <class T>
T* ControlOf(QWidget* dialog, int id)
{
    return dialog ? dialog->findChild<T*>(QStringLiteral("id%1").arg(id)) : nullptr;
}

inline void Click(QWidget* dialog, int id)
{
    auto* button = ControlOf<QAbstractButton>(dialog, id);
    ASSERT_NE(button, nullptr) << "button " << id;
    button->click();
}

inline QString TextOf(QWidget* dialog, int id)
{
    auto* edit = ControlOf<QLineEdit>(dialog, id);
    return edit ? edit->text() : QStringLiteral("<no edit %1>").arg(id);
}

inline void SetText(QWidget* dialog, int id, const QString& text)
{
    auto* edit = ControlOf<QLineEdit>(dialog, id);
    ASSERT_NE(edit, nullptr) << "edit " << id;
    edit->setText(text);
}

// Picks a combo box entry as the user does, so its change notification runs.
inline void Choose(QWidget* dialog, int id, int index)
{
    auto* combo = ControlOf<QComboBox>(dialog, id);
    ASSERT_NE(combo, nullptr) << "combo " << id;
    combo->setCurrentIndex(index);
}

// `step` gets the dialog and must end it (OK or Cancel); a dialog left open is
// cancelled and fails the test. Should no dialog be modal, the test fails.
inline void WhenModal(std::function<void(QDialog*)> step)
{
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        step(dialog);
        // A step that failed half-way must still end the loop.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the step left the dialog open";
            dialog->reject();
        }
    });
}
