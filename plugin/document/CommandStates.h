// SPDX-License-Identifier: MIT
#pragma once
// The user-interface states of the command table, computed from the view and
// its measurement.
#include <functional>

#include "document/CommandRouter.h"
#include "document/MeasurementView.h"

CommandState AlwaysEnabled(const MeasurementView& view);
CommandState NeverEnabled(const MeasurementView& view);
CommandState WhileImageShown(const MeasurementView& view);
// Enabled while the measurements-changed flag is set.
CommandState WhileMeasurementsChanged(const MeasurementView& view);
// The has-dimensions test: an image shown and a dimension list holding something.
CommandState WhileDimensionsShown(const MeasurementView& view);
// An image shown at a zoom other than n : n.
CommandState WhileZoomedAway(const MeasurementView& view);
// Enabled while an image is shown, checked while the tool mode is `mode`.
std::function<CommandState(const MeasurementView&)> CheckedInToolMode(int32_t mode);
