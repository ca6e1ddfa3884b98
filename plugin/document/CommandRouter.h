// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

// The user-interface state of one command, as its update handler sets it.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    // The menu item's text when it says more than its stored text ("&Undo Add
    // Chain Point"), already localised; empty for the stored text.
    std::u16string text;
};

// Something that handles commands: the view, then the frame.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs the command; false when this target doesn't handle it.
    virtual bool OnCommand(int id) = 0;
    // Sets the command's state; false when this target has no update handler for it.
    virtual bool OnUpdateCommand(int id, CommandState& state) = 0;
};

// Offers each command and each update to the targets in order (view first).
class CommandRouter {
public:
    void SetTargets(std::vector<CommandTarget*> targets) { targets_ = std::move(targets); }
    bool Execute(int id) const
    {
        for (CommandTarget* t : targets_)
            if (t->OnCommand(id)) return true;
        return false;
    }
    // A command without an update handler is enabled when some target handles it.
    CommandState Update(int id) const
    {
        CommandState state;
        for (CommandTarget* t : targets_)
            if (t->OnUpdateCommand(id, state)) return state;
        return state;
    }

private:
    std::vector<CommandTarget*> targets_;
};
