// Placeholder store: every read yields its default.
#include "plugin_settings.h"

#include <cstring>

#define EXPORT __attribute__((visibility("default")))

extern "C" {
EXPORT int plugin_getregdword(const char16_t*, const char16_t*, uint32_t* value, uint32_t def)
{
    if (value) *value = def;
    return 1;
}
EXPORT int plugin_getregstring(const char16_t*, const char16_t*, char16_t* buffer, uint32_t capacity,
                               const char16_t* def)
{
    if (!buffer || capacity == 0) return 0;
    uint32_t i = 0;
    for (; def && def[i] && i + 1 < capacity; ++i) buffer[i] = def[i];
    buffer[i] = 0;
    return 1;
}
EXPORT int plugin_setregdword(const char16_t*, const char16_t*, uint32_t) { return 1; }
EXPORT int plugin_setregstring(const char16_t*, const char16_t*, const char16_t*) { return 1; }
}
