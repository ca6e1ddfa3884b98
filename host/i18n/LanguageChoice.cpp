// SPDX-License-Identifier: MIT
#include "LanguageChoice.h"

#include <cctype>

// Reduces locale names to a language and picks the first usable one from the environment.
// ChooseLanguage reads variables and tests for catalogues only through the two functions passed to
// it, and puts each locale name through LanguageOfLocale first.
std::string LanguageOfLocale(const std::string& locale)
{
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    // The length alone refuses "C" and "POSIX".
    if (language.size() < 2 || language.size() > 3) return {};
    std::string lower;
    for (unsigned char c : language) {
        if (!std::isalpha(c)) return {};
        lower.push_back(static_cast<char>(std::tolower(c)));
    }
    return lower;
}

std::string ChooseLanguage(const EnvLookup& env, const HasCatalogue& hasCatalogue)
{
    auto set = [&](const char* name) -> const char* {
        const char* v = env(name);
        return v && *v ? v : nullptr;
    };
    auto orEnglish = [&](const std::string& language) {
        return !language.empty() && hasCatalogue(language) ? language : std::string("en");
    };
    if (const char* forced = set("DIMEN_LANG")) return orEnglish(LanguageOfLocale(forced));
    if (const char* list = set("LANGUAGE")) {
        const std::string entries = list;
        // For "de_AT:fr" the entries are cut at 0 to 5 and 6 to 8; start then becomes 9, past the
        // size of 8, and the loop ends.
        for (size_t start = 0; start <= entries.size();) {
            const size_t end = std::min(entries.find(':', start), entries.size());
            const std::string language = LanguageOfLocale(entries.substr(start, end - start));
            if (!language.empty() && hasCatalogue(language)) return language;
            start = end + 1;
        }
        // Once LANGUAGE is set, the LC_ variables and LANG are not consulted.
        return "en";
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* locale = set(name)) return orEnglish(LanguageOfLocale(locale));
    return "en";
}
