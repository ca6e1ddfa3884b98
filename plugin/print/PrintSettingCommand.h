// SPDX-License-Identifier: MIT
#pragma once

class MeasurementView;

// Command 32802: the Print Setting dialog on copies of the view's three page
// texts and fonts; on OK they replace the view's. Neither repaints nor stores.
void OnPrintSetting(MeasurementView& view);
