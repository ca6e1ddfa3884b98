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
