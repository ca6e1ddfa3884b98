// SPDX-License-Identifier: MIT
#include "ui/CPibView.h"

#include "common/QtConvert.h"
#include "common/U16Format.h"
#include "entry/ModuleState.h"
#include "files/HtmlExport.h"
#include "files/ImageExport.h"
#include "files/MeasurementCommands.h"
#include "image/DibHeader.h"
#include "dimension/TangentSettingCommand.h"
#include "print/PrintCommands.h"
#include "print/PrintPreview.h"
#include "print/PrintSettingCommand.h"
#include "segmentation/ParameterCommand.h"
#include "ui/CommandIds.h"
#include "ui/ImageMessage.h"
#include "ui/UiText.h"
#include "ui/ViewStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <malloc.h>

namespace {

// The menu font's face name, the default of every font setting.
std::u16string MenuFaceName() { return ToU16(QApplication::font("QMenu").family()); }

// Fonts carry the default character set: Qt chooses glyphs by script itself.
constexpr uint8_t kDefaultCharSet = 1;

// The tool mode that a toolbar or menu command chooses (and shows as checked).
int32_t ToolModeOfCommand(int id)
{
    switch (id) {
    case kCmdTrack: return kTrackMode;
    case kCmdZoom: return kZoomMode;
    case kCmdCount: return kCountMode;
    case kCmdCentreDistance: return kCentreDistanceMode;
    case kCmdTangent: return kTangentMode;
    default: return -1;
    }
}

}  // namespace

// The tool mode and the pending pair live in the shared module state, so creating a view resets
// them there. The mode is set before UpdateCursor picks the cursor for it.
CPibView::CPibView(QWidget* parent) : QAbstractScrollArea(parent)
{
    ModuleState& m = Module();
    m.toolMode = kCountMode;
    m.dimensions.pendingFirst = -1;
    m.dimensions.pendingSecond = -1;
    settings_ = ReadViewSettings(MenuFaceName(), kDefaultCharSet);
    setFrameShape(QFrame::StyledPanel);
    // Qt no longer erases the background before a paint, so paintEvent must cover the whole
    // exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Delivers move events with no button held as well.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    UpdateCursor();
}

CPibView::~CPibView()
{
    ReleaseImageBlock(viewBlock_);
    WriteViewSettings(settings_);
}

void CPibView::TakeImage(void* block)
{
    const ModuleState& m = Module();
    // The module's current block brings its known length along. For another pointer the length
    // comes from malloc_usable_size, so it must come from malloc, and the length may exceed what
    // was requested. Null gives length 0, and HasImage() is then false.
    if (block && block == m.currentBlock.data) viewBlock_ = m.currentBlock;
    else viewBlock_ = ImageBlock{static_cast<uint8_t*>(block), block ? malloc_usable_size(block) : 0};
    UpdateScrollSizes();
}

bool CPibView::event(QEvent* e)
{
    // The cast below relies on this event type being used for ImageMessageEvent alone.
    if (e->type() == static_cast<QEvent::Type>(kImageMessage)) {
        TakeImage(static_cast<ImageMessageEvent*>(e)->Block());
        return true;
    }
    return QAbstractScrollArea::event(e);
}

// True means that the id belongs to the view, even if the handler then did nothing, as BestFit
// does without an image. False leaves the command to others.
bool CPibView::OnCommand(int id)
{
    switch (id) {
    case kCmdSend: OnSend(); return true;
    case kCmdSaveMeasurement: OnSaveMeasurement(*this); return true;
    case kCmdOpenMeasurement: OnOpenMeasurement(*this); return true;
    case kCmdExportImage: OnExportImage(*this); return true;
    case kCmdSaveAs: OnSaveAs(*this); return true;
    case kCmdExportHtml: OnExportHtml(*this); return true;
    case kCmdPrintPreview: OnPrintPreview(*this); return true;
    case kCmdPrint: OnPrintNow(*this); return true;
    case kCmdPrintSetting: OnPrintSetting(*this); return true;
    case kCmdBestFit: BestFit(); return true;
    case kCmdParameter: OnParameter(*this); return true;
    case kCmdTangentSetting: OnTangentSetting(*this); return true;
    case kCmdCentreDistance: OnCenterDistance(); return true;
    case kCmdTangent: OnTangent(); return true;
    case kCmdActualSize: ActualSize(); return true;
    case kCmdTrack:
    case kCmdZoom:
    case kCmdCount: SetToolModeCommand(id); return true;
    default: return false;
    }
}

// Returns true once the state is filled in for an id listed here; for other ids the state stays
// untouched.
bool CPibView::OnUpdateCommand(int id, CommandState& state)
{
    const bool image = HasImage();
    const int32_t mode = Module().toolMode;
    switch (id) {
    case kCmdOpenMeasurement:
    case kCmdExportHtml:
    case kCmdParameter:
    case kCmdTangentSetting:
    case kCmdPrintSetting:
    case kCmdPrintPreview:
    case kCmdPrint: state.enabled = true; return true;
    case kCmdSaveMeasurement: state.enabled = (changeFlags_ & kMeasurementsChanged) != 0; return true;
    case kCmdExportImage: state.enabled = Module().dimensions.HasDimensions(image); return true;
    case kCmdSave: state.enabled = false; return true;
    case kCmdSaveAs:
    case kCmdBestFit:
    case kCmdSend: state.enabled = image; return true;
    // Equal numerator and denominator mean the image is already shown 1:1. The ratio is not among
    // the values Geometry() copies from the widget, so geometry_ can be read directly.
    case kCmdActualSize: state.enabled = image && geometry_.ZoomNum() != geometry_.ZoomDen(); return true;
    case kCmdCentreDistance:
    case kCmdTangent:
    case kCmdCount:
    case kCmdTrack:
    case kCmdZoom:
        state.enabled = image;
        state.checked = mode == ToolModeOfCommand(id);
        return true;
    default: return false;
    }
}

void CPibView::SetToolModeCommand(int id)
{
    // Without an image the mode stays as it was, matching the disabled state that OnUpdateCommand
    // reports.
    if (!HasImage()) return;
    ModuleState& m = Module();
    switch (id) {
    case kCmdTrack: m.toolMode = kTrackMode; break;
    // Choosing zoom a second time switches back to track mode.
    case kCmdZoom: m.toolMode = m.toolMode == kZoomMode ? kTrackMode : kZoomMode; break;
    case kCmdCount: m.toolMode = kCountMode; break;
    default: break;
    }
    UpdateCursor();
}

DimensionStyle CPibView::Style() const { return StyleOfSettings(settings_); }

bool CPibView::EnsureSegmented()
{
    // OnParameter's outcome is read from the flag afterwards: if it is still clear, no objects
    // were found and the calling command stops.
    if (!(changeFlags_ & kObjectsFound)) OnParameter(*this);
    return (changeFlags_ & kObjectsFound) != 0;
}

void CPibView::OnCenterDistance()
{
    if (!HasImage() || !EnsureSegmented()) return;
    ModuleState& m = Module();
    // Starting the command discards the earlier chains, and a repaint is requested only if there
    // were some to remove. The empty chain added next starts the new measurement.
    if (!m.dimensions.chains.empty()) {
        m.dimensions.chains.clear();
        viewport()->update();
    }
    m.dimensions.chains.emplace_back();
    m.toolMode = kCentreDistanceMode;
    UpdateCursor();
}

void CPibView::OnTangent()
{
    if (!HasImage() || !EnsureSegmented()) return;
    // Unlike OnCenterDistance, this leaves the existing chains alone.
    Module().toolMode = kTangentMode;
    UpdateCursor();
}

void CPibView::OnSend()
{
    const ModuleState& m = Module();
    // The callback is optional; without one the command does nothing. The host receives the
    // pointer itself, not a copy of the pixels.
    if (m.hostCallback) m.hostCallback(m.hostContext, kHostImageSent, viewBlock_.data, 0);
}

QString CPibView::PaneText(int paneId) const
{
    if (!HasImage()) return QString();
    const DibHeader h = viewBlock_.length >= DibHeader::kSize ? DibHeader::Read(viewBlock_.data) : DibHeader{};
    switch (paneId) {
    case kPanePath: return imagePath_;
    // GrayText refreshes geometry_ through Geometry() and so cannot be const, hence the cast. The
    // position is asked from the global cursor because no mouse event is at hand here.
    case kPaneGray: return const_cast<CPibView*>(this)->GrayText(viewport()->mapFromGlobal(QCursor::pos()));
    case kPaneSize: return ToQString(FormatU16(u"%d x %d", u"%d x %d", {int64_t{h.width}, int64_t{h.height}}));
    case kPaneZoom: {
        // During a print preview the pane shows the print percentage in place of the view's zoom.
        const int64_t percent = previewActive_ ? settings_.printPercent : geometry_.ZoomPercent();
        return ToQString(FormatU16(ToU16(UiText(u"ids_halvaro_zoom")), u"%d%%", {percent}));
    }
    case kPaneBits:
        return ToQString(FormatU16(ToU16(UiText(u"ids_halvaro_bpp")), u"%d bpp, %d x %d pixels/m",
                                   {int64_t{h.bitCount}, int64_t{h.xPelsPerMeter}, int64_t{h.yPelsPerMeter}}));
    default: return QString();
    }
}
