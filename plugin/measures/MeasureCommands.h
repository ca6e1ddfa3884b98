// SPDX-License-Identifier: MIT
#pragma once
// The window's commands of the measures: View → Results and View → Size Distribution.
#include "document/CommandRouter.h"

class MeasurementView;

// Shows or hides the Results dock.
void OnResults(MeasurementView& view);
// Enabled with a window, checked while the dock shows.
CommandState ResultsState(const MeasurementView& view);

// Opens the histogram of the objects' equivalent diameters.
void OnSizeDistribution(MeasurementView& view);
