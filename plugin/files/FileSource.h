// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "files/ByteStreams.h"

// Reads a regular file incrementally; Left() is what its size says remains,
// so a huge count in a small file is refused without reading the rest.
class FileSource : public ByteSource {
public:
    FileSource() = default;
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // False when the path can't be opened or isn't a regular file (a pipe or
    // device could block or never end).
    bool Open(const std::string& path);
    bool Read(void* out, size_t n) override;
    uint64_t Left() const override { return left_; }

private:
    std::FILE* file_ = nullptr;
    uint64_t left_ = 0;
};
