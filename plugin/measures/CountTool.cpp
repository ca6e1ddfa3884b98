// SPDX-License-Identifier: MIT
#include "measures/CountTool.h"

#include "dimension/Picking.h"
#include "document/MeasurementView.h"
#include "document/ToolMode.h"
#include "shell/ObjectStatus.h"

namespace {

// Answers a press in count mode by looking up the object under the point, then highlighting it and
// showing its details as a status message. It keeps no state of its own: the highlight lives in
// the view.
class CountTool : public ViewTool {
public:
    int32_t Mode() const override { return kCountMode; }
    ToolCursor Cursor() const override { return ToolCursor::kCross; }
    void Press(MeasurementView& view, const ToolPress& at) override
    {
        const MeasurementDocument& document = view.Document();
        const CNum& objects = document.objectSet;
        int32_t number = 0;
        if (!ObjectNumberAtImagePoint(objects, document.ImageHeight(), at.imageX, at.imageY, number)) {
            // A miss also clears the highlight left by an earlier press.
            view.SetHighlightedObject(kNoObject);
            view.TellOfMiss(true);
            return;
        }
        // Numbers count from 1 and the array from 0: object 1 is at index 0.
        const int32_t index = number - 1;
        view.SetHighlightedObject(index);
        view.ShowStatusMessage(ObjectInfoText(objects.objects[static_cast<size_t>(index)], index,
                                              document.ImageHeight(), document.XPelsPerMeter()));
    }
};

}  // namespace

std::shared_ptr<ViewTool> MakeCountTool() { return std::make_shared<CountTool>(); }
