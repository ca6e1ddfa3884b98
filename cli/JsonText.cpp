// SPDX-License-Identifier: MIT
#include "JsonText.h"

#include "FileNames.h"

#include <cstdio>

// Builds JSON fragments as text, for names that may be arbitrary bytes. JsonString yields a quoted
// string, replacing what can't be kept; JsonFileMember uses it for key and name and adds the exact
// bytes through Base64 when IsUtf8 refuses the name. Escaping is left to these functions, so
// callers pass raw text.
std::string JsonString(const std::string& text)
{
    std::string s = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = Utf8SequenceAt(text, i);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            s += escape;
        } else if (n == 0) {
            s += "\xEF\xBF\xBD";  // U+FFFD
        } else {
            s.append(text, i, n);
            i += n;
            continue;
        }
        // Quotes, control characters and stray bytes each use up one byte, so two stray bytes give
        // two replacement characters.
        ++i;
    }
    return s + "\"";
}

std::string JsonFileMember(const std::string& key, const std::string& name)
{
    std::string s = JsonString(key) + ": " + JsonString(name);
    // The base64 alphabet has no character that needs escaping, so plain quotes are enough.
    if (!IsUtf8(name)) s += ", " + JsonString(key + "_bytes") + ": \"" + Base64(name) + "\"";
    return s;
}

std::string Base64(const std::string& bytes)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes gives four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // Going through unsigned char keeps a byte above 0x7F from being sign-extended over the
        // other bits.
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        // Missing bytes count as zero bits and their digits become padding: the single byte "M"
        // gives "TQ==".
        out += left > 1 ? kDigits[group >> 6 & 63] : '=';
        out += left > 2 ? kDigits[group & 63] : '=';
    }
    return out;
}
