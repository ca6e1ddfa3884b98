// SPDX-License-Identifier: MIT
#pragma once
// Undo and Redo of the changes of a window's measurement. A step records what
// its change replaced, small: the dimension lists and the parameters, an image
// block only for an opened file. The stack keeps a bounded number of steps and
// knows which position holds the state last saved.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/MeasurementDocument.h"

// The names the window shows for the image it holds: the file in its title, and
// the image file last saved (the status bar's first pane). They go with the image.
struct ShownFileNames {
    std::u16string titleFile;
    std::u16string imagePath;
    bool operator==(const ShownFileNames& o) const { return titleFile == o.titleFile && imagePath == o.imagePath; }
    bool operator!=(const ShownFileNames& o) const { return !(*this == o); }
};

// What an undo step changes: the document, the window's objects-found flag and
// the names it shows.
struct UndoTarget {
    MeasurementDocument& document;
    bool objectsFound = false;   // in and out
    ShownFileNames names{};      // in and out
    bool imageReplaced = false;  // out: the document holds another image block now
};

// One change that can be taken back and made again. Undo runs on the state the
// change left, Redo on the state it found: every change of what a step records
// must itself be a step on the same stack.
class UndoStep {
public:
    virtual ~UndoStep() = default;
    virtual void Undo(UndoTarget& target) = 0;
    virtual void Redo(UndoTarget& target) = 0;
    // The bytes of an image block the step keeps; the stack bounds their sum.
    virtual size_t HeldImageBytes() const { return 0; }
    // The catalogue key of the change's name for the Undo and Redo items ("Add
    // Chain Point"), or null.
    virtual const char16_t* NameKey() const { return nullptr; }
};

struct UndoLimits {
    size_t maxSteps = 500;
    // Steps that keep an image block: at most this many, and beyond the newest
    // one no more than this many bytes together.
    size_t maxImageSteps = 3;
    size_t maxImageBytes = size_t{768} << 20;
};

class UndoStack {
public:
    explicit UndoStack(UndoLimits limits = {}) : limits_(limits) {}
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    // Records a change just made: the steps that were undone are forgotten, and
    // the oldest steps go when the limits are passed. Null does nothing.
    void Push(std::unique_ptr<UndoStep> step);

    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ < steps_.size(); }
    // Take back the newest change, or make the newest undone one again; false
    // when there is none. Either drops a held first tangent pick, whose object
    // number may name another object afterwards.
    bool Undo(UndoTarget& target);
    bool Redo(UndoTarget& target);

    // The current state is the one saved (or opened); IsClean tells whether undo
    // and redo have come back to it. A new stack starts clean: an empty window
    // has nothing to save.
    void MarkClean() { clean_ = index_; }
    bool IsClean() const { return clean_ == index_; }

    // Forgets every step (the document was replaced from outside); the current
    // state stays clean if it was.
    void Clear();

    // The step Undo (Redo) would take back (make again), or null.
    const UndoStep* NextUndo() const { return CanUndo() ? steps_[index_ - 1].get() : nullptr; }
    const UndoStep* NextRedo() const { return CanRedo() ? steps_[index_].get() : nullptr; }

    size_t UndoCount() const { return index_; }
    size_t RedoCount() const { return steps_.size() - index_; }
    size_t HeldImageBytes() const;

private:
    void DropOldest(size_t count);
    void KeepWithinLimits();

    UndoLimits limits_;
    std::vector<std::unique_ptr<UndoStep>> steps_;
    size_t index_ = 0;                 // steps_[0, index_) are done, the rest undone
    std::optional<size_t> clean_ = 0;  // none once the saved state has been dropped
};
