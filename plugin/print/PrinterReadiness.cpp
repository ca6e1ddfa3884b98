// SPDX-License-Identifier: MIT
#include "print/PrinterReadiness.h"

#include <QtPrintSupport/QPrinter>

// The null test comes first, so isValid() is only called on an existing printer.
bool CanPaintOn(const QPrinter* printer) { return printer && printer->isValid(); }
