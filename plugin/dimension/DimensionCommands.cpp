// SPDX-License-Identifier: MIT
#include "dimension/DimensionCommands.h"

#include "segmentation/ParameterCommand.h"
#include "ui/MeasurementView.h"

namespace {

// Runs the Parameter command first when no segmentation was made; false when still none was.
bool EnsureSegmented(MeasurementView& view)
{
    if (!(view.ChangeFlags() & kObjectsFound)) OnParameter(view);
    return (view.ChangeFlags() & kObjectsFound) != 0;
}

}  // namespace

void OnCenterDistance(MeasurementView& view)
{
    if (!view.HasImage() || !EnsureSegmented(view)) return;
    DimensionModel& dimensions = view.Document().dimensions;
    if (!dimensions.chains.empty()) {
        dimensions.chains.clear();
        view.Repaint();
    }
    dimensions.chains.emplace_back();
    view.SetToolMode(kCentreDistanceMode);
}

void OnTangentDimension(MeasurementView& view)
{
    if (!view.HasImage() || !EnsureSegmented(view)) return;
    view.SetToolMode(kTangentMode);
}
