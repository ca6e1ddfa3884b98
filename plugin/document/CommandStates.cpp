// SPDX-License-Identifier: MIT
#include "document/CommandStates.h"

namespace {
// Derives command states from the view afresh at each call, keeping nothing in between.
// CheckedInToolMode returns a callable with the same signature as the plain functions.
CommandState Enabled(bool on)
{
    CommandState state;
    state.enabled = on;
    return state;
}
}  // namespace

CommandState AlwaysEnabled(const MeasurementView&) { return Enabled(true); }
CommandState NeverEnabled(const MeasurementView&) { return Enabled(false); }
CommandState WhileImageShown(const MeasurementView& view) { return Enabled(view.HasImage()); }

CommandState WhileMeasurementsChanged(const MeasurementView& view)
{
    return Enabled((view.ChangeFlags() & kMeasurementsChanged) != 0);
}

CommandState WhileDimensionsShown(const MeasurementView& view)
{
    return Enabled(view.Document().dimensions.HasDimensions(view.HasImage()));
}

CommandState WhileZoomedAway(const MeasurementView& view)
{
    // The ratio's two terms are compared directly, so 2:2 counts as actual size just as 1:1 does.
    return Enabled(view.HasImage() && view.ZoomNumerator() != view.ZoomDenominator());
}

std::function<CommandState(const MeasurementView&)> CheckedInToolMode(int32_t mode)
{
    // `mode` is captured by value, so the callable stays valid after this function returns.
    return [mode](const MeasurementView& view) {
        CommandState state = Enabled(view.HasImage());
        state.checked = view.ToolMode() == mode;
        return state;
    };
}
