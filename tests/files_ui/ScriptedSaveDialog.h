// SPDX-License-Identifier: MIT
#pragma once
// A save dialog for tests: answers from a script and records what it was asked.
#include <deque>
#include <vector>

#include "files/CSaveDlg.h"

class ScriptedSaveDialog : public SaveDialogRunner {
public:
    ScriptedSaveDialog() { InstallSaveDialog(this); }
    ~ScriptedSaveDialog() override { InstallSaveDialog(nullptr); }

    bool Run(QWidget*, const SaveDialogRequest& request, SaveDialogAnswer& answer) override
    {
        requests.push_back(request);
        if (answers.empty()) return false;  // cancelled
        answer = answers.front();
        answers.pop_front();
        return true;
    }

    // An answer with the format's default options.
    static SaveDialogAnswer Choose(const QString& path, uint32_t format)
    {
        SaveDialogAnswer a;
        a.path = path;
        a.format = format;
        iopt_get_default(a.options.data(), format);
        return a;
    }

    std::deque<SaveDialogAnswer> answers;
    std::vector<SaveDialogRequest> requests;
};
