// SPDX-License-Identifier: MIT
// The localisation library's C entry points. The catalogues are loaded on first
// use, in the language the environment asks for, and kept until the library is
// unloaded, so every text pointer handed out stays valid that long.
#include "i18n.h"

#include "CatalogueFolder.h"
#include "Catalogues.h"
#include "LanguageChoice.h"
#include "WidgetModule.h"
#include "shared/ModuleFolder.h"

#include <QByteArray>
#include <QString>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#define EXPORT __attribute__((visibility("default")))

namespace {

std::mutex cataloguesMutex;
std::unique_ptr<Catalogues> shared;

// The folder of this library's own file, found through one of its functions.
std::string LibraryFolder() { return ModuleFolder(reinterpret_cast<void*>(&i18n_stringW)); }

bool Exists(const std::string& path, bool folder)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
}

// Made on first use; callers hold cataloguesMutex.
Catalogues& SharedCatalogues()
{
    if (!shared) {
        const std::string folder = ChooseCatalogueFolder(std::getenv("DIMEN_I18N_DIR"), LibraryFolder(),
                                                         [](const std::string& p) { return Exists(p, true); });
        const std::string language =
            ChooseLanguage([](const char* name) { return std::getenv(name); },
                           [&](const std::string& l) { return Exists(folder + "/dimen_" + l + ".qm", false); });
        shared = std::make_unique<Catalogues>(folder, language);
    }
    return *shared;
}

// For translating widgets, which only reads the catalogues. The lock is not
// held while texts change, so a slot reacting to a change may ask for a text.
const Catalogues& LoadedCatalogues()
{
    std::lock_guard<std::mutex> lock(cataloguesMutex);
    return SharedCatalogues();
}

// The widget half, opened on first use and kept open; null members when it can't be.
struct WidgetFunctions {
    I18nWidgetsDialog dialog = nullptr;
    I18nWidgetsMenu menu = nullptr;
};

const WidgetFunctions& Widgets()
{
    static const WidgetFunctions functions = [] {
        WidgetFunctions f;
        void* module = dlopen((LibraryFolder() + "/" I18N_WIDGETS_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return f;
        f.dialog = reinterpret_cast<I18nWidgetsDialog>(dlsym(module, "i18n_widgets_dialog"));
        f.menu = reinterpret_cast<I18nWidgetsMenu>(dlsym(module, "i18n_widgets_menu"));
        return f;
    }();
    return functions;
}

}  // namespace

extern "C" {

EXPORT const char16_t* i18n_stringW(const char16_t* key)
{
    if (!key) return nullptr;
    std::lock_guard<std::mutex> lock(cataloguesMutex);
    return SharedCatalogues().Text(key);
}

EXPORT int i18n_dialog(void* dialog, const char16_t* dialogKey)
{
    if (!dialog || !dialogKey || !Widgets().dialog) return 0;
    const QByteArray context = QString::fromUtf16(dialogKey).toUtf8();
    return Widgets().dialog(dialog, context.constData(), &LoadedCatalogues());
}

EXPORT int i18n_menu(void* menu)
{
    if (!menu || !Widgets().menu) return 0;
    return Widgets().menu(menu, &LoadedCatalogues());
}
}
