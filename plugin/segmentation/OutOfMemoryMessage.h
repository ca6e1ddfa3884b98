// SPDX-License-Identifier: MIT
#pragma once
class QWidget;

// Tells the user that the objects of the image don't fit in memory
// ("ids_dimen_outofmemory", error icon); the caller has kept what was shown.
void ReportOutOfMemory(QWidget* owner);
