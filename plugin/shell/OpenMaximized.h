// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Shows a main window maximised, as an ordinary window that the window manager
// places. The state is asked for before the window maps. Until the window has
// first shown covering its screen's free area, it keeps asking: again for the
// state when the window manager maps it otherwise (one still starting under
// load adopts it as it finds it), and for the free area as its geometry when
// the state holds but nothing sized it (no window manager at all). After that
// the window is the user's: a later un-maximise stays.
void OpenMaximized(QWidget& window);
