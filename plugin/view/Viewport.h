// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <optional>

// A rectangle in whole pixels, right and bottom edges outside.
struct ViewRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const ViewRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct ViewPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ViewPoint& o) const { return x == o.x && y == o.y; }
};

struct ViewSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const ViewSize& o) const { return width == o.width && height == o.height; }
};

struct ZoomRatio {
    int32_t num;
    int32_t den;
};

// The zoom steps, ascending; there is no 9/1 and no 11/1.
inline constexpr int kZoomTableSize = 23;
extern const ZoomRatio kZoomTable[kZoomTableSize];

// The view's zoom and scroll arithmetic, kept apart from the widget. The view
// mirrors its state (image size, client size, scroll position, scroll bars)
// into it before a call and applies what the call returns. Every n × v / d and
// d × v / n goes through MulDiv; halving a window dimension truncates.
class Viewport {
public:
    // Zoom ratio n / d, not kept reduced (Best Fit sets p / 100).
    void SetZoom(int32_t num, int32_t den)
    {
        num_ = num;
        den_ = den;
    }
    int32_t ZoomNum() const { return num_; }
    int32_t ZoomDen() const { return den_; }

    // 0 × 0 means no image.
    void SetImageSize(int32_t width, int32_t height)
    {
        imageW_ = width;
        imageH_ = height;
    }
    int32_t ImageWidth() const { return imageW_; }
    int32_t ImageHeight() const { return imageH_; }
    bool HasImage() const { return imageW_ > 0 && imageH_ > 0; }

    // The client area without the scroll bars that are shown.
    void SetClientSize(int32_t width, int32_t height)
    {
        clientW_ = width;
        clientH_ = height;
    }
    int32_t ClientWidth() const { return clientW_; }
    int32_t ClientHeight() const { return clientH_; }

    void SetScrollPosition(int32_t x, int32_t y) { scroll_ = {x, y}; }
    ViewPoint ScrollPosition() const { return scroll_; }

    // Which scroll bars are shown, with the horizontal bar's height and the vertical bar's width.
    void SetScrollBars(bool horizontal, int32_t horizontalHeight, bool vertical, int32_t verticalWidth);
    bool HasHorizontalBar() const { return hBar_; }
    bool HasVerticalBar() const { return vBar_; }

    // The next larger / smaller table entry; false (ratio kept) when there is none.
    // They step the ratio also without an image.
    bool ZoomIn();
    bool ZoomOut();
    // 1 : 1 and Best Fit; true when the scroll range must be set again and the view repainted.
    bool ActualSize();
    bool BestFit();

    // (n × W / d, n × H / d), or 0 × 0 without an image.
    ViewSize ScrollRange() const;
    // Where the scaled image lies in view coordinates (client point + scroll position):
    // centred in each direction in which it is smaller than the client area. Empty without an image.
    ViewRect GetImageRect() const;
    // A view point to an image pixel, in place. Not clamped to the image: the caller checks.
    bool ViewToImage(int32_t& x, int32_t& y) const;
    // Whether a client point lies on the image rectangle.
    bool IsOnImage(int32_t clientX, int32_t clientY) const;
    // The image pixel under the middle of the client area; false when the middle is beside the image.
    bool GetCentreImagePoint(int32_t& x, int32_t& y) const;
    // The scroll position that puts an image pixel in the middle of the client area, kept in the
    // scroll range; none when there is nothing to scroll.
    std::optional<ViewPoint> CentreOnImagePoint(int32_t x, int32_t y) const;
    // The image pixel that the drawing shows at a client point (the one it samples there, as
    // PaintDib does); false beside the image. It may differ by one from ViewToImage's, which
    // rounds to the nearest pixel corner.
    bool DisplayedPixel(int32_t clientX, int32_t clientY, int32_t& x, int32_t& y) const;
    // The scroll position that puts the screen pixels showing image pixel (x, y) under a client
    // point, kept in the scroll range; none when the image can't scroll.
    std::optional<ViewPoint> PutPixelAt(int32_t x, int32_t y, int32_t clientX, int32_t clientY) const;
    // The scroll position that brings the image pixels [left, right) × [top, bottom) into the
    // client area, centred there; none when they are all in it already or nothing can scroll.
    std::optional<ViewPoint> ScrollToShow(const ViewRect& pixels) const;
    // The hand drag: the tracked rectangle changed from `previous` to `current` (first corner at
    // the press point); returns the scroll position that makes the image follow the mouse.
    std::optional<ViewPoint> OnChangedRect(const ViewRect& previous, const ViewRect& current) const;

    // 0 both ways possible, 1 only zooming in, 2 no zooming in.
    int ZoomCursorIndex() const;
    // n × 100 / d, truncated.
    int32_t ZoomPercent() const;

private:
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    ViewSize ScaledSize(int32_t num, int32_t den) const;
    ViewPoint ClampToScrollRange(ViewPoint p) const;

    int32_t num_ = 1;
    int32_t den_ = 1;
    int32_t imageW_ = 0;
    int32_t imageH_ = 0;
    int32_t clientW_ = 0;
    int32_t clientH_ = 0;
    ViewPoint scroll_;
    bool hBar_ = false;
    bool vBar_ = false;
    int32_t hBarHeight_ = 0;
    int32_t vBarWidth_ = 0;
};
