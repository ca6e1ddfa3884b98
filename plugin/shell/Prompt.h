// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <memory>

class QWidget;
class QPrinter;

// Every message box and standard dialog of the plug-in goes through this one
// interface, so tests install a scripted one that answers and records.
class Prompt {
public:
    enum Icon { NoIcon, Information, Warning, Error, Question };
    enum Buttons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
    enum Answer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7, AnswerSave = 20, AnswerDiscard = 21 };

    struct FileRequest {
        bool save = true;       // a dialog of the save kind
        QString defaultSuffix;  // without the dot
        QString initialName;
        QString filter;                 // Qt's "desc (patterns);;..."
        bool confirmOverwrite = false;  // ask before replacing an existing file
        QString caption;
    };

    virtual ~Prompt() = default;
    virtual int Message(QWidget* owner, const QString& text, Icon icon, Buttons buttons) = 0;
    // The chosen path, or empty when cancelled.
    virtual QString ChooseFile(QWidget* owner, const FileRequest& request) = 0;
    virtual bool ChooseColor(QWidget* owner, QColor& colour) = 0;
    // `printerFonts`: the fonts to offer are the printer's (all scalable fonts) instead of the screen's.
    virtual bool ChooseFont(QWidget* owner, QFont& font, bool printerFonts) = 0;
    // The printer set-up; true when the user confirmed a printer.
    virtual bool PrintSetup(QWidget* owner, QPrinter& printer) = 0;
    // The print dialog before printing (printing to a PDF file offered); true when the user
    // confirmed. Prompts without a dialog of their own answer it as the printer set-up.
    virtual bool Print(QWidget* owner, QPrinter& printer) { return PrintSetup(owner, printer); }
};

// The prompt in use: Qt's own dialogs (never the desktop's native ones) unless a test installed another.
Prompt& CurrentPrompt();
// Installs a prompt (not owned); null restores Qt's dialogs.
void InstallPrompt(Prompt* prompt);

// Converts a filter "desc|pattern|desc|pattern||" into Qt's "desc (patterns);;...": "*.*" becomes "*".
QString QtFilterFromPipes(const QString& pipes);

// Qt's filter of one kind of file and of all files, the descriptions from the
// catalogues: the text of `descriptionKey` for `patterns` ("*.htm;*.html"),
// then the text of "ids_dimen_filter_all".
QString LocalFileFilter(const char16_t* descriptionKey, const QString& patterns);
