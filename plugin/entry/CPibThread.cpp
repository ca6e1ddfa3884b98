// SPDX-License-Identifier: MIT
#include "entry/CPibThread.h"

#include "entry/ModuleState.h"
#include "entry/PluginEntry.h"
#include "resources/Resources.h"
#include "ui/CMainFrame.h"
#include "ui/ImageMessage.h"

#include <QtCore/QCoreApplication>

namespace {
CMainFrame* MakeFrame() { return new CMainFrame; }
FrameFactory g_frameFactory = &MakeFrame;
}  // namespace

void SetFrameFactory(FrameFactory factory) { g_frameFactory = factory ? factory : &MakeFrame; }

bool CPibThread::InitInstance()
{
    ModuleState& m = Module();
    m.BuildImage();
    InitDimenResources();

    CMainFrame* frame = g_frameFactory();
    if (frame && !frame->Create()) {
        delete frame;
        frame = nullptr;
    }
    if (!frame) {
        // The view never received the block, so nobody else would release it.
        ReleaseImageBlock(m.currentBlock);
        return false;
    }
    QObject::connect(frame, &QObject::destroyed, qApp, &QCoreApplication::quit);
    QCoreApplication::postEvent(frame, new ImageMessageEvent(m.currentBlock.data, 0));
    frame->showMaximized();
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
    ModuleState& m = Module();
    m.objectSet.ClearObjects();
    m.dimensions.Clear();
    m.ReleaseImage();
    ClearUiThreadPointer(this);
}
