// SPDX-License-Identifier: MIT
#include "entry/CPibThread.h"

#include "measures/ResultsDock.h"

#include "common/QtConvert.h"
#include "files/MeasurementApply.h"
#include "segmentation/OutOfMemoryMessage.h"

#include "entry/ModuleState.h"
#include "entry/PluginCommands.h"
#include "entry/PluginEntry.h"
#include "resources/Resources.h"
#include "shell/CMainFrame.h"
#include "shell/ImageMessage.h"
#include "shell/OpenMaximized.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <malloc.h>

namespace {
CMainFrame* MakeFrame(MeasurementDocument& document, UndoStack& undo, const CommandTable& commands)
{
    return new CMainFrame(document, commands, &undo);
}
FrameFactory g_frameFactory = &MakeFrame;
}  // namespace

void SetFrameFactory(FrameFactory factory) { g_frameFactory = factory ? factory : &MakeFrame; }

CPibThread::CPibThread(UniqueImageBlock&& image, std::unique_ptr<ImageOrigin> origin)
    : image_(std::move(image)), origin_(std::move(origin))
{
}

CPibThread::CPibThread(std::unique_ptr<MeasurementContent> opened, std::u16string path)
    : opened_(std::move(opened)), openedPath_(std::move(path))
{
}

bool CPibThread::InitInstance()
{
    document_ = std::make_unique<MeasurementDocument>(std::move(image_));
    document_->SetOrigin(std::move(origin_));
    document_->objectSet.SetParams(Module().segmentation);
    // The file's image, parameters, objects and dimensions, as Open Measurement brings them.
    const bool fitted = !opened_ || ApplyMeasurement(*document_, std::move(*opened_));
    undo_ = std::make_unique<UndoStack>();
    InitDimenResources();

    CMainFrame* frame = g_frameFactory(*document_, *undo_, PluginCommands());
    if (frame && !frame->Create()) {
        delete frame;
        frame = nullptr;
    }
    if (!frame) return false;
    frame_ = frame;
    if (opened_) {
        opened_.reset();
        frame->View().SetMeasurementPath(ToQString(openedPath_));
        frame->View().SetFlag(kObjectsFound, true);
        if (!fitted) QTimer::singleShot(0, frame, [frame] { ReportOutOfMemory(frame); });
    }
    AttachResultsDock(frame->View());
    QObject::connect(frame, &QObject::destroyed, qApp, &QCoreApplication::quit);
    QCoreApplication::postEvent(frame, new ImageMessageEvent(document_->Block().data, 0));
    OpenMaximized(*frame);
    return true;
}

int CPibThread::ExitInstance()
{
    const ModuleState& m = Module();
    if (m.hostCallback) m.hostCallback(m.hostContext, kHostWindowClosed, nullptr, 0);
    return 0;
}

CPibThread::~CPibThread()
{
    // A frame still open (its loop was ended from outside) must not outlive the document it shows.
    if (frame_) {
        QObject::disconnect(frame_, &QObject::destroyed, qApp, nullptr);  // no quit for the next window's loop
        delete frame_.data();
    }
    if (document_) {
        Module().segmentation = document_->objectSet.Params();  // for the next window and the unload
        document_->Close();
    }
    undo_.reset();  // with the image blocks it kept
    document_.reset();
#ifdef __GLIBC__
    // The window's image copies, masks and bitmaps were freed into the allocator,
    // which keeps such blocks for reuse: give their pages back while the plug-in
    // waits for the next window, or a long session's memory would drift upwards.
    malloc_trim(0);
#endif
    ClearUiThreadPointer(this);
}
