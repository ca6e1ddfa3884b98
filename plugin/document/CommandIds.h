// SPDX-License-Identifier: MIT
#pragma once
// Command ids of the menu, the toolbar and the status bar panes.
enum CommandId : int {
    kCmdOpenMeasurement = 32795,
    kCmdSaveMeasurement = 32794,
    kCmdExportImage = 32799,
    kCmdExportHtml = 32800,
    kCmdSave = 57603,
    kCmdSaveAs = 32773,
    kCmdPrintSetup = 57606,
    kCmdPrintPreview = 57609,
    kCmdPrint = 57607,
    kCmdExit = 32775,
    kCmdBestFit = 32776,
    kCmdActualSize = 32777,
    kCmdCentreDistance = 32786,
    kCmdTangent = 32787,
    kCmdParameter = 32788,
    kCmdTangentSetting = 32789,
    kCmdPrintSetting = 32802,
    kCmdSend = 32778,
    kCmdCount = 32797,
    kCmdTrack = 32771,
    kCmdZoom = 32772,
    kCmdShowObjects = 32820,
    kCmdZoomIn = 32821,
    kCmdZoomOut = 32822,
    // The class library's standard ids of Edit → Undo and Redo.
    kCmdUndo = 57643,
    kCmdRedo = 57644,
    // View → Results and Size Distribution.
    kCmdResults = 32900,
    kCmdSizeDistribution = 32901,
};

// Status bar panes, in order.
enum PaneId : int { kPanePath = 1, kPaneGray = 57604, kPaneSize = 2, kPaneZoom = 3, kPaneBits = 4 };

// The event type of the image message: one of its own in Qt's user range
// (QEvent::User to QEvent::MaxUser), so that the frame can pass the message on
// to the view and the view can pick it out of its events. It is posted, never
// sent, so the view takes its image only once the frame is shown.
constexpr int kImageMessage = 32868;
