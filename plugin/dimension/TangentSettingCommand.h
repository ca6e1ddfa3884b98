// SPDX-License-Identifier: MIT
#pragma once

class MeasurementView;

// "&Tangent Setting...": chooses which common tangents are drawn; OK stores
// the choice in the view and repaints it, Cancel changes nothing.
void OnTangentSetting(MeasurementView& view);
