// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>

#include "i18n.h"

// The localised text of a key, as a QString (empty when the library gives none).
inline QString UiText(const char16_t* key)
{
    const char16_t* text = i18n_stringW(key);
    return text ? QString::fromUtf16(text) : QString();
}
