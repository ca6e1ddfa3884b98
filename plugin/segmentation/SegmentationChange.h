// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

#include "document/UndoStack.h"

// A new segmentation, undoable: the Parameter dialog confirmed with other
// limits, or a measurement file opened (which also brings another image). The
// step holds the state the document does not show: parameters, the source of
// the objects (not the objects: they are made again from it), both dimension
// lists, the objects-found flag and, for an opened file, the other image block
// with the names the window showed for it.
// Undo and Redo both exchange that state with the document's.
class SegmentationChange : public UndoStep {
public:
    // Before the Parameter dialog's values are segmented: takes both dimension
    // lists out of the document and records the rest. `paramsBefore` are the
    // object set's parameters before the dialog changed them.
    static std::unique_ptr<SegmentationChange> BeforeSegmenting(MeasurementDocument& document,
                                                                const SegmentationParams& paramsBefore,
                                                                bool objectsFound);
    // Before an opened file replaces the measurement: takes the image block and
    // both lists out of the document (which is then empty) and records the rest,
    // `shownNames` too.
    static std::unique_ptr<SegmentationChange> BeforeOpening(MeasurementDocument& document, bool objectsFound,
                                                             ShownFileNames shownNames);

    void Undo(UndoTarget& target) override { Exchange(target); }
    void Redo(UndoTarget& target) override { Exchange(target); }
    size_t HeldImageBytes() const override { return image_.Get().length; }
    const char16_t* NameKey() const override
    {
        return image_.Get().data ? u"ids_dimen_undo_open" : u"ids_dimen_undo_parameter";
    }

private:
    SegmentationChange(MeasurementDocument& document, const SegmentationParams& params, bool objectsFound);
    void Exchange(UndoTarget& target);

    SegmentationParams params_;
    ObjectsSource source_;
    std::vector<Chain> chains_;
    std::vector<TangentRecord> tangents_;
    bool objectsFound_ = false;
    bool exchangesImage_ = false;
    UniqueImageBlock image_;
    std::vector<uint8_t> extension_;  // the other image's kept extension section
    ShownFileNames names_;
};
