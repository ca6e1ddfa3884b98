// SPDX-License-Identifier: MIT
#pragma once

class MeasurementView;

// "&Parameter...": edits the segmentation limits and the label settings and,
// on OK, empties the dimensions, segments the image anew and returns to the
// count mode. An OK that leaves the six limits as they were, once objects have
// been found, applies only the label settings: objects, dimensions and tool
// mode stay. Cancel changes nothing.
void OnParameter(MeasurementView& view);
