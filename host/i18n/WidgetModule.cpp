// SPDX-License-Identifier: MIT
// libi18n_widgets.so: the widget half of the localisation library, opened by libi18n
// on the first dialog or menu it translates, so that programs without windows never
// load Qt's GUI libraries.
#include "Catalogues.h"
#include "WidgetModule.h"
#include "WidgetTranslation.h"

#include <QWidget>

extern "C" __attribute__((visibility("default"))) int i18n_widgets_dialog(void* dialog, const char* context,
                                                                          const Catalogues* catalogues)
{
    // Callers pass a QWidget*; QObject is its first base, so the address is the same.
    auto* widget = qobject_cast<QWidget*>(static_cast<QObject*>(dialog));
    if (!widget) return 0;
    TranslateDialogTexts(widget, context, *catalogues);
    return 1;
}

extern "C" __attribute__((visibility("default"))) int i18n_widgets_menu(void* menu, const Catalogues* catalogues)
{
    return TranslateMenuTexts(static_cast<QObject*>(menu), *catalogues) >= 0 ? 1 : 0;
}
