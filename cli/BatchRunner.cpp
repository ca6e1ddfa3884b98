// SPDX-License-Identifier: MIT
#include "BatchRunner.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

// Draws the progress line from the count done and the seconds since construction. Done redraws it
// in place, and drawn_ records whether a line is on screen, so that Clear and the destructor write
// only when there is one. The clock is steady, so setting the system time cannot distort the rate.
double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ProgressLine::ProgressLine(size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1), start_(Seconds()) {}

ProgressLine::~ProgressLine()
{
    if (drawn_) std::fputc('\n', stderr);
}

void ProgressLine::Clear()
{
    if (!drawn_) return;
    std::fputs("\r\033[K", stderr);
    drawn_ = false;
}

void ProgressLine::Done(size_t count)
{
    if (!shown_) return;
    const double now = Seconds();
    // The first call and the final count pass this limit, so the line ends complete.
    if (count < total_ && lastDraw_ >= 0 && now - lastDraw_ < 0.1) return;  // at most ten redraws a second
    lastDraw_ = now;
    const double elapsed = now - start_;
    const double rate = elapsed > 0 ? static_cast<double>(count) / elapsed : 0;
    // With 50 of 200 done in 10 s, the rate is 5 and 150 / 5 gives 30 s left; the bar gets 30 * 50
    // / 200 = 7 marks.
    const long left = rate > 0 ? static_cast<long>(static_cast<double>(total_ - count) / rate + 0.5) : 0;
    constexpr int kWidth = 30;
    const int filled = total_ ? static_cast<int>(kWidth * count / total_) : kWidth;
    char bar[kWidth + 1];
    for (int i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '.';
    bar[kWidth] = '\0';
    std::fprintf(stderr, "\r\033[K[%s] %zu/%zu images, %.1f images/s, %ld:%02ld left", bar, count, total_, rate,
                 left / 60, left % 60);
    std::fflush(stderr);
    drawn_ = true;
}
