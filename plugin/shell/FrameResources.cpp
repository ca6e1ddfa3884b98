// SPDX-License-Identifier: MIT
#include "shell/FrameResources.h"

#include "document/CommandIds.h"

#include <algorithm>

// Holds the frame's commands as tables that are joined by command id: a menu entry, its keys, its
// check mark, its button and its tooltip all name the same id. Each table is a static built on the
// first call and handed out by const reference, so a caller may keep the reference. AllCommandIds
// walks the menu and then the toolbar, so a command added to either one reaches its list without a
// further edit.
const std::vector<MenuDefinition>& FrameMenu()
{
    // Each & marks the letter after it as the access key, unique within its menu: Print Setup uses
    // r because Print has P.
    static const std::vector<MenuDefinition> menu = {
        {"&File",
         {{"&Open Measurement...", kCmdOpenMeasurement},
          {"Save &Measurement...", kCmdSaveMeasurement},
          {nullptr, 0},
          {"&Export Image File...", kCmdExportImage},
          {"Export &Html...", kCmdExportHtml},
          {nullptr, 0},
          {"&Save", kCmdSave},
          {"Save &As...", kCmdSaveAs},
          {nullptr, 0},
          {"P&rint Setup...", kCmdPrintSetup},
          {"&Print...", kCmdPrintPreview},
          {nullptr, 0},
          {"E&xit", kCmdExit}}},
        {"&Edit", {{"&Undo", kCmdUndo}, {"&Redo", kCmdRedo}}},
        {"&View",
         {{"Zoom &In", kCmdZoomIn},
          {"Zoom &Out", kCmdZoomOut},
          {"&Best Fit", kCmdBestFit},
          {"&Actual Size", kCmdActualSize},
          {nullptr, 0},
          {"&Show Objects", kCmdShowObjects},
          {nullptr, 0},

          {"&Results", kCmdResults},
          {"Size &Distribution...", kCmdSizeDistribution}}},
        {"&Operation", {{"&Center Distance Dimension...", kCmdCentreDistance}, {"&Tangent Dimension...", kCmdTangent}}},
        {"&Setting",
         {{"&Parameter...", kCmdParameter},
          {"&Tangent Setting...", kCmdTangentSetting},
          {"P&rint Setting...", kCmdPrintSetting}}},
    };
    return menu;
}

// Ctrl+S belongs to Save Measurement; the File menu's plain Save has no key.
const std::vector<ShortcutDefinition>& Shortcuts()
{
    // As KDE and GNOME programs have them. Ctrl+= is Ctrl++ on keyboards where + needs Shift.
    static const std::vector<ShortcutDefinition> shortcuts = {
        {kCmdOpenMeasurement, {"Ctrl+O"}},
        {kCmdSaveMeasurement, {"Ctrl+S"}},
        {kCmdPrintPreview, {"Ctrl+P"}},
        {kCmdExit, {"Ctrl+Q"}},
        {kCmdUndo, {"Ctrl+Z"}},
        {kCmdRedo, {"Ctrl+Shift+Z"}},
        {kCmdZoomIn, {"Ctrl++", "Ctrl+="}},
        {kCmdZoomOut, {"Ctrl+-"}},
        {kCmdActualSize, {"Ctrl+0"}},
        {kCmdBestFit, {"Ctrl+9"}},
    };
    return shortcuts;
}

const std::vector<int>& CheckItems()
{
    static const std::vector<int> ids = {kCmdShowObjects, kCmdResults};
    return ids;
}

const std::vector<int>& ToolbarButtons()
{
    // Send, Count, Track and Zoom have no menu entry, so this table alone brings them into
    // AllCommandIds.
    static const std::vector<int> buttons = {kCmdSave, 0, kCmdSend,           0,           kCmdCount, kCmdTrack,
                                             kCmdZoom, 0, kCmdCentreDistance, kCmdTangent, 0,         kCmdPrintPreview};
    return buttons;
}

// Of the toolbar's commands only kCmdPrintPreview has no key and gets null.
const char16_t* TooltipKey(int id)
{
    switch (id) {
    case kCmdSave: return u"ids_toolbar_save";
    case kCmdSend: return u"ids_toolbar_send";
    case kCmdTrack: return u"ids_toolbar_track";
    case kCmdZoom: return u"ids_toolbar_zoom";
    case kCmdCount: return u"ids_count_toolbar_count";
    case kCmdCentreDistance: return u"ids_count_toolbar_parameter";
    case kCmdTangent: return u"ids_count_toolbar_show";
    default: return nullptr;
    }
}

const std::vector<PaneDefinition>& StatusPanes()
{
    // Only the path pane stretches.
    static const std::vector<PaneDefinition> panes = {
        {kPanePath, 200, true, "N"},  {kPaneGray, 130, false, "r"}, {kPaneSize, 150, false, "w"},
        {kPaneZoom, 130, false, "z"}, {kPaneBits, 180, false, "r"},
    };
    return panes;
}

std::vector<int> AllCommandIds()
{
    std::vector<int> ids;
    for (const MenuDefinition& m : FrameMenu())
        for (const MenuEntry& e : m.items)
            if (e.text) ids.push_back(e.id);
    // A command already listed from the menu, such as kCmdSave, is not added again, and the
    // separators' 0 is skipped. The menu loop makes no such check, so a command entered twice in
    // the menu would be listed twice.
    for (int id : ToolbarButtons())
        if (id && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}
