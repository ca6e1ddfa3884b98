// SPDX-License-Identifier: MIT
#pragma once
// A tool mode as an object: what a press over the image does and the cursor it shows. The view
// widget hands each press to the tool of its mode and knows no tool; the feature folders supply
// theirs and the entry registers them beside the commands.
#include <cstdint>

class MeasurementView;

// The cursors a tool may show over the image; the view widget makes them.
enum class ToolCursor { kArrow, kOpenHand, kZoom, kCross };

// A press: where in the window, and the image pixel under it (a point beside the image lies
// outside the image's range).
struct ToolPress {
    int32_t clientX = 0, clientY = 0;
    int32_t imageX = 0, imageY = 0;
};

class ViewTool {
public:
    virtual ~ViewTool() = default;
    // The tool mode it serves (ToolMode).
    virtual int32_t Mode() const = 0;
    virtual ToolCursor Cursor() const = 0;
    // The left button, and the right one, went down over the view with an image shown.
    virtual void Press(MeasurementView& view, const ToolPress& at) = 0;
    virtual void RightPress(MeasurementView& view, const ToolPress& at)
    {
        (void)view;
        (void)at;
    }
    // The mouse moved over the view with an image shown (a button held or not), and the left
    // button came up there: the hooks a tool that drags needs.
    virtual void Move(MeasurementView& view, const ToolPress& at)
    {
        (void)view;
        (void)at;
    }
    virtual void Release(MeasurementView& view, const ToolPress& at)
    {
        (void)view;
        (void)at;
    }
};
