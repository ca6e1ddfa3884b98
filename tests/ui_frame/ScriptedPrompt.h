// SPDX-License-Identifier: MIT
#pragma once
// A prompt for tests: answers from a script and records what was asked.
#include "ui/Prompt.h"

#include <QtPrintSupport/QPrinter>

#include <deque>
#include <vector>

// Stands in for the program's dialogs while it lives, recording each request and then replying
// without user input. Messages and file choices take the next entry of their queue, while colour,
// font and print setup reply from members that are not used up. The script has to be filled before
// the code under test asks.
class ScriptedPrompt : public Prompt {
public:
    struct MessageRecord {
        QString text;
        Icon icon;
        Buttons buttons;
    };

    ScriptedPrompt() { InstallPrompt(this); }
    // Leaves no prompt installed, not even an earlier one, so two of these must not overlap.
    ~ScriptedPrompt() override { InstallPrompt(nullptr); }

    int Message(QWidget*, const QString& text, Icon icon, Buttons buttons) override
    {
        messages.push_back({text, icon, buttons});
        if (answers.empty()) return AnswerOk;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    QString ChooseFile(QWidget*, const FileRequest& request) override
    {
        fileRequests.push_back(request);
        // An empty name stands for a cancelled dialog.
        if (files.empty()) return QString();
        const QString f = files.front();
        files.pop_front();
        return f;
    }
    bool ChooseColor(QWidget*, QColor& colour) override
    {
        ++colourRequests;
        // A default QColor is invalid, so the choice counts as cancelled until a test sets one.
        if (!colour_.isValid()) return false;
        colour = colour_;
        return true;
    }
    bool ChooseFont(QWidget*, QFont& font, bool printerFonts) override
    {
        fontRequests.push_back(printerFonts);
        if (font_.family().isEmpty()) return false;
        font = font_;
        return true;
    }
    bool PrintSetup(QWidget*, QPrinter& printer) override
    {
        ++printSetups;
        if (!acceptPrintSetup) return false;
        // PDF output needs no real printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    }

    std::deque<int> answers;
    std::deque<QString> files;
    QColor colour_;
    QFont font_;
    bool acceptPrintSetup = true;

    std::vector<MessageRecord> messages;
    std::vector<FileRequest> fileRequests;
    int colourRequests = 0;
    std::vector<bool> fontRequests;
    int printSetups = 0;
};
