// SPDX-License-Identifier: MIT
#pragma once
// Names of value-parameterised test cases, so that a case reads as its row:
// give INSTANTIATE_TEST_SUITE_P one of these, and the row type a PrintTo.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// The row's own `name` field.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return std::string(info.param.name);
    }
};

// A whole number as part of a name: "12", "Minus3".
inline std::string NumberName(long long value)
{
    return value < 0 ? "Minus" + std::to_string(-(value + 1) + 1ull) : std::to_string(value);
}

// A text as a name: letters and digits as they are, the rest spelt out
// ("Space", "Percent", "Tab", "Minus", "Plus", "Newline", "U" and the code), "Empty" for none.
template <class Text>
std::string TextName(const Text& text)
{
    if (text.empty()) return "Empty";
    std::string name;
    for (const auto unit : text) {
        const auto c = static_cast<unsigned long>(unit);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) name += static_cast<char>(c);
        else if (c == ' ') name += "Space";
        else if (c == '%') name += "Percent";
        else if (c == '\t') name += "Tab";
        else if (c == '-') name += "Minus";
        else if (c == '+') name += "Plus";
        else if (c == '\n') name += "Newline";
        else {
            char code[16];
            std::snprintf(code, sizeof code, "U%04lX", c);
            name += code;
        }
    }
    return name;
}

// A text in quotes as a reader sees it: tabs, line breaks and anything beyond ASCII escaped.
template <class Text>
std::string QuotedText(const Text& text)
{
    std::string quoted = "\"";
    for (const auto unit : text) {
        const auto c = static_cast<unsigned long>(unit);
        if (c == '\t') quoted += "\\t";
        else if (c == '\n') quoted += "\\n";
        else if (c == '\r') quoted += "\\r";
        else if (c >= 0x20 && c < 0x7F) quoted += static_cast<char>(c);
        else {
            char code[16];
            std::snprintf(code, sizeof code, "\\u%04lX", c);
            quoted += code;
        }
    }
    return quoted + "\"";
}
