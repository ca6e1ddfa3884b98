// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QEvent>

#include <cstdint>

#include "document/CommandIds.h"

static_assert(kImageMessage >= QEvent::User && kImageMessage <= QEvent::MaxUser, "an event type of the plug-in's own");

// The image message, posted with its two parameters: the image block and 0.
// It only says that the document's image is to be shown: the document owns the
// block, and the view reads it from there, never from the message.
class ImageMessageEvent : public QEvent {
public:
    ImageMessageEvent(void* block, intptr_t second)
        : QEvent(static_cast<QEvent::Type>(kImageMessage)), block_(block), second_(second)
    {
    }
    void* Block() const { return block_; }
    intptr_t Second() const { return second_; }

private:
    void* block_;
    intptr_t second_;
};
