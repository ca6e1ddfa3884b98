// SPDX-License-Identifier: MIT
// The highlighted object: held by the view for one object list, drawn over the image.
#include "shell/CPibView.h"

#include "view/ObjectBounds.h"
#include "view/ObjectHighlight.h"
#include "shell/ObjectStatus.h"

#include <QtWidgets/QScrollBar>

namespace {

// Stands out against the default dimension (red), number (green) and overlay colours.
const QColor kHighlightColour(255, 0, 255);

}  // namespace

// The stored indices mean something only for the object list they were set for. Once the
// document's generation differs they count as no highlight, even before FollowObjects() clears
// them.
std::vector<int32_t> CPibView::HighlightedObjects() const
{
    if (highlightGeneration_ != document_.ObjectsGeneration()) return {};
    std::vector<int32_t> shown;
    for (const int32_t index : highlights_)
        if (static_cast<size_t>(index) < document_.objectSet.objects.size()) shown.push_back(index);
    return shown;
}

int32_t CPibView::HighlightedObject() const
{
    const std::vector<int32_t> shown = HighlightedObjects();
    return shown.empty() ? kNoObject : shown.front();
}

void CPibView::SetHighlightedObject(int32_t index) { SetHighlightedObjects({index}); }

// Keeps the first mention of each valid index, in the order given: {4, -1, 4, 2} with five objects
// becomes {4, 2}.
void CPibView::SetHighlightedObjects(const std::vector<int32_t>& indices)
{
    std::vector<int32_t> kept;
    std::vector<bool> seen(document_.objectSet.objects.size(), false);
    for (const int32_t index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= seen.size() || seen[static_cast<size_t>(index)]) continue;
        seen[static_cast<size_t>(index)] = true;
        kept.push_back(index);
    }
    // Read before the members are replaced, and through the generation check, so indices left from
    // an older list compare as empty.
    const std::vector<int32_t> before = HighlightedObjects();
    highlights_ = std::move(kept);
    highlightGeneration_ = document_.ObjectsGeneration();
    if (highlights_ == before) return;
    viewport()->update();
    emit highlightChanged(HighlightedObject());
}

void CPibView::FollowObjects()
{
    // Compares counters so that the object count is written once per segmentation and does not
    // overwrite later messages on every call.
    if (document_.Segmentations() != segmentationsSeen_) {
        segmentationsSeen_ = document_.Segmentations();
        statusMessage_ = ObjectCountText(document_.objectSet.objects.size(),
                                         document_.objectSet.leftOut);  // the frame reads it next
        statusIsMiss_ = false;
    }
    if (overlay_ && overlayGeneration_ != document_.ObjectsGeneration()) overlay_.reset();  // its memory goes now
    // Indices are stored but none is valid any more, so the list they belonged to is gone.
    // Listeners are told once, as the list is empty on the next call.
    if (!highlights_.empty() && HighlightedObjects().empty()) {
        highlights_.clear();
        emit highlightChanged(kNoObject);
    }
}

void CPibView::ScrollObjectIntoView(int32_t index)
{
    if (!HasImage() || index < 0 || static_cast<size_t>(index) >= document_.objectSet.objects.size()) return;
    // The object's bounds need the image height as well.
    const ViewRect bounds =
        ObjectBounds(document_.objectSet.objects[static_cast<size_t>(index)], document_.ImageHeight());
    if (const auto position = Geometry().ScrollToShow(bounds)) ScrollTo(*position);
}

void CPibView::DrawObjects(QPainter& painter, int32_t n, int32_t d)
{
    if (!settings_.showObjects || document_.objectSet.objects.empty()) return;
    // Read directly because paintEvent() has already brought it up to date through Geometry() for
    // this painting.
    const Viewport& g = geometry_;
    const CNum& objects = document_.objectSet;
    // The index is kept between paintings and rebuilt when the object generation, the object count
    // or the image size differs. The generation is stored with it, since FollowObjects() uses that
    // to discard an outdated index.
    if (!overlay_ || overlayGeneration_ != document_.ObjectsGeneration() ||
        overlay_->ObjectCount() != objects.objects.size() || overlay_->Width() != g.ImageWidth() ||
        overlay_->Height() != g.ImageHeight()) {
        overlay_ = std::make_unique<ObjectOverlayIndex>(objects, g.ImageWidth(), g.ImageHeight());
        overlayGeneration_ = document_.ObjectsGeneration();
    }
    const OverlayLook look = OverlayLookOf(settings_);
    // The number stamps depend only on font, colour and halo, so they outlive a new object list
    // and are remade when the look changes.
    if (!numberStamps_ || !numberStamps_->Matches(look.font, look.colour, look.halo))
        numberStamps_ = std::make_unique<NumberStamps>(look.font, look.colour, look.halo);
    DrawObjectOverlay(painter, *overlay_, n, d, look.colour, *numberStamps_,
                      DimensionedCentres(document_.dimensions, document_.ImageHeight()));
}

void CPibView::DrawHighlight(QPainter& painter, int32_t n, int32_t d)
{
    const Viewport& g = geometry_;
    // Three screen pixels wide at the least: it stands out from the overlay's thinner outlines.
    for (const int32_t index : HighlightedObjects())
        DrawOutlineCells(painter, document_.objectSet.objects[static_cast<size_t>(index)], g.ImageWidth(),
                         g.ImageHeight(), n, d, kHighlightColour, 3);
}
