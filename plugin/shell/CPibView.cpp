// SPDX-License-Identifier: MIT
#include "shell/CPibView.h"

#include "common/QtConvert.h"
#include "common/U16Format.h"
#include "shared/DibHeader.h"
#include "document/CommandIds.h"
#include "shell/ImageMessage.h"
#include "shell/UiText.h"
#include "view/ViewStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace {

// The menu font's face name, the default of every font setting.
std::u16string MenuFaceName() { return ToU16(QApplication::font("QMenu").family()); }

const CommandTable& NoCommands()
{
    // The view stores its command table by reference, so this empty one must last as long as the
    // program; a local table would leave the reference dangling.
    static const CommandTable none;
    return none;
}

}  // namespace

CPibView::CPibView(MeasurementDocument& document, QWidget* parent) : CPibView(document, NoCommands(), parent) {}

CPibView::CPibView(MeasurementDocument& document, const CommandTable& commands, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), commands_(commands)
{
    settings_ = ReadViewSettings(MenuFaceName(), kDefaultCharSet);
    setFrameShape(QFrame::StyledPanel);
    // Qt no longer clears the background before a paint, so paintEvent has to fill every exposed
    // pixel itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events then arrive with no button held, not only during a drag.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    UpdateCursor();
    // First among the receivers: the frame and the docks then read the state as it follows.
    segmentationsSeen_ = document_.Segmentations();
    connect(this, &CPibView::stateChanged, this, &CPibView::FollowObjects);
    document_.WatchImage(this, [this] { FollowDocumentImage(); });
}

CPibView::~CPibView()
{
    // The registered callback captures this view, and the document outlives it: left registered,
    // the next image change would call into a destroyed object.
    document_.StopWatchingImage(this);
    // The frame's destructor body puts the dock layout into these settings before its view member
    // is destroyed, so the layout is written here too.
    WriteViewSettings(settings_);
}

const ImageBlock& CPibView::ViewBlock() const
{
    // Returned by reference, hence static. Callers get this empty block, not a null, until the
    // image message has arrived.
    static const ImageBlock none;
    return showsImage_ ? document_.Block() : none;
}

void CPibView::ShowDocumentImage()
{
    // Set before the signal: receivers read the pane texts at once, and those go through
    // ViewBlock, which stays empty while this is false.
    showsImage_ = true;
    UpdateScrollSizes();
    emit stateChanged();
}

void CPibView::FollowDocumentImage()
{
    // Until the image message the view shows nothing; whoever replaced the
    // image tells the watchers of the state once the rest of the document has
    // followed.
    if (!showsImage_) return;
    UpdateScrollSizes();
}

bool CPibView::event(QEvent* e)
{
    // The frame posts a fresh copy of the image message it receives to the view, so this runs from
    // the event loop after the frame's own handler has returned.
    if (e->type() == static_cast<QEvent::Type>(kImageMessage)) {
        ShowDocumentImage();
        return true;
    }
    return QAbstractScrollArea::event(e);
}

bool CPibView::OnCommand(int id)
{
    const CommandEntry* command = commands_.Find(id);
    // False means the command isn't the view's, which leaves it to the frame, as with Exit and
    // Print Setup.
    if (!command || !command->run) return false;
    command->run(*this);
    emit stateChanged();
    return true;
}

bool CPibView::OnUpdateCommand(int id, CommandState& state)
{
    const CommandEntry* command = commands_.Find(id);
    if (!command || !command->state) return false;
    state = command->state(*this);
    return true;
}

void CPibView::SetImagePath(const QString& path)
{
    imagePath_ = path;
    titleFile_ = path;
    statusMessage_.clear();  // the newly saved file's name is the news
    emit stateChanged();
}

void CPibView::SetMeasurementPath(const QString& path)
{
    // The image path stays as it is, so the title names the measurement file while the first pane
    // still shows the image.
    titleFile_ = path;
    emit stateChanged();
}

void CPibView::SetFlag(uint32_t flag, bool on)
{
    // Other bits keep their values: with flags 5, switching flag 4 off gives 1, and switching flag
    // 2 on gives 7.
    changeFlags_ = on ? (changeFlags_ | flag) : (changeFlags_ & ~flag);
    emit stateChanged();
}

void CPibView::SetPreviewActive(bool on)
{
    previewActive_ = on ? 1 : 0;
    emit stateChanged();
}

void CPibView::SetToolMode(int32_t mode)
{
    toolMode_ = mode;
    UpdateCursor();
    emit stateChanged();
}

QString CPibView::PaneText(int paneId) const
{
    if (!HasImage()) return QString();
    const ImageBlock& block = ViewBlock();
    // A block too short to hold a header is never read; a default header takes its place.
    const DibHeader h = block.length >= DibHeader::kSize ? DibHeader::Read(block.data) : DibHeader{};
    switch (paneId) {
    case kPanePath: return statusMessage_.isEmpty() ? imagePath_ : statusMessage_;
    case kPaneGray:
        // Nothing while the print preview takes the view's place: the mouse is over the page then.
        if (!viewport()->isVisible()) return QString();
        // The mouse position is asked for here, not passed in, so the text is also right when a
        // state change and not a mouse move refreshes the panes. The cast is needed because
        // GrayText isn't const.
        return const_cast<CPibView*>(this)->GrayText(viewport()->mapFromGlobal(QCursor::pos()));
    case kPaneSize: return ToQString(FormatU16(u"%d x %d", u"%d x %d", {int64_t{h.width}, int64_t{h.height}}));
    case kPaneZoom: {
        const int64_t percent = previewActive_ ? settings_.printPercent : geometry_.ZoomPercent();
        return ToQString(FormatU16(ToU16(UiText(u"ids_halvaro_zoom")), u"%d%%", {percent}));
    }
    case kPaneBits:
        return ToQString(FormatU16(ToU16(UiText(u"ids_halvaro_bpp")), u"%d bpp, %d x %d pixels/m",
                                   {int64_t{h.bitCount}, int64_t{h.xPelsPerMeter}, int64_t{h.yPelsPerMeter}}));
    default: return QString();
    }
}
