// SPDX-License-Identifier: MIT
#pragma once
// The frame's menu, toolbar, tooltips and status bar panes, as data.
#include <vector>

struct MenuEntry {
    const char* text;  // as stored; the localisation library translates it; null for a separator
    int id;
};
struct MenuDefinition {
    const char* title;
    std::vector<MenuEntry> items;
};
const std::vector<MenuDefinition>& FrameMenu();

// A command's keys in Qt's portable text ("Ctrl+O"); the menu shows the first.
struct ShortcutDefinition {
    int id;
    std::vector<const char*> keys;
};
const std::vector<ShortcutDefinition>& Shortcuts();

// Menu items that show a check mark.
const std::vector<int>& CheckItems();

// Toolbar buttons left to right; 0 stands for a separator.
const std::vector<int>& ToolbarButtons();

// Tooltip key of a toolbar command, or null.
const char16_t* TooltipKey(int id);

struct PaneDefinition {
    int id;
    int width;
    bool stretches;
    const char* initialText;
};
const std::vector<PaneDefinition>& StatusPanes();

// Every command id of the menu and the toolbar.
std::vector<int> AllCommandIds();
