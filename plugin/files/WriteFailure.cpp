// SPDX-License-Identifier: MIT
#include "files/WriteFailure.h"

#include "common/Localized.h"
#include "shared/SafeFileWriter.h"
#include "shared/U16Text.h"

// Turns a failed write's reason code into localized text, testing first for the two SafeFileWriter
// codes that have texts of their own.
std::u16string WriteFailureReason(int reason)
{
    if (reason == SafeFileWriter::kNotRegularFile) return LocalText(u"ids_dimen_notregular");
    if (reason == SafeFileWriter::kForeignLink) return LocalText(u"ids_dimen_foreignlink");
    return U16FromUtf8(WriteFailureText(reason));
}

std::u16string WriteFailureMessage(const std::u16string& path, int reason)
{
    // Zero stands for no known reason, so the path is left out too.
    if (reason == 0) return LocalText(u"ids_dimen_savefail");
    return LocalFormat(u"ids_dimen_writefail", {path, WriteFailureReason(reason)});
}
