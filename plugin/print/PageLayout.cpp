// SPDX-License-Identifier: MIT
#include "print/PageLayout.h"

#include "common/LogFontW.h"
#include "common/MulDiv.h"

#include <algorithm>
#include <limits>

namespace {

// Places the title, image, body, footer and time line on a page, and finds the image percentage at
// which they fit. LayOutPage works from top to bottom with a running `y`, each part starting below
// the one before. PageFits checks the edges of such a layout, and FitToPagePercent repeats that
// check in a binary search. Positions are computed in 64 bits and pinned to the 32-bit range when
// stored, so extreme input cannot wrap round to the opposite side.
constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

int32_t Saturated(int64_t v) { return static_cast<int32_t>(std::clamp(v, kMin32, kMax32)); }

PageRect Rect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return PageRect{Saturated(left), Saturated(top), Saturated(right), Saturated(bottom)};
}

// Lines end at CR, LF or CR LF; each takes one and a half line heights. Stops
// at the bottom, after the text's last line, or at a break that ends the text.
int64_t LayOutLines(const std::u16string& text, int64_t lineHeight, int64_t left, int64_t right, int64_t bottom,
                    int64_t y, std::vector<PageLine>& lines)
{
    size_t pos = 0;
    while (pos < text.size()) {
        // Without a further break the search gives npos, which the minimum turns into the end of
        // the text.
        const size_t end = std::min(text.find_first_of(u"\r\n", pos), text.size());
        lines.push_back(PageLine{text.substr(pos, end - pos), Rect(left, y, right, y + lineHeight)});
        // A line height of 20 moves `y` by 30, also after the last line, so the returned position
        // includes that gap.
        y += lineHeight + lineHeight / 2;
        // Checked after the line is added: a line that starts above the bottom is kept even if it
        // reaches past it.
        if (y >= bottom || end == text.size()) break;
        pos = end + 1;
        if (text[end] == u'\r' && pos < text.size() && text[pos] == u'\n') ++pos;
    }
    return y;
}

}  // namespace

// Computes a × b / c rounded to nearest, halves away from zero, and pinned to the 32-bit range; a
// zero divisor gives -1. The 128-bit product cannot overflow.
int32_t MulDivSaturated(int32_t a, int64_t b, int64_t c)
{
    if (c == 0) return -1;
    const __int128 product = static_cast<__int128>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const unsigned __int128 num = product < 0 ? -static_cast<unsigned __int128>(product) : product;
    const unsigned __int128 den = c < 0 ? -static_cast<unsigned __int128>(c) : static_cast<unsigned __int128>(c);
    // Works on magnitudes, with the sign put back afterwards: 7 / 2 becomes (7 + 1) / 2 = 4, and
    // -7 / 2 becomes -4.
    const unsigned __int128 q = (num + den / 2) / den;
    if (negative)
        return q >= static_cast<unsigned __int128>(-kMin32) ? static_cast<int32_t>(kMin32)
                                                            : static_cast<int32_t>(-static_cast<int64_t>(q));
    return q >= static_cast<unsigned __int128>(kMax32) ? static_cast<int32_t>(kMax32) : static_cast<int32_t>(q);
}

int32_t PrintedImageSize(int32_t size, int32_t percent, int32_t printerDpi, int32_t screenDpi)
{
    // All factors go into one division, so rounding happens once: 1000 pixels at 50 percent, from
    // 96 to 600 dpi, give 1000 × 30000 / 9600 = 3125.
    return MulDivSaturated(size, int64_t(percent) * printerDpi, int64_t(screenDpi) * 100);
}

int32_t ScaledFontHeight(int32_t height, int32_t py, int32_t sy) { return MulDiv(ClampedFontHeight(height), py, sy); }

PageLayout LayOutPage(const PageInput& in)
{
    PageLayout out;
    // The same in.py is taken off at the left, right and top; the bottom is the page's own edge.
    const int64_t left = int64_t(in.page.left) + in.py;
    const int64_t right = int64_t(in.page.right) - in.py;
    const int64_t top = int64_t(in.page.top) + in.py;
    const int64_t bottom = in.page.bottom;
    const int64_t lt = in.lt, lb = in.lb, lf = in.lf;

    out.titleText = in.header;
    out.title = Rect(left, top, right, top + lt);
    int64_t y = top + 2 * lt;

    const int32_t pw = PrintedImageSize(in.imageWidth, in.percent, in.px, in.sx);
    const int32_t ph = PrintedImageSize(in.imageHeight, in.percent, in.py, in.sy);
    // Centres the image: with left 600, right 4400 and a width of 1000, x is 600 + 2800 / 2 =
    // 2000. An image wider than the room gets past the sides, which PageFits refuses.
    const int64_t x = left + (right - pw - left) / 2;
    out.imageX = Saturated(x);
    out.imageY = Saturated(y);
    out.imageWidth = pw;
    out.imageHeight = ph;
    y += ph + 2 * lt;

    // A part that would start at or below the bottom is left out, and its lines stay empty.
    if (y < bottom) y = LayOutLines(in.body, lb, left, right, bottom, y, out.bodyLines);
    y += lt;
    if (y < bottom) {
        y = LayOutLines(in.footer, lf, left, right, bottom, y, out.footerLines);
        y += lf;
        if (y < bottom && in.hasTimeText) out.timeLine = Rect(left, y, right, y + lf);
    }
    return out;
}

bool PageFits(const PageInput& in)
{
    // Laid out on a page without end, every line is there to be checked.
    PageInput endless = in;
    endless.page.bottom = std::numeric_limits<int32_t>::max();
    const PageLayout layout = LayOutPage(endless);
    const int64_t left = int64_t(in.page.left) + in.py;
    const int64_t right = int64_t(in.page.right) - in.py;
    const int64_t bottom = in.page.bottom;
    const auto above = [bottom](const PageRect& r) { return r.bottom <= bottom; };
    if (!above(layout.title)) return false;
    // Only the image is checked sideways, since the text rectangles span exactly left to right.
    if (layout.imageX < left || int64_t{layout.imageX} + layout.imageWidth > right ||
        int64_t{layout.imageY} + layout.imageHeight > bottom)
        return false;
    for (const std::vector<PageLine>* lines : {&layout.bodyLines, &layout.footerLines})
        for (const PageLine& line : *lines)
            if (!above(line.rect)) return false;
    return !layout.timeLine || above(*layout.timeLine);
}

int32_t FitToPagePercent(const PageInput& in)
{
    // A larger percentage only pushes everything further out: search the last one that fits.
    PageInput trial = in;
    // `high` is known not to fit once the first test fails, while `low` is a percentage that
    // fitted or the untested 1. The loop ends with the two adjacent, so 1 is also the answer when
    // no tried percentage fits.
    int32_t low = 1, high = kMaxFitPercent;
    trial.percent = high;
    if (PageFits(trial)) return high;
    while (high - low > 1) {
        trial.percent = low + (high - low) / 2;
        if (PageFits(trial)) low = trial.percent;
        else high = trial.percent;
    }
    return low;
}
