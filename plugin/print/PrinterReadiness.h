// SPDX-License-Identifier: MIT
#pragma once

class QPrinter;

// Whether painting on a printer can begin without starting a job: false for no
// printer or one that Qt can't open. Qt's PDF output always qualifies.
bool CanPaintOn(const QPrinter* printer);
