// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>

// The folder of the compiled catalogues: DIMEN_I18N_DIR when set and not empty,
// else "i18n" beside the library, else the installed "../../share/dimen/i18n" of a library in
// PREFIX/lib/dimen when that folder exists, else "../share/dimen/i18n".
std::string ChooseCatalogueFolder(const char* envFolder, const std::string& libraryFolder,
                                  const std::function<bool(const std::string&)>& isFolder);
