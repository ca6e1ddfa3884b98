// SPDX-License-Identifier: MIT
#include "print/PrintCommands.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "files/WriteFailure.h"
#include "print/PdfFile.h"
#include "document/MeasurementView.h"
#include "shell/PrinterChoice.h"
#include "shell/Prompt.h"
#include "shell/UiText.h"

#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>

// Gathers the view's state into the inputs of one page and sends that page to a printer or a PDF
// file. ViewPrintInputs takes the resolution from the device it is given, so the same page can be
// drawn on a printer, a PDF writer or the preview. PrintViewNow asks for the printer first and for
// a PDF file name only when needed, then draws. The inputs point at the view's settings and its
// document's dimensions, so they must be used while the view lives.
PrintInputs ViewPrintInputs(const MeasurementView& view, const QPaintDevice& device, const QRect& page)
{
    const MeasurementDocument& m = view.Document();
    PrintInputs in;
    in.viewBlock = view.ViewBlock();
    in.settings = &view.Settings();
    in.dimensions = &m.dimensions;
    in.imageHeight = m.ImageHeight();
    in.xPelsPerMeter = m.XPelsPerMeter();
    in.page = page;
    in.px = device.logicalDpiX();
    in.py = device.logicalDpiY();
    in.sx = view.ScreenDpiX();
    in.sy = view.ScreenDpiY();
    return in;
}

// The page rectangle starts at 0, 0 and takes the printer's own width and height, in the same
// device pixels as its logical resolution.
void PrintViewPage(const MeasurementView& view, QPrinter& printer, QPainter& painter)
{
    PrintPage(painter, ViewPrintInputs(view, printer, QRect(0, 0, printer.width(), printer.height())));
}

Prompt::FileRequest PdfFileRequest()
{
    Prompt::FileRequest request;
    request.save = true;
    request.defaultSuffix = QStringLiteral("pdf");
    request.filter = LocalFileFilter(u"ids_dimen_filter_pdf", QStringLiteral("*.pdf"));
    request.confirmOverwrite = true;
    request.caption = UiText(u"ids_dimen_savepdf");
    return request;
}

void OnPrintNow(MeasurementView& view) { PrintViewNow(view); }

bool PrintViewNow(MeasurementView& view)
{
    if (!view.HasImage()) return false;
    std::unique_ptr<QPrinter> printer = MakeCurrentPrinter();
    printer->setFromTo(1, 1);
    QWidget* owner = view.DialogOwner();
    if (!CurrentPrompt().Print(owner, *printer)) return false;
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
        const QString path = CurrentPrompt().ChooseFile(owner, PdfFileRequest());
        if (path.isEmpty()) return false;
        printer->setOutputFileName(path);
    }
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        // Qt's PDF output would write the file in place; the page goes through
        // the rule of every file instead, and a failed write is reported with its reason.
        const QString path = printer->outputFileName();
        // The first callback runs before painting begins, so the second one already reads the
        // width, height and resolution that the page layout and setResolution gave the writer.
        const int reason = WritePdfFile(
            PathFromQString(path),
            [&](QPdfWriter& writer) {
                writer.setPageLayout(printer->pageLayout());
                writer.setResolution(printer->resolution());
            },
            [&](QPainter& painter, QPdfWriter& writer) {
                PrintPage(painter, ViewPrintInputs(view, writer, QRect(0, 0, writer.width(), writer.height())));
            });
        if (reason != 0)
            CurrentPrompt().Message(owner, ToQString(WriteFailureMessage(ToU16(path), reason)), Prompt::Error,
                                    Prompt::Ok);
        // True even after a failed write: false stands for a cancelled dialog or a missing image,
        // and on false the preview's print button opens the preview again.
        return true;
    }
    // A printer's own failures are reported by its spooler.
    QPainter painter;
    if (!painter.begin(printer.get())) return true;
    PrintViewPage(view, *printer, painter);
    painter.end();
    return true;
}
