// SPDX-License-Identifier: MIT
#include "document/UndoStack.h"

namespace {
void DropPendingPick(DimensionModel& dimensions)
{
    dimensions.pendingFirst = -1;
    dimensions.pendingSecond = -1;
}
}  // namespace

void UndoStack::Push(std::unique_ptr<UndoStep> step)
{
    if (!step) return;
    if (clean_ && *clean_ > index_) clean_.reset();  // the saved state was among the undone steps
    steps_.resize(index_);
    steps_.push_back(std::move(step));
    index_ = steps_.size();
    KeepWithinLimits();
}

bool UndoStack::Undo(UndoTarget& target)
{
    if (!CanUndo()) return false;
    steps_[--index_]->Undo(target);
    DropPendingPick(target.document.dimensions);
    return true;
}

bool UndoStack::Redo(UndoTarget& target)
{
    if (!CanRedo()) return false;
    steps_[index_++]->Redo(target);
    DropPendingPick(target.document.dimensions);
    return true;
}

void UndoStack::Clear()
{
    clean_ = IsClean() ? std::optional<size_t>(0) : std::nullopt;
    steps_.clear();
    index_ = 0;
}

size_t UndoStack::HeldImageBytes() const
{
    size_t bytes = 0;
    for (const auto& step : steps_) bytes += step->HeldImageBytes();
    return bytes;
}

void UndoStack::DropOldest(size_t count)
{
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(count));
    index_ -= count;
    if (clean_) {
        if (*clean_ < count) clean_.reset();
        else *clean_ -= count;
    }
}

void UndoStack::KeepWithinLimits()
{
    // Called after a push, when every step is a done one.
    if (steps_.size() > limits_.maxSteps) DropOldest(steps_.size() - limits_.maxSteps);
    // From the newest down: the first image step always stays; an older one that
    // passes a limit goes, with every step older than it.
    size_t imageSteps = 0, imageBytes = 0;
    for (size_t i = steps_.size(); i-- > 0;) {
        const size_t bytes = steps_[i]->HeldImageBytes();
        if (bytes == 0) continue;
        ++imageSteps;
        imageBytes += bytes;
        if (imageSteps > 1 && (imageSteps > limits_.maxImageSteps || imageBytes > limits_.maxImageBytes)) {
            DropOldest(i + 1);
            return;
        }
    }
}
