// SPDX-License-Identifier: MIT
#pragma once
// Whole-file reading and writing with readable failure texts.
#include <cstdint>
#include <string>
#include <vector>

namespace imagelib {

enum class ReadResult { Ok, Missing, Failed };

// Reads the file at a UTF-8 path; files longer than maxBytes are refused.
ReadResult ReadWholeFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& out, std::string& error);

// Writes the bytes by the write rule of every file (common/SafeFileWriter.h): a failed write
// (disk full, say) leaves an existing file as it was and nothing beside it; a read-only
// target or one that is no regular file is refused, modes are kept, links written through.
// On failure `error` is the reason alone, the C library's text ("Permission denied").
bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

std::string ErrnoText(int error);

}  // namespace imagelib
