#pragma once
// The localisation library: every user-visible text comes from here by key.
// Texts are NUL-terminated UTF-16.
#include <cstdint>

extern "C" {
// The text of `key` in the user's language (English when the language lacks
// it). For a key that no catalogue knows, the key itself. The pointer stays
// valid until the library is unloaded.
const char16_t* i18n_stringW(const char16_t* key);
// Translates a dialog's caption and control texts in place (`dialog` is a QWidget*).
int i18n_dialog(void* dialog, const char16_t* dialogKey);
// Translates the item texts of a menu bar or menu in place (`menu` is a QMenuBar* or QMenu*).
int i18n_menu(void* menu);
}
