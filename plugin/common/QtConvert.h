// SPDX-License-Identifier: MIT
#pragma once
// Conversions between the core's plain records and Qt's types, defined once.
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtCore/QString>

#include <string>

#include "common/ColorRef.h"
#include "common/LogFontW.h"
#include "shared/U16Text.h"

QColor ToQColor(ColorRef c);
ColorRef FromQColor(const QColor& c);

// A negative height is the character height in pixels, a positive one the cell
// height; weight 400 is normal; the italic byte is italic; the face name the family.
// Heights are clamped first, so a record from a file can't ask for a huge font.
QFont ToQFont(const LogFontW& lf);
// The record of a font; `charSet` is written as given (the default set unless a value was read).
LogFontW FromQFont(const QFont& font, int dpiY, uint8_t charSet = kDefaultCharSet);

inline QString ToQString(const std::u16string& s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::u16string ToU16(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}
inline QString ToQString(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }

// File names are bytes (common/U16Text.h): a name that is not UTF-8 keeps its
// bytes through a QString. Used in place of QFile::encodeName/decodeName, which
// turn such bytes into U+FFFD.
inline QString QStringFromPath(const std::string& path) { return ToQString(U16FromPath(path)); }
inline std::string PathFromQString(const QString& path) { return PathFromU16(ToU16(path)); }
