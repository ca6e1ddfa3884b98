// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "document/CommandRouter.h"
#include "document/OverlayPainter.h"
#include "document/ViewTool.h"

class MeasurementView;

// One command the view answers: its id, what it does and its user-interface state.
struct CommandEntry {
    int id = 0;
    // Empty for a command that is only shown, never run (the view declines it).
    std::function<void(MeasurementView&)> run;
    std::function<CommandState(const MeasurementView&)> state;
};

// The commands that the view handles, by id (the frame's own, Exit and Print
// Setup, are not in it), with the tool of each tool mode and what the features
// draw over the image. Built once by the plug-in's entry, which knows every
// feature, and handed to the view.
class CommandTable {
public:
    CommandTable() = default;
    CommandTable(std::initializer_list<CommandEntry> entries);

    // Adds a command, or replaces the one with its id.
    void Register(CommandEntry entry);
    // The command of an id, or null.
    const CommandEntry* Find(int id) const;

    // Adds a tool, or replaces the one of its mode.
    void RegisterTool(std::shared_ptr<ViewTool> tool);
    // The tool of a mode, or null.
    ViewTool* Tool(int32_t mode) const;

    // Adds a painter; they draw in the order they were added.
    void RegisterPainter(OverlayPainter painter);
    const std::vector<OverlayPainter>& Painters() const { return painters_; }

private:
    std::vector<CommandEntry> entries_;
    std::vector<std::shared_ptr<ViewTool>> tools_;
    std::vector<OverlayPainter> painters_;
};
