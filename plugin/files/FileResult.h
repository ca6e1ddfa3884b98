// SPDX-License-Identifier: MIT
#pragma once

// Outcome of reading or writing one of the plug-in's files; each failure kind
// has its own message for the user.
enum class FileResult {
    Ok,
    OpenFailed,  // can't be created or opened: "ids_dimen_openfail" with the path
    ShortWrite,  // a write transferred less than its length: "ids_dimen_savefail"
    BadFormat,   // short read, wrong signature, impossible length: "ids_dimen_badformat"
};

// Outcome of a write, with the reason of a failure: an errno value (its
// strerror text names it) or SafeFileWriter::kNotRegularFile; 0 when there is
// none to give (a producer that stopped by itself).
struct WriteResult {
    FileResult result = FileResult::Ok;
    int reason = 0;

    friend bool operator==(const WriteResult& w, FileResult r) { return w.result == r; }
    friend bool operator!=(const WriteResult& w, FileResult r) { return w.result != r; }
};
