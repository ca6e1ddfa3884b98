// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QSize>
#include <QtGui/QIcon>

#include <initializer_list>
#include <utility>

// The icon of the plug-in's pictures `files` (resource paths with their sizes),
// made once for the application: every window shows the same QIcon, so the
// pixmaps Qt caches for an icon (QPixmapCache, keyed by the icon) are made once
// too, not once per window, which a long session would pile up. The icons go
// with the application.
const QIcon& ResourceIcon(std::initializer_list<std::pair<QString, QSize>> files);
