// SPDX-License-Identifier: MIT
#pragma once
// Texts in dimen-cli's JSON, which is valid UTF-8 whatever the names it carries.
#include <string>

// `text` as a JSON string with its quotes: quotes, backslashes and control characters
// escaped, each byte that belongs to no UTF-8 sequence as U+FFFD.
std::string JsonString(const std::string& text);

// The member `"KEY": NAME` for a file name. A name that is not UTF-8 can't be told
// from its JSON string (U+FFFD stands for each stray byte), so its bytes follow as
// `"KEY_bytes": BASE64`, from which the name is had back exactly.
std::string JsonFileMember(const std::string& key, const std::string& name);

// Standard base64 (RFC 4648, with padding).
std::string Base64(const std::string& bytes);
