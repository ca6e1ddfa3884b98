// SPDX-License-Identifier: MIT
#include "resources/Resources.h"

#include <QtCore/QtGlobal>
#include <QtCore/QDir>

static void initOnce()
{
    Q_INIT_RESOURCE(dimen);   // dialog templates
    Q_INIT_RESOURCE(images);  // icons, toolbar pictures, cursors
}

void InitDimenResources()
{
    static bool done = false;
    if (!done) {
        initOnce();
        done = true;
    }
}
