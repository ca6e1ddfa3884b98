// SPDX-License-Identifier: MIT
#include "dimension/DimensionCommands.h"

#include "dimension/DimensionChanges.h"
#include "segmentation/ParameterCommand.h"
#include "document/MeasurementView.h"

namespace {

// Runs the Parameter command first when no segmentation was made; false when still none was.
bool EnsureSegmented(MeasurementView& view)
{
    // The outcome of the command is read from the flag afterwards, because it can end without any
    // objects found.
    if (!(view.ChangeFlags() & kObjectsFound)) OnParameter(view);
    return (view.ChangeFlags() & kObjectsFound) != 0;
}

}  // namespace

void OnCenterDistance(MeasurementView& view)
{
    if (!view.HasImage() || !EnsureSegmented(view)) return;
    DimensionModel& dimensions = view.Document().dimensions;
    // One empty chain is already the result wanted, so repeating the command adds no further undo
    // step.
    const bool alreadyFresh = dimensions.chains.size() == 1 && dimensions.chains.front().empty();
    if (!alreadyFresh) {
        // Read before the move below, which takes the chains out of the document. If there were
        // none, nothing drawn disappears and no repaint is needed.
        const bool hadChains = !dimensions.chains.empty();
        std::vector<Chain> before = std::move(dimensions.chains);
        dimensions.StartChain();
        view.UndoHistory().Push(std::make_unique<DimensionListsChange>(std::move(before), std::nullopt));
        if (hadChains) view.Repaint();
    }
    view.SetToolMode(kCentreDistanceMode);
}

void OnTangentDimension(MeasurementView& view)
{
    if (!view.HasImage() || !EnsureSegmented(view)) return;
    view.SetToolMode(kTangentMode);
}
