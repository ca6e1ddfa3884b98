// SPDX-License-Identifier: MIT
#include "shell/PrinterChoice.h"

#include "shell/Prompt.h"
#include "shell/UiText.h"

#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

// Keeps one print set-up for the process and makes fresh printers from it. RunPrintSetup starts
// from MakeCurrentPrinter, so its dialog opens on the last choice, and it writes the result back
// to the shared struct only on OK. With chosen set, an empty printerName stands for PDF output.
PrinterChoice& CurrentPrinterChoice()
{
    static PrinterChoice choice;
    return choice;
}

// A chosen PDF output counts too, even with no printer installed.
bool HasAnyPrinter() { return CurrentPrinterChoice().chosen || !QPrinterInfo::availablePrinterNames().isEmpty(); }

std::unique_ptr<QPrinter> MakeCurrentPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const PrinterChoice& choice = CurrentPrinterChoice();
    if (choice.chosen) {
        // The output is picked first, because the settings below apply to the printer then
        // selected.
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
    // Without a printer the dialog offers only the PDF output's paper: say why first.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        CurrentPrompt().Message(owner, UiText(u"ids_dimen_noprinter"), Prompt::Information, Prompt::Ok);
    std::unique_ptr<QPrinter> printer = MakeCurrentPrinter();
    if (!CurrentPrompt().PrintSetup(owner, *printer)) return false;
    PrinterChoice& choice = CurrentPrinterChoice();
    choice.chosen = true;
    choice.printerName = printer->outputFormat() == QPrinter::PdfFormat ? QString() : printer->printerName();
    choice.pageLayout = printer->pageLayout();
    // Kept as an int, so the header needs no definition of QPrinter; MakeCurrentPrinter casts it
    // back.
    choice.colorMode = printer->colorMode();
    choice.copies = printer->copyCount();
    return true;
}
