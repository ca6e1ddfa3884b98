// SPDX-License-Identifier: MIT
#pragma once
class Catalogues;
class QObject;
class QWidget;

// Replaces, in place, a dialog's window title and the texts of its labels,
// buttons (push buttons, check boxes, radio buttons), group boxes and the items
// of its combo boxes that can't be edited, looked up
// with the texts as they stand in context `context`. A text no catalogue knows
// is left as it is. Returns the number of texts replaced.
int TranslateDialogTexts(QWidget* dialog, const char* context, const Catalogues& catalogues);

// Replaces the text of every action of a menu bar or menu, submenus included,
// looked up in context "menu". `menu` is a QMenuBar or a QMenu; anything else is
// left alone (returns −1). Returns the number of texts replaced.
int TranslateMenuTexts(QObject* menu, const Catalogues& catalogues);
