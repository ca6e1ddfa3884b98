// SPDX-License-Identifier: MIT
#pragma once
class Catalogues;

// The entry points of libi18n_widgets.so, looked up by name with dlsym. The
// catalogues are libi18n's own, lent for the call.
extern "C" {
#define I18N_WIDGETS_MODULE "libi18n_widgets.so"
using I18nWidgetsDialog = int (*)(void* dialog, const char* context, const Catalogues* catalogues);
using I18nWidgetsMenu = int (*)(void* menu, const Catalogues* catalogues);
}
