// SPDX-License-Identifier: MIT
#include "shared/RuntimeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What Qt accepts as a runtime folder: a folder, not a link, of this user, mode 0700.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 07777) == 0700;
}

}  // namespace

void EnsureRuntimeFolder()
{
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (set && *set) return;
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    std::string folder = base + "/dimen-runtime-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) folder.clear();
    if (!folder.empty() && !IsPrivateFolder(folder)) {
        // Someone else's, or a link: a folder of our own instead.
        std::string pattern = base + "/dimen-runtime-XXXXXX";
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    if (!folder.empty()) ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}
