// SPDX-License-Identifier: MIT
#include "CatalogueFolder.h"

std::string ChooseCatalogueFolder(const char* envFolder, const std::string& libraryFolder,
                                  const std::function<bool(const std::string&)>& isFolder)
{
    if (envFolder && *envFolder) return envFolder;
    const std::string beside = libraryFolder + "/i18n";
    if (isFolder(beside)) return beside;
    // Installed as a private library (PREFIX/lib/dimen), the share folder is two levels up.
    const std::string privateShare = libraryFolder + "/../../share/dimen/i18n";
    if (isFolder(privateShare)) return privateShare;
    return libraryFolder + "/../share/dimen/i18n";
}
