// SPDX-License-Identifier: MIT
#pragma once
// A prompt for tests, installed for its own life: it answers message boxes and
// file, colour, font and print set-up dialogs from a script and records what
// it was asked.
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtPrintSupport/QPrinter>

#include <deque>
#include <optional>
#include <vector>

#include "shell/Prompt.h"

class ScriptedPrompt : public Prompt {
public:
    struct MessageCall {
        QString text;
        Icon icon;
        Buttons buttons;
    };
    struct FontCall {
        QWidget* owner;
        QFont offered;
        bool printerFonts;
    };

    ScriptedPrompt() { InstallPrompt(this); }
    ~ScriptedPrompt() override { InstallPrompt(nullptr); }
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    // The script. Each queue is used front first; an empty one answers OK to a
    // message and cancels a file dialog. No colour or font: those are cancelled.
    std::deque<int> answers;
    std::deque<QString> files;
    std::optional<QColor> colourAnswer;
    std::optional<QFont> fontAnswer;
    bool acceptPrintSetup = true;  // accepting sets a landscape PDF printer

    // What was asked.
    std::vector<MessageCall> messages;
    std::vector<FileRequest> fileRequests;
    std::vector<QColor> coloursOffered;
    std::vector<FontCall> fontCalls;
    int printSetups = 0;

    int Message(QWidget*, const QString& text, Icon icon, Buttons buttons) override
    {
        messages.push_back({text, icon, buttons});
        return Next(answers, int{AnswerOk});
    }
    QString ChooseFile(QWidget*, const FileRequest& request) override
    {
        fileRequests.push_back(request);
        return Next(files, QString());
    }
    bool ChooseColor(QWidget*, QColor& colour) override
    {
        coloursOffered.push_back(colour);
        if (!colourAnswer) return false;
        colour = *colourAnswer;
        return true;
    }
    bool ChooseFont(QWidget* owner, QFont& font, bool printerFonts) override
    {
        fontCalls.push_back({owner, font, printerFonts});
        if (!fontAnswer) return false;
        font = *fontAnswer;
        return true;
    }
    bool PrintSetup(QWidget*, QPrinter& printer) override
    {
        ++printSetups;
        if (!acceptPrintSetup) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    }

private:
    template <class T>
    static T Next(std::deque<T>& queue, T otherwise)
    {
        if (queue.empty()) return otherwise;
        T front = queue.front();
        queue.pop_front();
        return front;
    }
};
