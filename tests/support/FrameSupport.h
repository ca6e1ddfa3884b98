// SPDX-License-Identifier: MIT
#pragma once
// Main frames and views as the window's run makes them, over a document of the test's own.
#include <QtCore/QCoreApplication>

#include "entry/PluginCommands.h"
#include "image/ImageBlock.h"
#include "shell/CMainFrame.h"
#include "shell/ImageMessage.h"
#include "document/MeasurementDocument.h"

// Makes `block` the document's image and delivers the image message to the
// frame, which posts it on to the view.
inline void ShowInFrame(CMainFrame& frame, ImageBlock block)
{
    MeasurementDocument& document = frame.View().Document();
    document.ReplaceImage(UniqueImageBlock(block));
    QCoreApplication::postEvent(&frame, new ImageMessageEvent(document.Block().data, 0));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
