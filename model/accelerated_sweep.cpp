#include "model/accelerated_sweep.h"

#include <algorithm>

#include "model/particle_steps.h"

namespace zym {

namespace {

// Sorts slots in place; most lists sorted here hold a few.
void sortSlots(int16_t* first, int16_t* last)
{
    if (last - first > 16) {
        std::sort(first, last);
        return;
    }
    for (int16_t* i = first + 1; i < last; ++i) {
        const int16_t value = *i;
        int16_t* j = i;
        for (; j > first && *(j - 1) > value; --j) *j = *(j - 1);
        *j = value;
    }
}

}  // namespace

void AcceleratedSweep::runStarting()
{
    lab_ = &rules_->laboratory();
    draws_ = rules_->draws();
    const Laboratory& lab = *lab_;
    const Rect& field = rules_->environment().geometry.fieldRect;
    grid_.reset(field);
    // Only moving figures ask the grid, and only about the rows their
    // contact regions cover (they move sideways): particles elsewhere
    // stay out of it.
    gridRowsTop_ = field.top - 64;
    gridRows_.assign(size_t(std::max(0, field.height() + 128)), 0);
    for (int i = 1; i <= lab.individualCount; ++i) {
        const Individual& ind = lab.individualTable[size_t(i)];
        if (!ind.mobile) continue;
        const Rect& b = ind.contactRegion.bounds();
        for (int v = std::max(b.top, gridRowsTop_); v < std::min<int>(b.bottom, gridRowsTop_ + int(gridRows_.size())); ++v)
            gridRows_[size_t(v - gridRowsTop_)] = 1;
    }
    contactCells_.assign(size_t(lab.individualCount) + 1, {});
    mobile_.assign(size_t(lab.individualCount) + 1, 0);
    for (int i = 1; i <= lab.individualCount; ++i) {
        contactCells_[size_t(i)] = grid_.cellsCovering(lab.individualTable[size_t(i)].contactRegion.bounds());
        mobile_[size_t(i)] = lab.individualTable[size_t(i)].mobile;
    }
    asks_ = mobile_;
    asks_.resize(asks_.size() + RunRules::kMarkPadding, 0);
    due_.clear();
    heightKey_.assign(1, kPastKeys);
    keyCount_.clear();
    heightCursor_ = 0;
    dueChanged();
    still_.build(lab);
    notes_.resize(std::max(notes_.size(), size_t(lab.individualCount) + 1));
    for (std::vector<Note>& notes : notes_) notes.clear();
    freeIdentities_.clear();
    for (int id = Laboratory::kMaxParticles; id >= 1; --id) freeIdentities_.push_back(int16_t(id));
}

void AcceleratedSweep::dayStarting()
{
    // Queue every particle by the smallest individual limit that lets it move:
    // a particle moves once limit >= y, that is limit >= ceil(y). Counting
    // sort over the field's heights keeps slot order within a height.
    const int p = rules_->particleCount();
    const Rect& field = rules_->environment().geometry.fieldRect;
    const int lo = field.top - 64, hi = field.bottom + 64;
    byHeight_.resize(size_t(p));
    heightKey_.resize(size_t(p) + 1);
    heightKey_[size_t(p)] = kPastKeys;
    const double least_y = lo, most_y = hi + 1;
    auto keyOf = [&](int j) {
        // ceil(y) between lo and hi + 1, which are whole: the height is held
        // between them first. Truncation, plus one for a positive fraction
        // (the library's ceil is a call on the baseline instruction set).
        const double y = std::clamp(lab_->particleTable[size_t(j)].y, least_y, most_y);
        const int t = int(y);
        return t + int(y > t);
    };
    // Counted by key from lo, in a table that is all zero between days; only
    // the heights between the lowest and the highest key are summed. Through
    // plain pointers: the stores into the queue cannot then make the
    // compiler read the tables' places again for each particle.
    keyCount_.resize(size_t(hi + 2 - lo));
    int* const count = keyCount_.data();
    int16_t* const keys = slotKey_.data();
    int least = hi + 1, most = lo;
    for (int j = 1; j <= p; ++j) {
        const int key = keyOf(j);
        keys[j] = int16_t(key);
        ++count[key - lo];
        least = std::min(least, key);
        most = std::max(most, key);
    }
    int sum = 0;
    for (int k = least - lo; k <= most - lo; ++k) {
        const int here = count[k];
        count[k] = sum;
        sum += here;
    }
    int16_t* const slots = byHeight_.data();
    int16_t* const heights = heightKey_.data();
    for (int j = 1; j <= p; ++j) {
        const int key = keys[j];
        const int at = count[key - lo]++;
        slots[at] = int16_t(j);
        heights[at] = int16_t(key);
        heightIndex_[size_t(j)] = int16_t(at);
    }
    if (least <= most) std::fill(count + (least - lo), count + (most - lo + 1), 0);
    std::fill(moveState_.begin() + 1, moveState_.begin() + 1 + p, MoveState::Waiting);
    heightCursor_ = 0;
    due_.clear();
    dueChanged();
}

void AcceleratedSweep::figureMoved(int i)
{
    // A figure moves sideways only, keeping its rows of cells.
    grid_.movedSideways(contactCells_[size_t(i)], lab_->individualTable[size_t(i)].contactRegion.bounds());
}

[[gnu::always_inline]] inline void AcceleratedSweep::noteLanding(int slot, int h, int v)
{
    const int id = identityOf_[size_t(slot)];
    const uint32_t landing = ++landing_[size_t(id)];
    // Most landings are held by no still figure: that path stays short.
    if (const int n = still_.holding(h, v, holding_.data())) leaveNotes(n, id, landing);
}

void AcceleratedSweep::leaveNotes(int n, int id, uint32_t landing)
{
    for (int k = 0; k < n; ++k) {
        const size_t i = size_t(holding_[size_t(k)]);
        notes_[i].push_back({int16_t(id), landing});
        asks_[i] = 1;
    }
}

void AcceleratedSweep::touchFound(int i)
{
    Individual& ind = lab_->individualTable[size_t(i)];
    const Region& contact = ind.contactRegion;
    int found = 0;
    if (ind.mobile) {
        found = grid_.collectInside(contactCells_[size_t(i)], contact.bounds(), candidates_.data());
    } else {
        // The notes still current are the particles in the region now;
        // stale ones go.
        std::vector<Note>& notes = notes_[size_t(i)];
        size_t kept = 0;
        for (const Note& n : notes) {
            const bool current = landing_[size_t(n.particle)] == n.landing;
            notes[kept] = n;
            candidates_[size_t(found)] = slotOf_[size_t(n.particle)];
            kept += current;
            found += current;
        }
        notes.resize(kept);
        asks_[size_t(i)] = kept != 0;
    }
    if (found == 0) return;
    if (ind.infected && !ind.mobile) {
        // Every touch of an infected figure only marks it.
        ind.needsRepaint = true;
        if (!draws_) leaveIndex(i);
        return;
    }
    if (found > 1) sortSlots(candidates_.data(), candidates_.data() + found);
    // Only the touch that infects renumbers a slot (RunRules::touchIndividual),
    // and once the individual is infected further touches only mark the
    // figure, which is already marked: the first touch that infects ends
    // this step, so slot renumbering never disturbs the candidate list.
    for (int k = 0; k < found; ++k) {
        const int j = candidates_[size_t(k)];
        if (ind.mobile && !contact.contains(grid_.centre(j))) continue;
        rules_->touchIndividual(*this, i, j);
        if (ind.infected) {
            if (!draws_ && !ind.mobile) leaveIndex(i);
            return;
        }
    }
}

void AcceleratedSweep::leaveIndex(int i)
{
    still_.remove(i);
    notes_[size_t(i)].clear();
    asks_[size_t(i)] = 0;
}

void AcceleratedSweep::moveDue(int limit)
{
    // Particles whose height this individual's limit reaches become due.
    const size_t from = heightCursor_;
    int previous = 0;
    bool ordered = due_.empty();
    const int16_t* const keys = heightKey_.data();
    const int16_t* const slots = byHeight_.data();
    const int reach = std::min(limit, kPastKeys - 1);  // the walk stops at the end
    while (keys[heightCursor_] <= reach) {
        const int s = slots[heightCursor_++];
        if (s == 0) continue;
        moveState_[size_t(s)] = MoveState::Due;
        ordered &= s > previous;
        previous = s;
    }
    // Due particles move in slot order. Those already in it, and alone due,
    // move straight from the queue; others are gathered and sorted. A
    // particle renamed into a slot the sweep has passed waits for a later
    // individual (back into due_).
    if (ordered) {
        sweepFirst_ = byHeight_.data() + from;
        sweepLast_ = byHeight_.data() + heightCursor_;
    } else {
        for (size_t k = from; k < heightCursor_; ++k)
            if (byHeight_[k]) due_.push_back(byHeight_[k]);
        sweep_.swap(due_);
        due_.clear();
        sortSlots(sweep_.data(), sweep_.data() + sweep_.size());
        sweepFirst_ = sweep_.data();
        sweepLast_ = sweep_.data() + sweep_.size();
    }
    sweepingMoves_ = true;
    for (int16_t* at = sweepFirst_; at != sweepLast_; ++at) {
        const int j = *at;
        if (j == 0) continue;
        moveState_[size_t(j)] = MoveState::Done;
        rules_->moveParticle(*this, j, limit);
    }
    sweepingMoves_ = false;
    sweep_.clear();
    dueChanged();
}

void AcceleratedSweep::renameDue(int slot, int to)
{
    renameInDue(slot, to);
    dueChanged();
}

void AcceleratedSweep::renameInDue(int slot, int to)
{
    if (sweepingMoves_) {
        // During a sweep the due slots are in its range; the renamed one is
        // the last slot, so it stands at the end. It has been passed.
        for (int16_t* at = sweepLast_; at != sweepFirst_;)
            if (*--at == slot) {
                *at = 0;
                if (to) due_.push_back(int16_t(to));
                return;
            }
    }
    for (auto& d : due_)
        if (d == slot) {
            if (to) {
                d = int16_t(to);
            } else {
                d = due_.back();
                due_.pop_back();
            }
            return;
        }
}

void AcceleratedSweep::particleEmitted(int slot, Point centre)
{
    const size_t j = size_t(slot);
    inGrid_[j] = gridRow(centre.v);
    if (inGrid_[j]) grid_.insert(slot, centre.h, centre.v);
    moveState_[j] = MoveState::Done;
    const int id = freeIdentities_.back();
    freeIdentities_.pop_back();
    identityOf_[j] = int16_t(id);
    slotOf_[size_t(id)] = int16_t(slot);
    noteLanding(slot, centre.h, centre.v);
}

[[gnu::always_inline]] inline void AcceleratedSweep::particleLanded(int slot, Point centre)
{
    const size_t j = size_t(slot);
    const bool wanted = gridRow(centre.v);
    if (wanted && inGrid_[j])
        grid_.move(slot, centre.h, centre.v);
    else if (wanted)
        grid_.insert(slot, centre.h, centre.v);
    else if (inGrid_[j])
        grid_.erase(slot);
    inGrid_[j] = wanted;
    noteLanding(slot, centre.h, centre.v);
}

void AcceleratedSweep::particleRemoving(int slot, int last)
{
    const size_t j = size_t(slot);
    if (inGrid_[j]) grid_.erase(slot);
    const int id = identityOf_[j];
    ++landing_[size_t(id)];
    freeIdentities_.push_back(int16_t(id));
    if (moveState_[j] == MoveState::Waiting) byHeight_[size_t(heightIndex_[j])] = 0;
    if (moveState_[j] == MoveState::Due) renameDue(slot, 0);
    if (slot >= last) return;
    const size_t p = size_t(last);
    if (inGrid_[p]) grid_.rename(last, slot);
    inGrid_[j] = inGrid_[p];
    identityOf_[j] = identityOf_[p];
    slotOf_[size_t(identityOf_[j])] = int16_t(slot);
    const MoveState state = moveState_[p];
    moveState_[j] = state;
    if (state == MoveState::Waiting) {
        heightIndex_[j] = heightIndex_[p];
        byHeight_[size_t(heightIndex_[j])] = int16_t(slot);
    } else if (state == MoveState::Due) {
        renameDue(last, slot);
    }
}

}  // namespace zym
