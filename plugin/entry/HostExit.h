// SPDX-License-Identifier: MIT
#pragma once

// Many hosts never unload their plug-ins: they return from main or call exit
// with or without a window open. Called on the host's thread with each accepted
// invoke; when that thread is the process's main thread, the plug-in's
// user-interface thread is stopped (UiThread::Stop) as soon as the main thread
// begins to exit, before any exit handler of the process runs: Qt's own
// statics, registered by the user-interface thread after the plug-in's, would
// otherwise be destroyed under a window that is still running. A host that
// exits from another thread still gets the stop from the library's static
// destruction, later in the exit.
void WatchHostExit();
