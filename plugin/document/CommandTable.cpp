// SPDX-License-Identifier: MIT
#include "document/CommandTable.h"

#include <algorithm>

// Holds the commands, the tools and the painters in three vectors, the first two searched from the
// front by id or by mode. Registering a key that is already there overwrites that entry in its
// place, so the latest registration counts; painters have no key and add up in order.
CommandTable::CommandTable(std::initializer_list<CommandEntry> entries)
{
    for (const CommandEntry& entry : entries) Register(entry);
}

void CommandTable::Register(CommandEntry entry)
{
    const auto same =
        std::find_if(entries_.begin(), entries_.end(), [&](const CommandEntry& e) { return e.id == entry.id; });
    if (same != entries_.end()) *same = std::move(entry);
    else entries_.push_back(std::move(entry));
}

const CommandEntry* CommandTable::Find(int id) const
{
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [id](const CommandEntry& e) { return e.id == id; });
    // Points into entries_, so it holds only until the next Register, which may move or overwrite
    // the entry.
    return found == entries_.end() ? nullptr : &*found;
}

void CommandTable::RegisterTool(std::shared_ptr<ViewTool> tool)
{
    if (!tool) return;
    const int32_t mode = tool->Mode();
    const auto same = std::find_if(tools_.begin(), tools_.end(), [mode](const auto& t) { return t->Mode() == mode; });
    if (same != tools_.end()) *same = std::move(tool);
    else tools_.push_back(std::move(tool));
}

ViewTool* CommandTable::Tool(int32_t mode) const
{
    const auto found = std::find_if(tools_.begin(), tools_.end(), [mode](const auto& t) { return t->Mode() == mode; });
    return found == tools_.end() ? nullptr : found->get();
}

void CommandTable::RegisterPainter(OverlayPainter painter)
{
    if (painter) painters_.push_back(std::move(painter));
}
