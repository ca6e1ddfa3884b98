// SPDX-License-Identifier: MIT
#pragma once
// The localisation library: every user-visible text comes from here by key.
// Texts are NUL-terminated UTF-16. The catalogues (DIMEN_I18N_DIR, else "i18n"
// beside the library) are loaded on first use in the language of DIMEN_LANG,
// else of LANGUAGE, LC_ALL, LC_MESSAGES or LANG, else English. Call on the
// user-interface thread.
#include <cstdint>

extern "C" {
// The text of `key` in the user's language (English when the language lacks
// it). For a key that no catalogue knows, the key itself. The pointer stays
// valid until the library is unloaded. Null for a null key.
const char16_t* i18n_stringW(const char16_t* key);
// Translates a dialog's caption and the texts of its labels, buttons and group
// boxes in place, looked up in the context named by `dialogKey` (`dialog` is a
// QWidget*). Texts no catalogue knows stay as they are. 0 for a null argument.
int i18n_dialog(void* dialog, const char16_t* dialogKey);
// Translates the item texts of a menu bar or menu in place, submenus included
// (`menu` is a QMenuBar* or QMenu*; 0 for anything else).
int i18n_menu(void* menu);
}
