// SPDX-License-Identifier: MIT
#include "segmentation/OutOfMemoryMessage.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "shell/Prompt.h"

void ReportOutOfMemory(QWidget* owner)
{
    // The text is looked up by its key at each call, then converted for Qt.
    CurrentPrompt().Message(owner, ToQString(LocalText(u"ids_dimen_outofmemory")), Prompt::Error, Prompt::Ok);
}
