// SPDX-License-Identifier: MIT
#include "segmentation/ParameterCommand.h"

#include "segmentation/AutoGrayWindow.h"

#include "segmentation/CParaDlg.h"
#include "segmentation/OutOfMemoryMessage.h"
#include "segmentation/SegmentDocument.h"
#include "segmentation/SegmentationChange.h"
#include "document/MeasurementView.h"
#include "document/UndoStack.h"

#include <QtWidgets/QApplication>

namespace {

// The wait cursor for the life of the segmentation.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void OnParameter(MeasurementView& view)
{
    MeasurementDocument& document = view.Document();
    CNum& set = document.objectSet;
    ViewSettings& settings = view.Settings();

    CParaDlg dialog;
    dialog.SetValues(set.Params());
    dialog.dimensionColour = settings.dimensionColour;
    dialog.numberColour = settings.numberColour;
    dialog.objectColour = settings.objectColour;
    dialog.unitChoice = settings.unitChoice;
    dialog.labelFont = settings.labelFont;
    dialog.labelHalo = settings.labelHalo != 0;
    dialog.placeLabels = settings.placeLabels != 0;
    dialog.pixelsPerInch = view.ScreenDpiY();
    if (const ImageDescriptor* image = document.Descriptor()) {
        const ImageDescriptor descriptor = *image;
        dialog.automaticWindow = [descriptor](bool dark) -> std::optional<std::pair<int32_t, int32_t>> {
            const auto w = ChooseGrayWindow(descriptor, dark ? ObjectBrightness::Dark : ObjectBrightness::Bright);
            if (!w) return std::nullopt;
            return std::make_pair(w->grayMin, w->grayMax);
        };
    }

    if (dialog.DoModal() != CDllDlg::kOK) return;

    const SegmentationParams before = set.Params();
    set.SetParams(dialog.Values());
    settings.dimensionColour = dialog.dimensionColour;
    settings.numberColour = dialog.numberColour;
    settings.objectColour = dialog.objectColour;
    settings.unitChoice = dialog.unitChoice;
    settings.labelFont = dialog.labelFont;
    settings.labelHalo = dialog.labelHalo ? 1 : 0;
    settings.placeLabels = dialog.placeLabels ? 1 : 0;

    // The same image and parameters give the same objects in the same order:
    // the dimensions stay valid, and only their drawing changes.
    if (set.Params() == before && (view.ChangeFlags() & kObjectsFound)) {
        view.Repaint();
        return;
    }

    // The dimensions refer to objects by position: a new object list voids
    // them. The step takes them out of the document and can put them back.
    std::unique_ptr<SegmentationChange> change =
        SegmentationChange::BeforeSegmenting(document, before, (view.ChangeFlags() & kObjectsFound) != 0);
    bool segmented = true;
    {
        WaitCursor wait;
        // Without an image there is nothing to segment; the rest still applies.
        segmented = SegmentDocument(document);
    }
    if (!segmented) {
        // The objects didn't fit: the step puts the parameters and dimensions back;
        // the objects were never replaced.
        UndoTarget target{document, (view.ChangeFlags() & kObjectsFound) != 0};
        change->Undo(target);
        ReportOutOfMemory(view.DialogOwner());
        view.Repaint();
        return;
    }
    view.UndoHistory().Push(std::move(change));
    // Also after a segmentation that inverted limits made a no-op.
    view.SetFlag(kObjectsFound, true);
    view.SetToolMode(kCountMode);
    view.Repaint();
}
