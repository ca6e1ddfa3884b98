// SPDX-License-Identifier: MIT
// The undo stack's bounds and its saved position, with steps that only count.
#include "document/UndoStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A step that adds its number to a log when done and takes it off when undone,
// keeping `bytes` of image.
class LogStep : public UndoStep {
public:
    LogStep(std::vector<int>& log, int number, size_t bytes) : log_(log), number_(number), bytes_(bytes) {}
    void Undo(UndoTarget&) override
    {
        // A fatal check returns from Undo here, which keeps back() and pop_back() off an empty
        // vector.
        ASSERT_FALSE(log_.empty());
        EXPECT_EQ(log_.back(), number_) << "undone out of order";
        log_.pop_back();
    }
    void Redo(UndoTarget&) override { log_.push_back(number_); }
    size_t HeldImageBytes() const override { return bytes_; }

private:
    // Shared with the test, which reads the order of undoing from it. The tests declare the log
    // after the stack, so it is destroyed first; that works because a step touches it only in Undo
    // and Redo.
    std::vector<int>& log_;
    int number_;
    size_t bytes_;
};

struct BoundRow {
    const char* name;
    UndoLimits limits;
    std::vector<size_t> imageBytes;  // one step each, oldest first; 0 keeps no image
    size_t undoable;                 // steps left to undo, the newest ones
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BoundRow's namespace;
// failures then show the row's name.
void PrintTo(const BoundRow& row, std::ostream* os) { *os << row.name; }

class UndoBounds : public ::testing::TestWithParam<BoundRow> {};

TEST_P(UndoBounds, TheOldestStepsGoWithTheImageStepThatPassesALimit)
{
    const BoundRow& row = GetParam();
    UndoStack stack(row.limits);
    std::vector<int> log;
    for (size_t i = 0; i < row.imageBytes.size(); ++i) {
        log.push_back(static_cast<int>(i));  // the change is made, then recorded
        stack.Push(std::make_unique<LogStep>(log, static_cast<int>(i), row.imageBytes[i]));
    }
    EXPECT_EQ(stack.UndoCount(), row.undoable);
    size_t held = 0;
    // The surviving steps are the last `undoable` entries: with 8 steps and 6 left, the sum runs
    // from index 2.
    for (size_t i = row.imageBytes.size() - row.undoable; i < row.imageBytes.size(); ++i) held += row.imageBytes[i];
    EXPECT_EQ(stack.HeldImageBytes(), held);

    MeasurementDocument document;
    UndoTarget target{document};
    // Undo returns false once nothing is left, which ends the loop. Each step undone takes one
    // number off the log, so what remains counts the dropped steps.
    while (stack.Undo(target)) {}
    EXPECT_EQ(log.size(), row.imageBytes.size() - row.undoable) << "only the newest steps were undone";
    EXPECT_FALSE(stack.IsClean()) << "the empty start was dropped";
}

// Limits read as steps, images, bytes. In the first row the images are steps 1, 3, 4 and 6; the
// fourth exceeds 3, so step 1 goes together with step 0 before it, leaving 6. In the second, 300
// bytes exceed 250, and dropping step 0 leaves 200 in 4 steps. In the third, 1010 exceeds 50;
// steps 0 and 1 go, but the 1000-byte image is the newest and stays, leaving 3. In the last, 6
// steps are cut to 4.
const BoundRow kBoundRows[] = {
    {"FourthImageDropsTheFirstAndWhatCameBefore", UndoLimits{100, 3, 1000}, {0, 10, 0, 10, 10, 0, 10, 0}, 6},
    {"BytesBeyondTheNewestImage", UndoLimits{100, 10, 250}, {100, 0, 100, 100, 0}, 4},
    {"TheNewestImageStaysWhateverItsSize", UndoLimits{100, 3, 50}, {0, 10, 0, 1000, 0}, 3},
    {"StepCount", UndoLimits{4, 3, 1000}, {0, 0, 0, 0, 0, 0}, 4},
};

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, UndoBounds, ::testing::ValuesIn(kBoundRows),
                         [](const ::testing::TestParamInfo<BoundRow>& info) { return std::string(info.param.name); });

TEST(UndoStack, CleanAtTheStartAndAtTheMarkedPositionOnly)
{
    UndoStack stack;
    std::vector<int> log;
    MeasurementDocument document;
    UndoTarget target{document};
    EXPECT_TRUE(stack.IsClean());
    EXPECT_FALSE(stack.Undo(target));
    // A null step is ignored and leaves nothing to undo.
    stack.Push(nullptr);
    EXPECT_FALSE(stack.CanUndo());

    for (int i = 0; i < 3; ++i) {
        log.push_back(i);
        stack.Push(std::make_unique<LogStep>(log, i, 0));
    }
    EXPECT_FALSE(stack.IsClean());
    stack.Undo(target);
    stack.MarkClean();  // saved with two steps done
    stack.Redo(target);
    EXPECT_FALSE(stack.IsClean());
    stack.Undo(target);
    EXPECT_TRUE(stack.IsClean());
    // One step below the mark is as unsaved as one above it; the log now holds only 0.
    stack.Undo(target);
    EXPECT_FALSE(stack.IsClean());
    EXPECT_EQ(log, (std::vector<int>{0}));

    // A new change forgets the undone steps, and with them the saved position.
    log.push_back(9);
    // Steps 1 and 2 are discarded here. The mark stood at two steps done, and 0 followed by 9 is
    // also two steps but not the saved state, so the mark has to go too.
    stack.Push(std::make_unique<LogStep>(log, 9, 0));
    EXPECT_FALSE(stack.CanRedo());
    stack.Undo(target);
    EXPECT_FALSE(stack.IsClean());
    EXPECT_EQ(stack.RedoCount(), 1u);

    stack.MarkClean();
    // Clearing makes the emptied stack count as clean, although the mark was set with one step
    // done.
    stack.Clear();
    EXPECT_TRUE(stack.IsClean());
    EXPECT_FALSE(stack.CanUndo());
    EXPECT_FALSE(stack.CanRedo());
}

TEST(UndoStack, UndoAndRedoDropAHeldFirstTangentPick)
{
    UndoStack stack;
    std::vector<int> log{0};
    stack.Push(std::make_unique<LogStep>(log, 0, 0));
    MeasurementDocument document;
    UndoTarget target{document};
    // The pick is set again on each pass, so undo and redo are each shown to reset it to -1.
    for (bool undo : {true, false}) {
        document.dimensions.pendingFirst = 3;
        ASSERT_TRUE(undo ? stack.Undo(target) : stack.Redo(target));
        EXPECT_EQ(document.dimensions.pendingFirst, -1);
    }
}

}  // namespace
