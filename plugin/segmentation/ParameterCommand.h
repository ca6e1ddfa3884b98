// SPDX-License-Identifier: MIT
#pragma once

class MeasurementView;

// "&Parameter...": edits the segmentation limits and the label settings and,
// on OK, empties the dimensions, segments the image anew and returns to the
// count mode. Cancel changes nothing.
void OnParameter(MeasurementView& view);
