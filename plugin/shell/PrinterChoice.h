// SPDX-License-Identifier: MIT
#pragma once
#include <QtGui/QPageLayout>
#include <QtCore/QString>

#include <memory>

class QPrinter;
class QWidget;

// The printer that Print Setup chose, kept for the life of the process (the
// user-interface thread). Without a choice, the system's default printer; with
// no printer at all, Qt's PDF output, so the page can still be previewed and saved.
struct PrinterChoice {
    bool chosen = false;
    QString printerName;
    QPageLayout pageLayout;
    int colorMode = 1;  // QPrinter::Color
    int copies = 1;
};

PrinterChoice& CurrentPrinterChoice();
// A printer set up from the current choice (high resolution), or a PDF printer when none exists.
std::unique_ptr<QPrinter> MakeCurrentPrinter();
// True when a printer is installed or was chosen.
bool HasAnyPrinter();
// Runs the printer set-up dialog; on OK the chosen printer becomes the current one.
bool RunPrintSetup(QWidget* owner);
