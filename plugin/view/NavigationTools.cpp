// SPDX-License-Identifier: MIT
#include "view/NavigationTools.h"

#include "document/MeasurementView.h"
#include "document/ToolMode.h"

namespace {

// Both tools keep no state of their own: a press is handed on at once to the MeasurementView that
// comes with it, which then does the panning or zooming.
class HandTool : public ViewTool {
public:
    int32_t Mode() const override { return kTrackMode; }
    ToolCursor Cursor() const override { return ToolCursor::kOpenHand; }
    void Press(MeasurementView& view, const ToolPress& at) override { view.BeginPan(at.clientX, at.clientY); }
};

class ZoomTool : public ViewTool {
public:
    int32_t Mode() const override { return kZoomMode; }
    ToolCursor Cursor() const override { return ToolCursor::kZoom; }
    // The press position goes unused because the zoom is about the centre; true zooms in, and
    // false, from the right button, zooms out.
    void Press(MeasurementView& view, const ToolPress&) override { view.ZoomAboutCentre(true); }
    void RightPress(MeasurementView& view, const ToolPress&) override { view.ZoomAboutCentre(false); }
};

}  // namespace

std::shared_ptr<ViewTool> MakeHandTool() { return std::make_shared<HandTool>(); }
std::shared_ptr<ViewTool> MakeZoomTool() { return std::make_shared<ZoomTool>(); }
