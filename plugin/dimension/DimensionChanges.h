// SPDX-License-Identifier: MIT
#pragma once
// Undo steps of the dimension lists.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "document/DimensionModel.h"
#include "document/UndoStack.h"

// How long the lists were before a change that only appends to them.
struct DimensionSizes {
    size_t chains = 0;
    size_t lastChainElements = 0;
    size_t tangents = 0;
};
DimensionSizes SizesOf(const DimensionModel& model);

// The step of what was appended since `before`: elements at the end of the last
// chain (a pick in the centre-distance mode), records at the end of the tangent
// list (a completed tangent pair). Null when nothing was appended.
std::unique_ptr<UndoStep> AppendedSince(const DimensionModel& model, const DimensionSizes& before);

// A list replaced as a whole (a chain started anew, or any edit a dock makes):
// the step keeps the lists it is given, the ones the document held before, and
// exchanges them with the document's on Undo and Redo. A list left out is not
// touched.
class DimensionListsChange : public UndoStep {
public:
    DimensionListsChange(std::optional<std::vector<Chain>> chainsBefore,
                         std::optional<std::vector<TangentRecord>> tangentsBefore)
        : chains_(std::move(chainsBefore)), tangents_(std::move(tangentsBefore))
    {
    }
    void Undo(UndoTarget& target) override { Exchange(target.document.dimensions); }
    void Redo(UndoTarget& target) override { Exchange(target.document.dimensions); }
    // Named by what the window does with it: a chain started anew.
    const char16_t* NameKey() const override { return chains_ ? u"ids_dimen_undo_newchain" : nullptr; }

private:
    void Exchange(DimensionModel& model);

    std::optional<std::vector<Chain>> chains_;
    std::optional<std::vector<TangentRecord>> tangents_;
};
