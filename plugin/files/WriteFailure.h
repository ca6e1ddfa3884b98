// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// The message of a write that failed, for a message box or the command line:
// "ids_dimen_writefail" with the path and the reason (the C library's text of
// the errno, "ids_dimen_notregular" for a target that is no regular file,
// "ids_dimen_foreignlink" for a link that is not followed), or
// "ids_dimen_savefail" when there is no reason to give.
std::u16string WriteFailureMessage(const std::u16string& path, int reason);
// The reason alone.
std::u16string WriteFailureReason(int reason);
