// Placeholder: every key stands for itself.
#include "i18n.h"

#define EXPORT __attribute__((visibility("default")))

extern "C" {
EXPORT const char16_t* i18n_stringW(const char16_t* key) { return key; }
EXPORT int i18n_dialog(void*, const char16_t*) { return 1; }
EXPORT int i18n_menu(void*) { return 1; }
}
