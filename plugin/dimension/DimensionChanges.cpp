// SPDX-License-Identifier: MIT
#include "dimension/DimensionChanges.h"

#include <algorithm>

namespace {

// Turns growth of the dimension lists into an undo step. SizesOf is taken before an edit;
// AppendedSince then copies whatever lies beyond those sizes into this step. Undo cuts as many
// entries off the list ends as were copied, and Redo appends the copies again, so both rely on the
// lists standing as the neighbouring steps left them.
class DimensionsAppended : public UndoStep {
public:
    DimensionsAppended(std::vector<ChainElement> elements, std::vector<TangentRecord> records)
        : elements_(std::move(elements)), records_(std::move(records))
    {
    }

    void Undo(UndoTarget& target) override
    {
        DimensionModel& model = target.document.dimensions;
        if (!model.chains.empty()) RemoveTail(model.chains.back(), elements_.size());
        RemoveTail(model.tangents, records_.size());
    }
    const char16_t* NameKey() const override
    {
        return elements_.empty() ? u"ids_dimen_undo_tangents" : u"ids_dimen_undo_chainpoint";
    }
    void Redo(UndoTarget& target) override
    {
        DimensionModel& model = target.document.dimensions;
        if (!elements_.empty()) {
            // Undo removes elements but leaves the emptied chain, so a chain is made here only
            // when the model holds none.
            if (model.chains.empty()) model.chains.emplace_back();
            model.chains.back().insert(model.chains.back().end(), elements_.begin(), elements_.end());
        }
        model.tangents.insert(model.tangents.end(), records_.begin(), records_.end());
    }

private:
    template <class T>
    static void RemoveTail(std::vector<T>& list, size_t count)
    {
        // The smaller count keeps the unsigned subtraction from wrapping: 2 entries with a count
        // of 3 leave 0.
        list.resize(list.size() - std::min(count, list.size()));
    }

    std::vector<ChainElement> elements_;
    std::vector<TangentRecord> records_;
};

}  // namespace

DimensionSizes SizesOf(const DimensionModel& model)
{
    return {model.chains.size(), model.chains.empty() ? 0 : model.chains.back().size(), model.tangents.size()};
}

std::unique_ptr<UndoStep> AppendedSince(const DimensionModel& model, const DimensionSizes& before)
{
    std::vector<ChainElement> elements;
    // Sizes compare only within the same last chain, so the chain count must be unchanged. With 2
    // elements before and 3 now, the third is copied.
    if (!model.chains.empty() && model.chains.size() == before.chains &&
        model.chains.back().size() > before.lastChainElements)
        elements.assign(model.chains.back().begin() + static_cast<std::ptrdiff_t>(before.lastChainElements),
                        model.chains.back().end());
    std::vector<TangentRecord> records;
    if (model.tangents.size() > before.tangents)
        records.assign(model.tangents.begin() + static_cast<std::ptrdiff_t>(before.tangents), model.tangents.end());
    if (elements.empty() && records.empty()) return nullptr;
    return std::make_unique<DimensionsAppended>(std::move(elements), std::move(records));
}

void DimensionListsChange::Exchange(DimensionModel& model)
{
    // After the swap the step holds the list it just replaced, so the same call serves Undo and
    // Redo in turn.
    if (chains_) std::swap(*chains_, model.chains);
    if (tangents_) std::swap(*tangents_, model.tangents);
}
