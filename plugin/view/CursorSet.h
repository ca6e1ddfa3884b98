// SPDX-License-Identifier: MIT
#pragma once
#include <QtGui/QCursor>

// Resource ids of the view's own cursors, all 32 × 32 monochrome.
enum CursorId : int {
    kGrabCursor = 1036,      // closed hand, hot spot (15, 15)
    kOpenHandCursor = 1038,  // open hand, hot spot (15, 15)
    kZoomBothCursor = 1040,  // magnifier with plus and minus, hot spot (13, 11)
    kZoomInCursor = 1042,    // magnifier with plus, hot spot (13, 11)
    kZoomOutCursor = 1044,   // magnifier with minus, hot spot (13, 11)
};

// The view's cursors, loaded from the plug-in's resources on first use and kept for as long as
// the application object lives; they are never released while it does.
class CursorSet {
public:
    // The cursor of a resource id; the arrow for an id that has none. Needs a QGuiApplication.
    static const QCursor& Cursor(int resourceId);
    // Index 0, 1, 2 of ZoomCursorIndex to the zoom-both, zoom-in and zoom-out cursor.
    static const QCursor& ZoomCursor(int zoomCursorIndex);
};
