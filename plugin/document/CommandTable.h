// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "document/CommandRouter.h"

class MeasurementView;

// One command the view answers: its id, what it does and its user-interface state.
struct CommandEntry {
    int id = 0;
    // Empty for a command that is only shown, never run (the view declines it).
    std::function<void(MeasurementView&)> run;
    std::function<CommandState(const MeasurementView&)> state;
};

// The commands that the view handles, by id; the frame's own (Exit, Print
// Setup) are not in it. Built once by the plug-in's entry, which knows every
// feature, and handed to the view.
class CommandTable {
public:
    CommandTable() = default;
    CommandTable(std::initializer_list<CommandEntry> entries);

    // Adds a command, or replaces the one with its id.
    void Register(CommandEntry entry);
    // The command of an id, or null.
    const CommandEntry* Find(int id) const;

private:
    std::vector<CommandEntry> entries_;
};
