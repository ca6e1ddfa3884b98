// SPDX-License-Identifier: MIT
#include "dimension/DimensionTools.h"

#include "dimension/DimensionChanges.h"
#include "dimension/DrawDimensions.h"
#include "dimension/Picking.h"
#include "document/MeasurementView.h"
#include "document/ToolMode.h"
#include "view/ViewStyle.h"

// Qt
#include <QtCore/QRect>

namespace {

// Turns presses on the image into entries of the dimension lists and draws those lists over it.
// Press is the frame both tools share: it reports whether an object was hit, notes the list sizes,
// lets Pick change the model, then records the undo step and repaints as Pick asks. The tools keep
// no state of their own; a held first tangent pick lives in the document's pendingFirst.
class PickingTool : public ViewTool {
public:
    ToolCursor Cursor() const override { return ToolCursor::kCross; }
    void Press(MeasurementView& view, const ToolPress& at) override
    {
        MeasurementDocument& doc = view.Document();
        int32_t number = 0;
        // Called on a hit as well, with false. The number found is not used here, and Pick still
        // runs after a miss.
        view.TellOfMiss(!ObjectNumberAtImagePoint(doc.objectSet, doc.ImageHeight(), at.imageX, at.imageY, number));
        // Must come before Pick, since AppendedSince finds the new entries by comparing with these
        // sizes.
        const DimensionSizes sizesBefore = SizesOf(doc.dimensions);
        bool repaint = false, appended = false;
        Pick(view, at, repaint, appended);
        if (appended) {
            // Pick may set appended only when a list really grew; otherwise AppendedSince returns
            // null and that would be pushed.
            view.UndoHistory().Push(AppendedSince(doc.dimensions, sizesBefore));
            view.SetFlag(kMeasurementsChanged, true);
        }
        if (repaint) view.Repaint();
    }

protected:
    virtual void Pick(MeasurementView& view, const ToolPress& at, bool& repaint, bool& appended) = 0;
};

class CentreDistanceTool : public PickingTool {
public:
    int32_t Mode() const override { return kCentreDistanceMode; }

protected:
    void Pick(MeasurementView& view, const ToolPress& at, bool& repaint, bool& appended) override
    {
        MeasurementDocument& doc = view.Document();
        // One result sets both flags: a press that adds no element needs neither an undo step nor
        // a repaint.
        repaint = appended = PickCentreDistance(doc.objectSet, doc.dimensions, doc.ImageHeight(), at.imageX, at.imageY);
        view.SetHighlightedObject(kNoObject);  // a count-mode highlight lasts until the next pick
    }
};

class TangentTool : public PickingTool {
public:
    int32_t Mode() const override { return kTangentMode; }

protected:
    void Pick(MeasurementView& view, const ToolPress& at, bool& repaint, bool& appended) override
    {
        MeasurementDocument& doc = view.Document();
        const TangentPickOutcome outcome =
            PickTangent(doc.objectSet, doc.dimensions, doc.ImageHeight(), at.imageX, at.imageY);
        // The two flags stay apart here, so a press can ask for a repaint without recording an
        // undo step.
        repaint = outcome.repaint;
        appended = outcome.appended;
        // A held first pick shows until the pair is complete.
        view.SetHighlightedObject(doc.dimensions.pendingFirst > 0 ? doc.dimensions.pendingFirst - 1 : kNoObject);
    }
};

}  // namespace

std::shared_ptr<ViewTool> MakeCentreDistanceTool() { return std::make_shared<CentreDistanceTool>(); }
std::shared_ptr<ViewTool> MakeTangentTool() { return std::make_shared<TangentTool>(); }

void PaintDimensionOverlay(QPainter& painter, MeasurementView& view, const OverlayArea& area)
{
    const MeasurementDocument& doc = view.Document();
    const int dpi = view.ScreenDpiY();
    // Labels are placed among all those the window shows, whatever part of it is repainted,
    // so a part exposed alone matches what lies around it.
    LabelRoom room;
    room.imageWidth = area.imageWidth;
    room.layoutArea = QRect(area.shownX, area.shownY, area.shownWidth, area.shownHeight);
    // The false turns font scaling off: lines stay one unit wide and the two dpi values do not
    // affect the drawing.
    DrawDimensions(painter, doc.dimensions, StyleOfSettings(view.Settings()), doc.ImageHeight(), doc.XPelsPerMeter(),
                   area.numerator, area.denominator, false, dpi, dpi, &room);
}
