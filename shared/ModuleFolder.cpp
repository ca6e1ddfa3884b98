// SPDX-License-Identifier: MIT
#include "shared/ModuleFolder.h"

#include <dlfcn.h>

// Asks the dynamic loader which file holds the address and cuts that file's name at its last
// slash.
std::string ModuleFolder(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return ".";
    const std::string file = info.dli_fname;
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}
