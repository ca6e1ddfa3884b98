// SPDX-License-Identifier: MIT
#include "document/ObjectViews.h"

#include <stdexcept>

// Walks an object's outline points, either straight from a stored array or by scanning the outline
// plane's bits run by run. begin() loads the first piece of the first run that reaches inside the
// ring, and Advance then takes the lowest set bit, moving to the next piece or run when the bits
// run out. Iterators compare by index alone, so the point count ends the walk; indexing counts
// past whole runs instead.
void OutlinePoints::const_iterator::Advance()
{
    for (;;) {
        if (bits_ != 0) {
            x_ = pieceX_ + __builtin_ctzll(bits_);
            bits_ &= bits_ - 1;
            return;
        }
        if (run_ == runsEnd_) return;
        // A piece covers pieceX_ to pieceX_ + 63: with pieceX_ 1 and innerLast_ 65 the difference
        // is 64, so a second piece holds pixel 65.
        if (innerLast_ - pieceX_ >= 64) {
            pieceX_ += 64;
        } else {
            for (++run_; run_ != runsEnd_; ++run_)
                if (plane_->InnerSpan(run_->row, run_->firstX, run_->lastX, pieceX_, innerLast_)) break;
            if (run_ == runsEnd_) return;
        }
        bits_ = plane_->PieceBits(run_->row, pieceX_, innerLast_);
    }
}

OutlinePoints::const_iterator OutlinePoints::begin() const
{
    const_iterator it;
    it.count_ = count_;
    if (stored_ || count_ == 0) {
        it.stored_ = stored_;
        return it;
    }
    it.plane_ = plane_;
    it.run_ = runs_;
    it.runsEnd_ = runs_ + runCount_;
    for (; it.run_ != it.runsEnd_; ++it.run_)
        if (plane_->InnerSpan(it.run_->row, it.run_->firstX, it.run_->lastX, it.pieceX_, it.innerLast_)) break;
    if (it.run_ != it.runsEnd_) it.bits_ = plane_->PieceBits(it.run_->row, it.pieceX_, it.innerLast_);
    it.Advance();
    return it;
}

OutlinePoints::const_iterator OutlinePoints::end() const
{
    const_iterator it;
    it.stored_ = stored_ ? stored_ + count_ : nullptr;
    it.index_ = count_;
    it.count_ = count_;
    return it;
}

PixelPos OutlinePoints::operator[](size_t i) const
{
    if (i >= count_) throw std::out_of_range("outline point index");
    if (stored_) return stored_[i];
    for (const RunRecord* run = runs_; run != runs_ + runCount_; ++run) {
        const size_t n = plane_->CountRun(run->row, run->firstX, run->lastX);
        // Skips whole runs: with runs of 3 and 5 points, i = 4 becomes 1, the second point of the
        // second run.
        if (i >= n) {
            i -= n;
            continue;
        }
        PixelPos found{run->row, 0};
        plane_->ForEachPoint(run->row, run->firstX, run->lastX, [&](int32_t x) {
            // Once i passes 0 it wraps to the largest size_t, so later points of the run leave x
            // alone.
            if (i-- == 0) found.x = x;
        });
        return found;
    }
    throw std::out_of_range("outline point index");  // the plane holds fewer points than counted
}

std::vector<PixelPos> OutlinePoints::ToVector() const
{
    std::vector<PixelPos> points;
    points.reserve(count_);
    for (const_iterator it = begin(), e = end(); it != e; ++it) points.push_back(*it);
    return points;
}

bool operator==(const OutlinePoints& a, const std::vector<PixelPos>& b)
{
    if (a.size() != b.size()) return false;
    size_t i = 0;
    for (OutlinePoints::const_iterator it = a.begin(), e = a.end(); it != e; ++it, ++i)
        if (*it != b[i]) return false;
    return true;
}

ObjectParts::ObjectParts(const CRally& object)
    : runs(object.runs.begin(), object.runs.end()), perimeter(object.perimeter), area(object.area),
      overlapCount(object.overlapCount), centreRow(object.centreRow), centreX(object.centreX),
      objectIndex(object.objectIndex)
{
    // The points are copied out, so they outlive changes to the list the view reads.
    outline.pixels = PixelList(object.outline.pixels.ToVector());
}
