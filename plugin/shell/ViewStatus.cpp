// SPDX-License-Identifier: MIT
// The view's status message and what the presses that pick objects tell in it.
#include "shell/CPibView.h"

#include "dimension/Picking.h"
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

void CPibView::PickInCountMode(QPoint client)
{
    int32_t x = 0, y = 0, number = 0;
    ClientToImage(client, x, y);
    const CNum& objects = document_.objectSet;
    if (!ObjectNumberAtImagePoint(objects, document_.ImageHeight(), x, y, number)) {
        SetHighlightedObject(kNoObject);
        ShowStatusMessage(NoObjectText());
        statusIsMiss_ = true;
        return;
    }
    const int32_t index = number - 1;
    SetHighlightedObject(index);
    ShowStatusMessage(ObjectInfoText(objects.objects[static_cast<size_t>(index)], index, document_.ImageHeight(),
                                     document_.XPelsPerMeter()));
}

void CPibView::TellOfMiss(QPoint client)
{
    int32_t x = 0, y = 0, number = 0;
    ClientToImage(client, x, y);
    if (!ObjectNumberAtImagePoint(document_.objectSet, document_.ImageHeight(), x, y, number)) {
        ShowStatusMessage(NoObjectText());
        statusIsMiss_ = true;
    } else if (statusIsMiss_) {
        ClearStatusMessage();  // the word on the last press no longer holds
    }
}
