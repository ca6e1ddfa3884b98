// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QRect>

#include "print/PrintPage.h"
#include "shell/Prompt.h"

class MeasurementView;
class QPaintDevice;
class QPainter;
class QPrinter;

// The view's page for a device: the view's block and settings, its document's
// dimensions and image wrapper, the device's resolution and the view's screen.
PrintInputs ViewPrintInputs(const MeasurementView& view, const QPaintDevice& device, const QRect& page);

// Draws the view's page on a printer whose painting has begun (the printer or the preview's).
void PrintViewPage(const MeasurementView& view, QPrinter& printer, QPainter& painter);

// The file dialog that names the PDF file of a printout to Qt's PDF output.
Prompt::FileRequest PdfFileRequest();

// Command 57607: while an image is shown, asks for the printer with the print
// dialog (one page) and prints the page. Qt's PDF output asks for the file when
// the dialog gave none.
void OnPrintNow(MeasurementView& view);
// The same; false when the user cancelled the print dialog or the PDF file's
// dialog (or there is no image), true once the page went to the printer or file.
bool PrintViewNow(MeasurementView& view);
