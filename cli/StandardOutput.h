// SPDX-License-Identifier: MIT
#pragma once
// Everything dimen-cli prints as its result goes to standard output through these, and
// every write is checked: output lost on a full disk, a file-size limit or a closed
// pipe (with SIGPIPE ignored, as job runners do) ends the run at once with exit code 1
// and "write error: REASON" on standard error, so that a cut table is never taken for
// a whole one.
#include <cstddef>
#include <string>

void WriteOut(const char* data, size_t size);
void WriteOut(const std::string& text);
void PrintOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Hands what waits in the buffer to the system, so that it is checked now.
void FlushOut();
// The last flush and the close of standard output, checked: `code`, or 1 after a
// write error (reported).
int FinishOut(int code);
