// SPDX-License-Identifier: MIT
// The view's status message and the word on a press that met no object.
#include "shell/CPibView.h"

#include "shell/ObjectStatus.h"

void CPibView::ShowStatusMessage(const QString& text)
{
    statusMessage_ = text;
    statusIsMiss_ = false;
    emit stateChanged();
}

void CPibView::ClearStatusMessage()
{
    if (statusMessage_.isEmpty()) return;
    statusMessage_.clear();
    statusIsMiss_ = false;
    emit stateChanged();
}

void CPibView::TellOfMiss(bool missed)
{
    if (missed) {
        ShowStatusMessage(NoObjectText());
        statusIsMiss_ = true;
    } else if (statusIsMiss_) {
        ClearStatusMessage();  // the word on the last press no longer holds
    }
}
