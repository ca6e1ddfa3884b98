// SPDX-License-Identifier: MIT
#pragma once
// What the commands see of the view. The features (segmentation, dimension,
// files, print) are written against this interface; CPibView implements it.
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "image/ImageBlock.h"
#include "document/MeasurementDocument.h"
#include "document/ToolMode.h"
#include "document/ViewSettings.h"

class MainWindowFrame;
class UndoStack;
class QObject;
class QWidget;

// Change flags of the view.
constexpr uint32_t kMeasurementsChanged = 0x80000000u;
constexpr uint32_t kObjectsFound = 0x20000000u;

// The highlighted object when there is none.
constexpr int32_t kNoObject = -1;

class MeasurementView {
public:
    virtual ~MeasurementView() = default;

    // The measurement the view shows.
    virtual MeasurementDocument& Document() = 0;
    virtual const MeasurementDocument& Document() const = 0;
    // The undo stack of the measurement's changes. A change of the dimension
    // lists, the parameters or the image pushes a step that can take it back
    // (ui/UndoStack.h, dimension/DimensionChanges.h).
    virtual UndoStack& UndoHistory() = 0;
    virtual const UndoStack& UndoHistory() const = 0;

    // The view image block: the document's block once the image message has
    // brought it to the view, empty before.
    virtual const ImageBlock& ViewBlock() const = 0;
    bool HasImage() const { return ViewBlock().data != nullptr; }
    // Shows the document's block after it was replaced: a scroll range for its
    // size, the whole view repainted.
    virtual void ShowDocumentImage() = 0;

    virtual ViewSettings& Settings() = 0;
    virtual const ViewSettings& Settings() const = 0;
    // The file the image was last saved to by Save As, shown in the status bar.
    virtual const QString& ImagePath() const = 0;
    virtual void SetImagePath(const QString& path) = 0;
    // The measurement file last read or written. The window's title carries the
    // name of the file the image or the measurement was last read from or
    // written to (the host's image comes without one).
    virtual void SetMeasurementPath(const QString& path) = 0;
    virtual const QString& TitleFile() const = 0;
    // kMeasurementsChanged, kObjectsFound.
    virtual uint32_t ChangeFlags() const = 0;
    virtual void SetFlag(uint32_t flag, bool on) = 0;
    // Set exactly while the print preview shows.
    virtual bool PreviewActive() const = 0;
    virtual void SetPreviewActive(bool on) = 0;
    // The tool mode; setting it also sets the view's cursor.
    virtual int32_t ToolMode() const = 0;
    virtual void SetToolMode(int32_t mode) = 0;

    // Shows `text` in the status bar's first pane, in place of the image path,
    // until the next status tip (a menu item under the mouse) or message.
    virtual void ShowStatusMessage(const QString& text) = 0;
    // After a press that picks objects: `missed` shows that no object lies under it (until
    // the next message); a hit takes that word away if it still shows.
    virtual void TellOfMiss(bool missed) = 0;

    // Starts moving the image with the hand from a press at this client point, when the
    // point lies on the image and the image scrolls; the view follows the mouse until the
    // left button is released.
    virtual void BeginPan(int32_t clientX, int32_t clientY) = 0;

    // The highlighted object: an index into Document().objectSet.objects, or
    // kNoObject. A press on an object in the count mode sets it, a first tangent
    // pick holds it until the pair is complete, a dock may set it; the view draws
    // its outline in the highlight colour. A new object list clears it.
    virtual int32_t HighlightedObject() const = 0;
    // Sets it (kNoObject, or any index outside the object list, clears it);
    // repaints and tells the watchers when it changed.
    virtual void SetHighlightedObject(int32_t index) = 0;
    // Every highlighted object, the highlighted object first; empty when there is
    // none. A dock's selection of several rows highlights all their objects.
    virtual std::vector<int32_t> HighlightedObjects() const = 0;
    // Highlights these objects (indices outside the object list and repeats are
    // dropped); the first becomes the highlighted object. Repaints and tells the
    // watchers when the set changed.
    virtual void SetHighlightedObjects(const std::vector<int32_t>& indices) = 0;
    // Calls slot(index) after each change of the highlighted objects, with the
    // first of them, also when a new object list cleared them, until `receiver`
    // is destroyed.
    virtual void WhenHighlightChanges(QObject* receiver, std::function<void(int32_t index)> slot) = 0;
    // Scrolls the object into the window, centred there, unless all of it is in
    // view already.
    virtual void ScrollObjectIntoView(int32_t index) = 0;

    virtual int32_t ZoomNumerator() const = 0;
    virtual int32_t ZoomDenominator() const = 0;
    // One step of the zoom table; false at its end.
    virtual bool ZoomIn() = 0;
    virtual bool ZoomOut() = 0;
    virtual void BestFit() = 0;
    // One step in or out about the middle of the window: the pixel there stays there.
    virtual void ZoomAboutCentre(bool in) = 0;
    virtual void ActualSize() = 0;

    // Asks for a repaint of the image and its measurements.
    virtual void Repaint() = 0;
    // Tells the window that enabled states or status texts may have changed.
    // Every command's changes are announced when it returns; call it for
    // changes made outside a command (a dock, a timer of a dialog).
    virtual void NotifyStateChanged() = 0;
    // Calls `slot` after every such change, until `receiver` is destroyed (a
    // dock refreshes itself so).
    virtual void WhenStateChanges(QObject* receiver, std::function<void()> slot) = 0;

    // The window that owns the commands' dialogs and message boxes.
    virtual QWidget* DialogOwner() const = 0;
    // The screen's pixels per logical inch: font heights are given in screen pixels.
    virtual int ScreenDpiX() const = 0;
    virtual int ScreenDpiY() const = 0;
    // The main window that shows the view; null for a view on its own.
    virtual MainWindowFrame* Frame() const = 0;
};
