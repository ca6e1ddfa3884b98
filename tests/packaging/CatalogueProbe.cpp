// SPDX-License-Identifier: MIT
// Opens a libi18n.so by path, as the installed plug-in gets it, and prints the text of one key in UTF-8:
//   dimen-catalogue-probe LIBRARY KEY
// The library finds its catalogues by itself, so the text shows whether it found them.
#include <dlfcn.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: dimen-catalogue-probe LIBRARY KEY\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    using StringW = const char16_t* (*)(const char16_t*);
    const auto stringW = reinterpret_cast<StringW>(dlsym(library, "i18n_stringW"));
    if (!stringW) {
        std::fprintf(stderr, "no i18n_stringW in %s\n", argv[1]);
        return 1;
    }
    std::u16string key;
    for (const char* c = argv[2]; *c; ++c) key.push_back(static_cast<unsigned char>(*c));
    std::string out;
    for (const char16_t* s = stringW(key.c_str()); s && *s; ++s) {
        const char32_t c = *s;  // the catalogues' texts lie in the basic plane
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
