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

// Writes a file so that a failed save never destroys the file it replaces: the
// bytes go to a temporary file in the target's folder, which is synced and
// renamed over the target only when every write succeeded, and removed
// otherwise. A replaced file's permission bits are kept; a symbolic link is
// followed, so the file it names is replaced and the link stays.
//
// OpenFailed when the target can't be written (a read-only file, a folder, a
// folder without write access); ShortWrite when `produce` fails or the data
// can't be flushed, synced or moved into place.
FileResult WriteFileAtomically(const std::string& path, const std::function<bool(ByteSink&)>& produce,
                               const AtomicWriteOptions& options = {});
