// SPDX-License-Identifier: MIT
#pragma once

class CMainFrame;

// One window's run on the user-interface thread: InitInstance builds the image
// and the frame, the thread's event loop serves the window until the frame
// closes, ExitInstance tells the host, and the destructor releases the
// objects, the dimensions and the image.
class CPibThread {
public:
    CPibThread() = default;
    virtual ~CPibThread();
    CPibThread(const CPibThread&) = delete;
    CPibThread& operator=(const CPibThread&) = delete;

    // False when the frame could not be created; the block is then released.
    virtual bool InitInstance();
    // Calls the host callback with the window-closed code.
    virtual int ExitInstance();
};

// Makes the frame of a window; tests replace it to make creation fail.
using FrameFactory = CMainFrame* (*)();
void SetFrameFactory(FrameFactory factory);
