// SPDX-License-Identifier: MIT
// Loading the plug-in library reads the segmentation parameters from the store;
// unloading writes them back, bit pattern for bit pattern.
#include "plugin_settings.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

uint32_t Stored(const char16_t* name)
{
    uint32_t value = 0;
    plugin_getregdword(u"Dimension", name, &value, 0xDEADBEEF);
    return value;
}

TEST(LibraryLifecycle, ParametersSurviveALoadAndUnloadOfThePlugin)
{
    // Values the defaults can't produce; 4294967295 is the parameter −1.
    plugin_setregdword(u"Dimension", u"max", 200);
    plugin_setregdword(u"Dimension", u"min", 4294967295u);
    plugin_setregdword(u"Dimension", u"maxA", 12345);

    const std::string path = std::string(std::getenv("TEST_BINARY_DIR")) + "/lib/libdimen.so";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    // Meanwhile the store changes behind the plug-in's back: the unload writes what the load read.
    plugin_setregdword(u"Dimension", u"max", 1);
    plugin_setregdword(u"Dimension", u"maxA", 2);
    ASSERT_EQ(dlclose(handle), 0);

    EXPECT_EQ(Stored(u"max"), 200u);
    EXPECT_EQ(Stored(u"min"), 4294967295u);
    EXPECT_EQ(Stored(u"maxA"), 12345u);
    // The ones never stored are written with their defaults.
    EXPECT_EQ(Stored(u"minA"), 0u);
    EXPECT_EQ(Stored(u"maxP"), 10000u);
    EXPECT_EQ(Stored(u"minP"), 0u);
}

}  // namespace
