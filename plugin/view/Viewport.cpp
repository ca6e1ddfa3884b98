// SPDX-License-Identifier: MIT
#include "view/Viewport.h"

#include "common/MulDiv.h"
#include "view/ZoomSampling.h"

#include <algorithm>
#include <iterator>

// Relates three grids to each other: image pixels, view coordinates (client point plus scroll
// position) and client points. GetImageRect places the scaled image in view coordinates, and the
// conversions and scroll calculations start from it. Methods that compute a scroll position return
// it without storing it, so the caller must set it before the next query, while the zoom methods
// change the stored ratio themselves. The table has to stay ascending, because ZoomIn and ZoomOut
// take the first match from either end.
const ZoomRatio kZoomTable[kZoomTableSize] = {
    {1, 20}, {1, 8}, {1, 4}, {1, 3}, {1, 2}, {2, 3},  {3, 4},  {4, 5},  {1, 1},  {3, 2},  {2, 1},  {3, 1},
    {4, 1},  {5, 1}, {6, 1}, {7, 1}, {8, 1}, {10, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1},
};

namespace {

// a/b larger than n/d. The products of reachable ratios fit in 32 bits; 64 keeps odd ones defined.
bool EntryAbove(const ZoomRatio& e, int32_t n, int32_t d) { return int64_t{e.den} * n < int64_t{e.num} * d; }

// Cross-multiplied so that no division rounds: 2/3 lies below 70/100 because 3 · 70 = 210 exceeds
// 2 · 100 = 200. This needs positive denominators.
bool EntryBelow(const ZoomRatio& e, int32_t n, int32_t d) { return int64_t{e.den} * n > int64_t{e.num} * d; }

// Left (top) edge of the scaled image: centred when the client area is larger.
int32_t CentredOffset(int32_t client, int32_t scaled) { return client > scaled ? (client - scaled) / 2 : 0; }

}  // namespace

// BestFit reads the bar sizes, and only for bars that are shown; OnChangedRect needs just the
// flags.
void Viewport::SetScrollBars(bool horizontal, int32_t horizontalHeight, bool vertical, int32_t verticalWidth)
{
    hBar_ = horizontal;
    hBarHeight_ = horizontalHeight;
    vBar_ = vertical;
    vBarWidth_ = verticalWidth;
}

bool Viewport::CanZoomIn() const
{
    return std::any_of(std::begin(kZoomTable), std::end(kZoomTable),
                       [&](const ZoomRatio& e) { return EntryAbove(e, num_, den_); });
}

bool Viewport::CanZoomOut() const
{
    return std::any_of(std::begin(kZoomTable), std::end(kZoomTable),
                       [&](const ZoomRatio& e) { return EntryBelow(e, num_, den_); });
}

// Works from ratios between the steps too: from a Best Fit of 70/100 the next entry is 3/4, and
// ZoomOut would go to 2/3.
bool Viewport::ZoomIn()
{
    for (const ZoomRatio& e : kZoomTable) {
        if (EntryAbove(e, num_, den_)) {
            SetZoom(e.num, e.den);
            return true;
        }
    }
    return false;
}

bool Viewport::ZoomOut()
{
    // Searched from the large end, so the first smaller entry is also the nearest.
    for (int i = kZoomTableSize - 1; i >= 0; --i) {
        if (EntryBelow(kZoomTable[i], num_, den_)) {
            SetZoom(kZoomTable[i].num, kZoomTable[i].den);
            return true;
        }
    }
    return false;
}

ViewSize Viewport::ScaledSize(int32_t num, int32_t den) const
{
    return {MulDiv(num, imageW_, den), MulDiv(num, imageH_, den)};
}

bool Viewport::ActualSize()
{
    if (!HasImage()) return false;
    // Taken before the ratio changes. Sizes are compared, not ratios, so going from 100/100 to 1/1
    // reports no change.
    const ViewSize old = ScaledSize(num_, den_);
    SetZoom(1, 1);
    return !(old == ViewSize{imageW_, imageH_});
}

bool Viewport::BestFit()
{
    if (!HasImage()) return false;
    // The area as it would be without scroll bars, in single precision.
    float width = static_cast<float>(clientW_);
    float height = static_cast<float>(clientH_);
    // Adding shown bars back makes the fit independent of whether they happen to be visible now.
    if (hBar_) height += static_cast<float>(hBarHeight_);
    if (vBar_) width += static_cast<float>(vBarWidth_);
    // The tighter direction decides: an area of 800 × 600 for an image of 1600 × 1000 gives
    // min(0.5, 0.6), hence 50/100.
    const float r = std::min(width / static_cast<float>(imageW_), height / static_cast<float>(imageH_));
    // Anything above 1600 % ends at 16/1; the cap only keeps the conversion defined.
    const int32_t p = static_cast<int32_t>(std::min(r * 100.0f, 1.0e6f));

    const ViewSize old = ScaledSize(num_, den_);
    // True for p below 5. It also keeps a zero p, as from an empty client area, out of the
    // numerator, by which ViewToImage divides.
    if (20 * p < 100) SetZoom(1, 20);
    else if (p > 1600) SetZoom(16, 1);
    else SetZoom(p, 100);
    return !(old == ScaledSize(num_, den_));
}

// The full scaled extent, not the largest position; ClampToScrollRange takes the client size off.
ViewSize Viewport::ScrollRange() const
{
    if (!HasImage()) return {0, 0};
    return ScaledSize(num_, den_);
}

ViewRect Viewport::GetImageRect() const
{
    if (!HasImage()) return {};
    const ViewSize s = ScaledSize(num_, den_);
    ViewRect r;
    // A client width of 800 puts an image scaled to 500 at 150 to 650; one scaled to 1000 starts
    // at 0.
    r.left = CentredOffset(clientW_, s.width);
    r.top = CentredOffset(clientH_, s.height);
    r.right = r.left + s.width;
    r.bottom = r.top + s.height;
    return r;
}

bool Viewport::ViewToImage(int32_t& x, int32_t& y) const
{
    if (!HasImage()) return false;
    const ViewRect r = GetImageRect();
    // The inverse ratio leads back to image pixels. At 4/1 an offset of 7 gives 1.75, rounded to
    // 2, where DisplayedPixel answers 1.
    x = MulDiv(den_, x - r.left, num_);
    y = MulDiv(den_, y - r.top, num_);
    return true;
}

bool Viewport::IsOnImage(int32_t clientX, int32_t clientY) const
{
    if (!HasImage()) return false;
    return GetImageRect().Contains(clientX + scroll_.x, clientY + scroll_.y);
}

bool Viewport::GetCentreImagePoint(int32_t& x, int32_t& y) const
{
    if (!HasImage()) return false;
    const int32_t cx = scroll_.x + clientW_ / 2;
    const int32_t cy = scroll_.y + clientH_ / 2;
    const ViewRect r = GetImageRect();
    // Also guards the divisions below, since a rectangle without width or height contains no
    // point.
    if (!r.Contains(cx, cy)) return false;
    // 64-bit products: at 16/1 an image 12000 wide already overflows 32 bits here.
    x = static_cast<int32_t>(int64_t{cx - r.left} * imageW_ / r.Width());
    y = static_cast<int32_t>(int64_t{cy - r.top} * imageH_ / r.Height());
    return true;
}

ViewPoint Viewport::ClampToScrollRange(ViewPoint p) const
{
    const ViewSize range = ScrollRange();
    // The lower bound of 0 keeps std::clamp's limits in order when the client area is larger than
    // the image. A range of 1000 in a client width of 800 allows 0 to 200.
    const int32_t maxX = std::max(0, range.width - clientW_);
    const int32_t maxY = std::max(0, range.height - clientH_);
    return {std::clamp(p.x, 0, maxX), std::clamp(p.y, 0, maxY)};
}

bool Viewport::DisplayedPixel(int32_t clientX, int32_t clientY, int32_t& x, int32_t& y) const
{
    if (!IsOnImage(clientX, clientY)) return false;
    const ViewRect r = GetImageRect();
    // IsOnImage has ruled out a zero width, by which SampleAt divides.
    x = SampleAt(int64_t{clientX} + scroll_.x - r.left, r.Width(), 0, imageW_);
    y = SampleAt(int64_t{clientY} + scroll_.y - r.top, r.Height(), 0, imageH_);
    return true;
}

std::optional<ViewPoint> Viewport::PutPixelAt(int32_t x, int32_t y, int32_t clientX, int32_t clientY) const
{
    if (!HasImage()) return std::nullopt;
    const ViewRect r = GetImageRect();
    const bool scrollsX = clientW_ < r.Width(), scrollsY = clientH_ < r.Height();
    if (!scrollsX && !scrollsY) return std::nullopt;
    // The middle of the pixel's screen pixels, in view coordinates.
    const DestinationSpan sx = DestinationOf(std::clamp(x, 0, imageW_ - 1), imageW_, r.Width());
    const DestinationSpan sy = DestinationOf(std::clamp(y, 0, imageH_ - 1), imageH_, r.Height());
    ViewPoint p;
    // At 4/1, pixel 200 of a 1000 wide image covers 800 to 803, middle 801; under client x 300
    // that asks for position 501. A direction that can't scroll stays at 0.
    if (scrollsX) p.x = static_cast<int32_t>(r.left + (sx.first + sx.end - 1) / 2 - clientX);
    if (scrollsY) p.y = static_cast<int32_t>(r.top + (sy.first + sy.end - 1) / 2 - clientY);
    return ClampToScrollRange(p);
}

std::optional<ViewPoint> Viewport::ScrollToShow(const ViewRect& pixels) const
{
    if (!HasImage() || pixels.IsEmpty()) return std::nullopt;
    const ViewRect r = GetImageRect();
    const int32_t left = r.left + MulDiv(num_, pixels.left, den_);
    const int32_t right = r.left + MulDiv(num_, pixels.right, den_);
    const int32_t top = r.top + MulDiv(num_, pixels.top, den_);
    const int32_t bottom = r.top + MulDiv(num_, pixels.bottom, den_);
    // Pixels that need more room than the client area never pass this test, so they are centred on
    // each call.
    const bool shown =
        left >= scroll_.x && right <= scroll_.x + clientW_ && top >= scroll_.y && bottom <= scroll_.y + clientH_;
    if (shown) return std::nullopt;
    const int64_t cx = (int64_t{pixels.left} + pixels.right) / 2;
    const int64_t cy = (int64_t{pixels.top} + pixels.bottom) / 2;
    const std::optional<ViewPoint> p = CentreOnImagePoint(static_cast<int32_t>(cx), static_cast<int32_t>(cy));
    // Centring returns nothing for the position (0, 0), which may still be a scroll.
    if (!p && !(scroll_ == ViewPoint{})) return ViewPoint{};
    return p;
}

std::optional<ViewPoint> Viewport::CentreOnImagePoint(int32_t x, int32_t y) const
{
    if (!HasImage()) return std::nullopt;
    const ViewRect r = GetImageRect();
    ViewPoint p;
    // No r.left is needed, as it is 0 whenever the image is wider than the client area. A negative
    // result, such as 200 - 400 near the left edge, is clamped to 0 at the end.
    if (clientW_ < r.Width()) p.x = MulDiv(num_, x, den_) - clientW_ / 2;
    if (clientH_ < r.Height()) p.y = MulDiv(num_, y, den_) - clientH_ / 2;
    if (p.x == 0 && p.y == 0) return std::nullopt;
    return ClampToScrollRange(p);
}

std::optional<ViewPoint> Viewport::OnChangedRect(const ViewRect& previous, const ViewRect& current) const
{
    if (!HasImage()) return std::nullopt;
    const int32_t dx = current.Width() - previous.Width();
    const int32_t dy = current.Height() - previous.Height();
    if (dx == 0 && dy == 0) return std::nullopt;
    // Subtracted because the image must follow the mouse: dragging 10 to the right takes the
    // scroll position from 50 to 40.
    ViewPoint p{std::max(0, scroll_.x - dx), std::max(0, scroll_.y - dy)};
    // A direction without a scroll bar is held at 0, whatever the drag did there.
    if (!hBar_) p.x = 0;
    if (!vBar_) p.y = 0;
    return ClampToScrollRange(p);
}

int Viewport::ZoomCursorIndex() const
{
    // Tested first, so 16/1 gives 2, and 1/20 reaches the next line and gives 1.
    if (!CanZoomIn()) return 2;
    return CanZoomOut() ? 0 : 1;
}

int32_t Viewport::ZoomPercent() const
{
    if (den_ == 0) return 0;
    // Widened before multiplying to avoid overflow; 2/3 reads 66.
    return static_cast<int32_t>(int64_t{num_} * 100 / den_);
}
