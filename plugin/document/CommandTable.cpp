// SPDX-License-Identifier: MIT
#include "document/CommandTable.h"

#include <algorithm>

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
    return found == entries_.end() ? nullptr : &*found;
}
