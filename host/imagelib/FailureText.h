// SPDX-License-Identifier: MIT
#pragma once
// The reasons a save fails, in the user's language. The codecs know no
// catalogue: the library's save entry lends them its lookup for the call
// (CatalogueScope), and without one they give the built-in English texts.
#include <initializer_list>
#include <string>
#include <vector>

namespace imagelib {

// The catalogues' text of a key; for a key they don't know, the key itself or null.
using CatalogueLookup = const char16_t* (*)(const char16_t* key);

// While it lives, FailureText on this thread looks its keys up through `lookup`.
class CatalogueScope {
public:
    explicit CatalogueScope(CatalogueLookup lookup);
    ~CatalogueScope();
    CatalogueScope(const CatalogueScope&) = delete;
    CatalogueScope& operator=(const CatalogueScope&) = delete;

private:
    CatalogueLookup previous_;
};

// The text of `key` (UTF-8) with its %s filled by `args` in order: the
// catalogue's when it takes exactly that many, else the built-in English one.
std::string FailureText(const char16_t* key, std::initializer_list<std::string> args = {});

struct BuiltInFailureText {
    const char16_t* key;
    const char* english;  // printf-like: %s, and %% for a percent sign
};
// Every key FailureText is called with, and its English text.
const std::vector<BuiltInFailureText>& BuiltInFailureTexts();

}  // namespace imagelib
