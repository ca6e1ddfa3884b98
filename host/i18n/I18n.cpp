// SPDX-License-Identifier: MIT
// The localisation library's C entry points. The catalogues are loaded on first
// use, in the language the environment asks for, and kept until the library is
// unloaded, so every text pointer handed out stays valid that long.
#include "i18n.h"

#include "CatalogueFolder.h"
#include "Catalogues.h"
#include "LanguageChoice.h"
#include "WidgetTranslation.h"

// Qt
#include <QWidget>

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
std::string LibraryFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&i18n_stringW), &info) || !info.dli_fname) return ".";
    const std::string file = info.dli_fname;
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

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
    if (!dialog || !dialogKey) return 0;
    // Callers pass a QWidget*; QObject is its first base, so the address is the same.
    auto* widget = qobject_cast<QWidget*>(static_cast<QObject*>(dialog));
    if (!widget) return 0;
    const QByteArray context = QString::fromUtf16(dialogKey).toUtf8();
    TranslateDialogTexts(widget, context.constData(), LoadedCatalogues());
    return 1;
}

EXPORT int i18n_menu(void* menu)
{
    if (!menu) return 0;
    return TranslateMenuTexts(static_cast<QObject*>(menu), LoadedCatalogues()) >= 0 ? 1 : 0;
}
}
