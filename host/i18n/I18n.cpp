// SPDX-License-Identifier: MIT
// The localisation library's C entry points. Their workings, with Qt, are a module
// (libi18n_catalogues.so) opened from this library's folder on the first call and
// never closed, so that a program that asks for no text never loads Qt.
#include "i18n.h"

#include "CatalogueModule.h"

#include <dlfcn.h>

#include <string>

#define EXPORT __attribute__((visibility("default")))

namespace {

// The folder of this library's own file, found through one of its functions.
std::string LibraryFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&i18n_stringW), &info) || !info.dli_fname) return ".";
    const std::string file = info.dli_fname;
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// Null members when the module can't be opened: texts are then their keys, and
// dialogs and menus stay as they are.
struct ModuleFunctions {
    I18nModuleString text = nullptr;
    I18nModuleDialog dialog = nullptr;
    I18nModuleMenu menu = nullptr;
};

const ModuleFunctions& Module()
{
    static const ModuleFunctions functions = [] {
        ModuleFunctions f;
        void* module = dlopen((LibraryFolder() + "/" I18N_CATALOGUES_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return f;
        f.text = reinterpret_cast<I18nModuleString>(dlsym(module, "i18n_module_stringW"));
        f.dialog = reinterpret_cast<I18nModuleDialog>(dlsym(module, "i18n_module_dialog"));
        f.menu = reinterpret_cast<I18nModuleMenu>(dlsym(module, "i18n_module_menu"));
        return f;
    }();
    return functions;
}

}  // namespace

extern "C" {

EXPORT const char16_t* i18n_stringW(const char16_t* key)
{
    if (!key) return nullptr;
    return Module().text ? Module().text(key) : key;
}

EXPORT int i18n_dialog(void* dialog, const char16_t* dialogKey)
{
    return Module().dialog ? Module().dialog(dialog, dialogKey) : 0;
}

EXPORT int i18n_menu(void* menu) { return Module().menu ? Module().menu(menu) : 0; }
}
