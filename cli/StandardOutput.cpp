// SPDX-License-Identifier: MIT
#include "StandardOutput.h"

#include "Commands.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Ends the run: the rest of the output has nowhere to go. The other threads (images
// still being measured) end with the process; nothing they hold needs saving.
[[noreturn]] void OutputFailed(int error)
{
    if (isatty(STDERR_FILENO) == 1) std::fputs("\r\033[K", stderr);  // the progress line, if drawn, goes
    std::fprintf(stderr, "dimen-cli: write error: %s\n", std::strerror(error ? error : EIO));
    std::fflush(stderr);
    std::_Exit(kExitUnreadable);
}

}  // namespace

void WriteOut(const char* data, size_t size)
{
    if (size == 0) return;
    errno = 0;
    if (std::fwrite(data, 1, size, stdout) != size) OutputFailed(errno);
}

void WriteOut(const std::string& text) { WriteOut(text.data(), text.size()); }

void PrintOut(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    errno = 0;
    const int n = std::vprintf(format, args);
    va_end(args);
    if (n < 0) OutputFailed(errno);
}

void FlushOut()
{
    errno = 0;
    if (std::fflush(stdout) != 0) OutputFailed(errno);
}

int FinishOut(int code)
{
    FlushOut();
    // A write error that an earlier call let pass (none should) still counts.
    if (std::ferror(stdout)) OutputFailed(EIO);
    errno = 0;
    if (std::fclose(stdout) != 0) OutputFailed(errno);
    return code;
}
