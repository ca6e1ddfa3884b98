// SPDX-License-Identifier: MIT
#pragma once
// One QApplication for the whole test program, on the offscreen platform, with
// the plug-in's resources (dialog templates, pictures, cursors) registered:
// made before the first test, destroyed after the last. Every test file that
// needs it calls UseQtApplication() once at namespace scope:
//     const bool g_qt = UseQtApplication();
bool UseQtApplication();
