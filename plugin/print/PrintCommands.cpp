// SPDX-License-Identifier: MIT
#include "print/PrintCommands.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "ui/MeasurementView.h"
#include "ui/PrinterChoice.h"
#include "ui/Prompt.h"
#include "ui/UiText.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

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

void OnPrintNow(MeasurementView& view)
{
    if (!view.HasImage()) return;
    std::unique_ptr<QPrinter> printer = MakeCurrentPrinter();
    printer->setFromTo(1, 1);
    QWidget* owner = view.DialogOwner();
    if (!CurrentPrompt().Print(owner, *printer)) return;
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
        const QString path = CurrentPrompt().ChooseFile(owner, PdfFileRequest());
        if (path.isEmpty()) return;
        printer->setOutputFileName(path);
    }
    QPainter painter;
    if (!painter.begin(printer.get())) {
        // A PDF file that can't be created is the user's to know about; a
        // printer's own failures are reported by its spooler.
        if (printer->outputFormat() == QPrinter::PdfFormat)
            CurrentPrompt().Message(owner,
                                    ToQString(LocalFormat(u"ids_dimen_openfail", {ToU16(printer->outputFileName())})),
                                    Prompt::Error, Prompt::Ok);
        return;
    }
    PrintViewPage(view, *printer, painter);
    painter.end();
}
