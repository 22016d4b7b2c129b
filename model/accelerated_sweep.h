#pragma once
// The contact sweep that finds an individual's touches and moves without
// looking at every particle slot, with exactly the straightforward sweep's
// touches and moves, in the same order:
// - a still figure learns of the particles in its contact region from the
//   particles: one that lands leaves a note with every still figure whose
//   region holds its centre (StillFigureIndex), and the figure reads its
//   notes that are still current;
// - a moving figure asks a grid of particle centres (CentreGrid), which
//   holds only the particles in the rows moving figures cover;
// - particles wait for their moves in a queue by height, and become due when
//   an individual's limit reaches them; due particles move in slot order.

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "model/centre_grid.h"
#include "model/contact_sweep.h"
#include "model/run_rules.h"
#include "model/still_figure_index.h"

namespace zym {

class AcceleratedSweep final : public ContactSweep {
public:
    // The sweep's tables are kept from one run to the next, so a run
    // allocates nothing once the first has grown them.
    void bind(RunRules& rules) { rules_ = &rules; }

    void runStarting() override;
    void dayStarting() override;
    void figureMoved(int i) override;
    // Most individuals touch nothing and find no particle due: they learn
    // it here, from tables of a few bytes an individual.
    void touchParticles(int i) override
    {
        if (asks_[size_t(i)]) touchFound(i);
    }
    void moveParticles(int limit) override
    {
        if (limit >= nextDue_) moveDue(limit);
    }
    // For a day's loop that skips idle individuals: by individual, whether
    // it has anything to touch (notes to read, or it moves), and the least
    // move limit that finds particles to move.
    // The table holds RunRules::kMarkPadding bytes past the last individual.
    const uint8_t* asking() const { return asks_.data(); }
    int nextDue() const { return nextDue_; }

    void particleEmitted(int slot, Point centre) override;
    // Made inside the moves (moveDue): a landing as a call of its own saved
    // and restored six registers on each of the 3 million of a long batch.
    void particleLanded(int slot, Point centre) override;
    void particleRemoving(int slot, int last) override;

private:
    enum class MoveState : uint8_t { Waiting, Due, Done };
    static constexpr size_t kSlots = Laboratory::kMaxParticles + 2;

    void touchFound(int i);
    // Without drawing, an infected still figure has nothing left to learn:
    // its touches would only mark it for a repaint. It leaves the index and
    // drops its notes.
    void leaveIndex(int i);
    void moveDue(int limit);
    // The due particle in `slot` was removed, or moved to slot `to` (0: removed).
    void renameDue(int slot, int to);
    void renameInDue(int slot, int to);
    // Leaves a note of the particle in slot with every still figure whose
    // region holds (h, v). Made inside each landing and emission: a call of
    // its own saved and restored six registers on every landing.
    void noteLanding(int slot, int h, int v);
    // Notes the landing with the n figures in holding_ (out of line: the
    // vectors' growth would weigh on every landing's path).
    [[gnu::noinline]] void leaveNotes(int n, int id, uint32_t landing);
    // The queue and the due list changed: the least limit that finds work.
    void dueChanged()
    {
        const int key = heightKey_[heightCursor_];
        nextDue_ = !due_.empty() ? INT_MIN : key != kPastKeys ? key : INT_MAX;
    }
    bool gridRow(int v) const
    {
        return size_t(v - gridRowsTop_) < gridRows_.size() && gridRows_[size_t(v - gridRowsTop_)];
    }

    RunRules* rules_ = nullptr;
    Laboratory* lab_ = nullptr;
    bool draws_ = true;  // the run's host draws: repaint marks are kept up

    CentreGrid grid_;
    std::vector<uint8_t> gridRows_;  // from gridRowsTop_ down: rows a moving figure asks about
    int gridRowsTop_ = 0;
    std::array<uint8_t, kSlots> inGrid_{};  // by slot
    std::array<MoveState, kSlots> moveState_{};
    std::vector<int16_t> due_;       // slots whose move is due and not yet made
    std::vector<int16_t> sweep_;     // due slots gathered for a sweep, sorted
    // The due slots of the sweep in progress, in slot order (0: passed or
    // removed): sweep_, or a stretch of the queue already in slot order.
    int16_t* sweepFirst_ = nullptr;
    int16_t* sweepLast_ = nullptr;
    std::vector<int16_t> byHeight_;  // waiting slots by the smallest limit that lets them move
    std::vector<int16_t> heightKey_;  // their keys, then kPastKeys
    // Past the queue's last key: above every key, and the walk through the
    // queue never passes it.
    static constexpr int16_t kPastKeys = INT16_MAX;
    std::array<int16_t, kSlots> heightIndex_{};
    std::array<int16_t, kSlots> slotKey_{};
    size_t heightCursor_ = 0;
    int nextDue_ = INT_MAX;  // see dueChanged()
    bool sweepingMoves_ = false;
    std::array<int16_t, kSlots> candidates_{};
    std::vector<int> keyCount_;  // by height from the queue's first key; all zero between days

    // Particles keep an identity across slot changes, and each landing or
    // removal makes the notes of the one before stale.
    struct Note {
        int16_t particle;  // identity
        uint32_t landing;
    };
    StillFigureIndex still_;
    std::vector<std::vector<Note>> notes_;  // by individual
    std::array<int16_t, Laboratory::kMaxIndividuals> holding_{};  // the figures a landing notes
    std::array<int16_t, kSlots> identityOf_{}, slotOf_{};
    std::array<uint32_t, kSlots> landing_{};
    std::vector<int16_t> freeIdentities_;
    std::vector<CentreGrid::CellRange> contactCells_;  // by individual
    std::vector<uint8_t> mobile_;                       // by individual
    std::vector<uint8_t> asks_;  // by individual: mobile, or holding notes
};

}  // namespace zym
