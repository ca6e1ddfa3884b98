// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QPointer>

#include <memory>
#include <string>

#include "image/ImageBlock.h"
#include "files/MeasurementFile.h"
#include "image/ImageOrigin.h"
#include "document/MeasurementDocument.h"
#include "document/UndoStack.h"

class CMainFrame;
class CommandTable;

// One window's run on the user-interface thread: InitInstance builds the
// measurement document over the image and the frame that shows it, the
// thread's event loop serves the window until the frame closes, ExitInstance
// tells the host, and the destructor releases the objects, the dimensions and
// the image.
class CPibThread {
public:
    // The run takes the host's image block over, and what the host said of it.
    explicit CPibThread(UniqueImageBlock&& image, std::unique_ptr<ImageOrigin> origin = nullptr);
    // A run that opens a measurement file read already (`path`), as Open Measurement does.
    CPibThread(std::unique_ptr<MeasurementContent> opened, std::u16string path);
    virtual ~CPibThread();
    CPibThread(const CPibThread&) = delete;
    CPibThread& operator=(const CPibThread&) = delete;

    // False when the frame could not be created.
    virtual bool InitInstance();
    // Calls the host callback with the window-closed code.
    virtual int ExitInstance();

private:
    UniqueImageBlock image_;                      // until InitInstance hands it to the document
    std::unique_ptr<ImageOrigin> origin_;         // likewise
    std::unique_ptr<MeasurementContent> opened_;  // likewise, for a run that opens a file
    std::u16string openedPath_;
    std::unique_ptr<MeasurementDocument> document_;
    std::unique_ptr<UndoStack> undo_;  // the document's changes; goes after the frame
    QPointer<CMainFrame> frame_;
};

// Makes the frame of a window over its document and the plug-in's commands;
// tests replace it to make creation fail.
using FrameFactory = CMainFrame* (*)(MeasurementDocument& document, UndoStack& undo, const CommandTable& commands);
void SetFrameFactory(FrameFactory factory);
