// SPDX-License-Identifier: MIT
#pragma once
// The entry points of libi18n_catalogues.so, looked up by name with dlsym; each does
// what the i18n_ function of the same name (i18n.h) promises.
#define I18N_CATALOGUES_MODULE "libi18n_catalogues.so"
extern "C" {
const char16_t* i18n_module_stringW(const char16_t* key);
int i18n_module_dialog(void* dialog, const char16_t* dialogKey);
int i18n_module_menu(void* menu);
using I18nModuleString = const char16_t* (*)(const char16_t* key);
using I18nModuleDialog = int (*)(void* dialog, const char16_t* dialogKey);
using I18nModuleMenu = int (*)(void* menu);
}
