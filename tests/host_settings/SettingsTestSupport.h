// SPDX-License-Identifier: MIT
#pragma once
// Each test gets a settings file of its own in a fresh temporary folder, so
// tests of one executable can run in parallel.
#include "plugin_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Points the store at a file that doesn't exist yet, in a subfolder that doesn't exist either, by
// setting the environment variable before the test body runs. WriteRaw and ReadRaw go round the
// store to the bytes on disk, while GetDword and GetString ask the plug-in's getters.
class TempSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
        char pattern[] = "/tmp/dimen-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        file_ = folder_ / "nested" / "settings.ini";
        setenv("DIMEN_SETTINGS_FILE", file_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void WriteRaw(const std::string& bytes)
    {
        std::filesystem::create_directories(file_.parent_path());
        std::ofstream(file_, std::ios::binary) << bytes;
    }
    std::string ReadRaw() const
    {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    uint32_t GetDword(const char16_t* path, const char16_t* name, uint32_t def)
    {
        // Starts as the complement of the default, so a getter that leaves it untouched can't look
        // as if it had returned the default.
        uint32_t v = ~def;
        plugin_getregdword(path, name, &v, def);
        return v;
    }
    std::u16string GetString(const char16_t* path, const char16_t* name, const char16_t* def = u"",
                             uint32_t capacity = 2048)
    {
        std::u16string buffer(capacity, u'\xAAAA');
        plugin_getregstring(path, name, buffer.data(), capacity, def);
        return buffer.substr(0, buffer.find(u'\0'));
    }

    std::filesystem::path folder_, file_;
};
