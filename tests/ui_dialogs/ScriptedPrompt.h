// SPDX-License-Identifier: MIT
#pragma once
// A prompt that answers the colour and font dialogs from a script and records
// what it was asked; installed for the life of the object.
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <optional>
#include <vector>

#include "ui/Prompt.h"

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

    // The answers: no value means the user cancelled.
    std::optional<QColor> colourAnswer;
    std::optional<QFont> fontAnswer;

    std::vector<MessageCall> messages;
    std::vector<QColor> coloursOffered;
    std::vector<FontCall> fontCalls;

    int Message(QWidget*, const QString& text, Icon icon, Buttons buttons) override
    {
        messages.push_back({text, icon, buttons});
        return AnswerOk;
    }
    QString ChooseFile(QWidget*, const FileRequest&) override { return QString(); }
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
    bool PrintSetup(QWidget*, QPrinter&) override { return false; }
};
