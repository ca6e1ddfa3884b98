// SPDX-License-Identifier: MIT
#include "print/CLocalComboBox.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

CLocalComboBox::CLocalComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Enter applies the text; it never adds an item.
    setInsertPolicy(QComboBox::NoInsert);
    installEventFilter(this);
    if (lineEdit()) lineEdit()->installEventFilter(this);
}

void CLocalComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // The chosen item becomes current only after the list has closed: report it afterwards.
    QMetaObject::invokeMethod(
        this, [this] { Report(); }, Qt::QueuedConnection);
}

bool CLocalComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();  // keep Escape from closing anything around the box
                return true;
            }
            Report();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CLocalComboBox::Report()
{
    emit TextReported();
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
}
