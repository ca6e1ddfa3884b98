// SPDX-License-Identifier: MIT
#include "ui/PrinterChoice.h"

#include "ui/Prompt.h"

#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

// Keeps one printer choice in a function-local static and builds a fresh QPrinter from it for each
// request. RunPrintSetup opens the dialog on a printer from MakeCurrentPrinter, so an earlier
// choice is its starting point, and it writes the printer's settings back only after a
// confirmation; a cancelled dialog leaves the choice as it was.
PrinterChoice& CurrentPrinterChoice()
{
    static PrinterChoice choice;
    return choice;
}

bool HasAnyPrinter() { return CurrentPrinterChoice().chosen || !QPrinterInfo::availablePrinterNames().isEmpty(); }

std::unique_ptr<QPrinter> MakeCurrentPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const PrinterChoice& choice = CurrentPrinterChoice();
    if (choice.chosen) {
        if (!choice.printerName.isEmpty()) printer->setPrinterName(choice.printerName);
        else printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageLayout(choice.pageLayout);
        printer->setColorMode(static_cast<QPrinter::ColorMode>(choice.colorMode));
        printer->setCopyCount(choice.copies);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    return printer;
}

bool RunPrintSetup(QWidget* owner)
{
    std::unique_ptr<QPrinter> printer = MakeCurrentPrinter();
    if (!CurrentPrompt().PrintSetup(owner, *printer)) return false;
    PrinterChoice& choice = CurrentPrinterChoice();
    choice.chosen = true;
    // A chosen PDF output is stored as an empty name, which MakeCurrentPrinter reads back as
    // PdfFormat.
    choice.printerName = printer->outputFormat() == QPrinter::PdfFormat ? QString() : printer->printerName();
    choice.pageLayout = printer->pageLayout();
    choice.colorMode = printer->colorMode();
    choice.copies = printer->copyCount();
    return true;
}
