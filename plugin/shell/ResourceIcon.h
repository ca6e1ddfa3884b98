// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <functional>
#include <initializer_list>
#include <utility>

// Icons made once for the application. Qt caches the pixmaps it draws of an
// icon (QPixmapCache, keyed by the icon), so an icon made anew for every
// window or message box leaves pixmaps behind each time, which a long session
// piles up; every window showing the same QIcon makes them once. The icons go
// with the application.

// The icon `make` gives, made the first time `key` is asked for.
const QIcon& SharedIcon(const QString& key, const std::function<QIcon()>& make);
// The icon of the plug-in's pictures `files` (resource paths with their sizes).
const QIcon& ResourceIcon(std::initializer_list<std::pair<QString, QSize>> files);
