// SPDX-License-Identifier: MIT
#include "measures/MeasureCommands.h"

#include "measures/ResultsDock.h"
#include "measures/SizeDistribution.h"
#include "document/MeasurementView.h"

// Toggles the Results dock, reports its command's state, and runs the size distribution dialog
// modally.
void OnResults(MeasurementView& view)
{
    ResultsDock* dock = EnsureResultsDock(view);
    if (!dock) return;
    dock->setVisible(dock->isHidden());
    // Runs after the toggle, so isHidden tells the new state: a dock just hidden isn't refreshed.
    if (!dock->isHidden()) dock->Refresh();
}

CommandState ResultsState(const MeasurementView& view)
{
    CommandState state;
    state.enabled = view.Frame() != nullptr;
    state.checked = view.Settings().resultsDock != 0;
    return state;
}

void OnSizeDistribution(MeasurementView& view)
{
    SizeDistributionDialog dialog(view, view.DialogOwner());
    dialog.resize(720, 480);
    dialog.exec();
}
