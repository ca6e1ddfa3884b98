// SPDX-License-Identifier: MIT
#include "common/ThreadsSetting.h"

#include "common/WorkerPool.h"
#include "plugin_settings.h"

// Reads the thread count from the settings, caps it and hands it to the worker pool.
void ApplyThreadsSetting()
{
    uint32_t threads = 0;
    if (!plugin_getregdword(u"Dimension", u"threads", &threads, 0)) threads = 0;
    WorkerPool::Instance().SetThreads(threads < kMaxWorkerThreads ? threads : kMaxWorkerThreads);
}
