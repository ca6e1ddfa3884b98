// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>

// Picks the catalogue language from the environment: DIMEN_LANG when set and not
// empty, else the first of LANGUAGE (a colon list: its first entry that has a
// catalogue), LC_ALL, LC_MESSAGES and LANG that is set. A locale name counts by
// its language part ("de_DE.UTF-8" is "de"); "C", "POSIX", a language without a
// catalogue, or nothing set at all give English, "en".
using EnvLookup = std::function<const char*(const char* name)>;
using HasCatalogue = std::function<bool(const std::string& language)>;
std::string ChooseLanguage(const EnvLookup& env, const HasCatalogue& hasCatalogue);

// The language part of a locale name, lower case; empty for "C", "POSIX" and
// for anything that is not two or three letters (so it can't form a path).
std::string LanguageOfLocale(const std::string& locale);
