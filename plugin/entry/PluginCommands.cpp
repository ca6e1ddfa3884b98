// SPDX-License-Identifier: MIT
#include "entry/PluginCommands.h"

#include "dimension/DimensionCommands.h"
#include "dimension/DimensionTools.h"
#include "dimension/TangentSettingCommand.h"
#include "entry/ModuleState.h"
#include "files/HtmlExport.h"
#include "files/ImageExport.h"
#include "files/MeasurementCommands.h"
#include "measures/CountTool.h"
#include "measures/MeasureCommands.h"
#include "print/PrintCommands.h"
#include "print/PrintPreview.h"
#include "print/PrintSettingCommand.h"
#include "segmentation/ParameterCommand.h"
#include "document/CommandIds.h"
#include "document/CommandStates.h"
#include "document/MeasurementView.h"
#include "shell/UndoCommands.h"
#include "shell/ViewCommands.h"
#include "view/NavigationTools.h"

// Binds the view's command ids to their handlers and state functions, and registers the mode tools
// and the overlay painter, all in one table. The table is built on the first call of
// PluginCommands and read-only afterwards. The Send handler is defined here too: it reads the
// callback and context that StartRun stored in the module's state and passes the view's image
// block to the host.
void OnSend(MeasurementView& view)
{
    const ModuleState& m = Module();
    // PluginInvoke turns away a null callback before StartRun stores it, so this test covers a
    // view that runs without such an invoke. hostContext goes back exactly as the host passed it
    // in.
    if (m.hostCallback) m.hostCallback(m.hostContext, kHostImageSent, view.ViewBlock().data, 0);
}

// The lambda runs once, even when two threads make the first call together, and later calls return
// the same object. The reference therefore stays good until the library's static objects are
// destroyed.
const CommandTable& PluginCommands()
{
    // Exit and Print Setup are the frame's own.
    static const CommandTable table = [] {
        // A row is the command id, the handler and the state function. CheckedInToolMode(...) is
        // called while the table is built and its result is stored; the other rows store a
        // function's address.
        CommandTable commands{
            // File
            {kCmdOpenMeasurement, &OnOpenMeasurement, &AlwaysEnabled},
            {kCmdSaveMeasurement, &OnSaveMeasurement, &WhileMeasurementsChanged},
            {kCmdExportImage, &OnExportImage, &WhileDimensionsShown},
            {kCmdExportHtml, &OnExportHtml, &AlwaysEnabled},
            // The toolbar's floppy disk saves the measurement, as Save Measurement does.
            {kCmdSave, &OnSaveMeasurement, &WhileMeasurementsChanged},
            {kCmdSaveAs, &OnSaveAs, &WhileImageShown},
            {kCmdPrintPreview, &OnPrintPreview, &AlwaysEnabled},
            {kCmdPrint, &OnPrintNow, &AlwaysEnabled},
            // Edit
            {kCmdUndo, &OnUndo, &WhileUndoable},
            {kCmdRedo, &OnRedo, &WhileRedoable},
            // View
            {kCmdBestFit, &OnBestFit, &WhileImageShown},
            {kCmdZoomIn, &OnZoomIn, &WhileImageShown},
            {kCmdZoomOut, &OnZoomOut, &WhileImageShown},
            {kCmdActualSize, &OnActualSize, &WhileZoomedAway},
            {kCmdShowObjects, &OnShowObjects, &CheckedWhileObjectsShown},
            {kCmdResults, &OnResults, &ResultsState},
            {kCmdSizeDistribution, &OnSizeDistribution, &AlwaysEnabled},
            // Operation
            {kCmdCentreDistance, &OnCenterDistance, CheckedInToolMode(kCentreDistanceMode)},
            {kCmdTangent, &OnTangentDimension, CheckedInToolMode(kTangentMode)},
            // Setting
            {kCmdParameter, &OnParameter, &AlwaysEnabled},
            {kCmdTangentSetting, &OnTangentSetting, &AlwaysEnabled},
            {kCmdPrintSetting, &OnPrintSetting, &AlwaysEnabled},
            // Toolbar only
            {kCmdSend, &OnSend, &WhileImageShown},
            {kCmdCount, &OnCountMode, CheckedInToolMode(kCountMode)},
            {kCmdTrack, &OnTrackMode, CheckedInToolMode(kTrackMode)},
            {kCmdZoom, &OnZoomMode, CheckedInToolMode(kZoomMode)},
        };
        // The tool of each tool mode, and what the features draw over the image (in this order).
        commands.RegisterTool(MakeHandTool());
        commands.RegisterTool(MakeZoomTool());
        commands.RegisterTool(MakeCountTool());
        commands.RegisterTool(MakeCentreDistanceTool());
        commands.RegisterTool(MakeTangentTool());
        commands.RegisterPainter(&PaintDimensionOverlay);
        // The static that receives this object is const, so rows, tools and painters can only be
        // added inside this lambda.
        return commands;
    }();
    return table;
}
