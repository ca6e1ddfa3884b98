// SPDX-License-Identifier: MIT
#pragma once
// What the drawing of the measurements takes from the view's settings; the
// screen, the export and the printed page all draw with it.
#include "view/LabelText.h"
#include "document/ViewSettings.h"

inline DimensionStyle StyleOfSettings(const ViewSettings& settings)
{
    DimensionStyle style;
    style.dimensionColour = settings.dimensionColour;
    style.numberColour = settings.numberColour;
    style.labelFont = settings.labelFont;
    style.unitChoice = settings.unitChoice;
    style.tangentDisplay = settings.tangentDisplay;
    style.labelHalo = settings.labelHalo != 0;
    style.placeLabels = settings.placeLabels != 0;
    return style;
}
