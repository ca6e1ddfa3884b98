// SPDX-License-Identifier: MIT
#pragma once

class MeasurementView;

// "&Center Distance Dimension..." (32786): while an image is shown, and after
// the Parameter command when no segmentation was made yet, the centre-distance
// list gets one empty chain (replacing what it held) and the tool mode becomes
// the centre-distance mode.
void OnCenterDistance(MeasurementView& view);
// "&Tangent Dimension..." (32787): as above, without touching the lists; the
// tool mode becomes the tangent mode.
void OnTangentDimension(MeasurementView& view);
