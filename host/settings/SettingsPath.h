// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// Where the settings file lives: DIMEN_SETTINGS_FILE when set, else
// $XDG_CONFIG_HOME/dimen/settings.ini, else ~/.config/dimen/settings.ini.
// Read from the environment on every call, so a changed variable takes effect at once.
std::string SettingsFilePath();
