// SPDX-License-Identifier: MIT
#include "SettingsPath.h"

#include <glib.h>

#include <cstdlib>

namespace {

const char* NonEmptyEnv(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

std::string SettingsFilePath()
{
    if (const char* file = NonEmptyEnv("DIMEN_SETTINGS_FILE")) return file;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    const char* config = NonEmptyEnv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/dimen/settings.ini";
    const char* home = NonEmptyEnv("HOME");
    // GLib's home directory comes from the password database when HOME is unset.
    return std::string(home ? home : g_get_home_dir()) + "/.config/dimen/settings.ini";
}
