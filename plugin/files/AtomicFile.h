// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "files/ByteStreams.h"
#include "files/FileResult.h"

struct AtomicWriteOptions {
    // Bytes after which every write fails, as on a full disk; lets tests make a save fail midway.
    uint64_t writeLimit = std::numeric_limits<uint64_t>::max();
};

// Writes a file by the rule of SafeFileWriter (common/SafeFileWriter.h): a
// failed save never destroys the file it replaces and leaves nothing behind;
// modes are kept, links written through, read-only files and anything that is
// not a regular file refused.
//
// OpenFailed when the target can't be written (a read-only file, a folder, a
// folder without write access); ShortWrite when `produce` fails or the data
// can't be written, synced or moved into place. The reason comes with either.
WriteResult WriteFileAtomically(const std::string& path, const std::function<bool(ByteSink&)>& produce,
                                const AtomicWriteOptions& options = {});
