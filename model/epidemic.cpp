#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/epidemic_run.h"
#include "model/experiment_header.h"

namespace zym {

int survivalThreshold(int denominator)
{
    if (denominator < 2) return 0;  // only a damaged document brings one: every contact infects
    return int(roundHalfAway(1000.0 * std::exp(std::log(1.0 - 1.0 / double(denominator)) / 5.0)));
}

namespace {

// Starting directions of a particle, cosine and sine; vertical grows downwards.
constexpr double kDirections[6][2] = {
    {0.0, 0.0}, {0.309, 0.951}, {-0.809, 0.588}, {-0.809, -0.588}, {0.309, -0.951}, {1.0, 0.0},
};

// A move turns a particle by s = k / 100 for a drawn k in -10..10, scaled
// by c = 1 - s^2 / 2; the 21 pairs are worked out once, by the same
// operations.
struct Turn {
    double s, c;
};
struct TurnTable {
    std::array<Turn, 21> byDraw;
    TurnTable()
    {
        for (int k = -10; k <= 10; ++k) {
            const double s = k / 100.0;
            byDraw[size_t(k + 10)] = {s, 1 - s * s / 2};
        }
    }
};
const TurnTable kTurns;

constexpr int kLiveCurveColumns = 127;
constexpr int kSameCountLimit = 50;

// Where particle centres are, by cell, so that an individual only looks at
// the particles near its contact region. Slots are linked per cell; a slot's
// links, centre and cell sit together, so walking a cell reads one record
// per particle.
class CentreGrid {
public:
    struct CellRange {
        int16_t column0 = 0, column1 = -1, row0 = 0, row1 = -1;
    };

    void reset(const Rect& field)
    {
        originH_ = field.left - 64;
        originV_ = field.top - 64;
        // Cells of a power of two pixels, at most 64 columns, so a row's
        // occupied cells fit one mask.
        const int width = std::max(0, field.width() + 128), height = std::max(0, field.height() + 128);
        shiftH_ = 4;
        while ((width >> shiftH_) >= 64) ++shiftH_;
        shiftV_ = 4;
        while ((height >> shiftV_) >= 256) ++shiftV_;
        columns_ = (width >> shiftH_) + 1;
        rows_ = (height >> shiftV_) + 1;
        head_.assign(size_t(columns_ * rows_), 0);
        count_.assign(size_t(columns_ * rows_), 0);
        occupied_.assign(size_t(rows_), 0);
    }
    void insert(int slot, int h, int v)
    {
        Node& node = nodes_[size_t(slot)];
        node.h = h;
        node.v = v;
        link(slot, row(v) * columns_ + column(h));
    }
    void erase(int slot)
    {
        const Node& node = nodes_[size_t(slot)];
        const int p = node.prev, n = node.next, c = node.cell;
        if (p)
            nodes_[size_t(p)].next = int16_t(n);
        else
            head_[size_t(c)] = int16_t(n);
        if (n) nodes_[size_t(n)].prev = int16_t(p);
        if (--count_[size_t(c)] == 0) occupied_[size_t(c / columns_)] &= ~(uint64_t(1) << (c % columns_));
    }
    void move(int slot, int h, int v)
    {
        Node& node = nodes_[size_t(slot)];
        node.h = h;
        node.v = v;
        const int c = row(v) * columns_ + column(h);
        if (c == node.cell) return;
        erase(slot);
        link(slot, c);
    }
    // The particle linked as slot `from` is now slot `to` (a free slot).
    void rename(int from, int to)
    {
        const Node& node = nodes_[size_t(to)] = nodes_[size_t(from)];
        if (node.prev)
            nodes_[size_t(node.prev)].next = int16_t(to);
        else
            head_[size_t(node.cell)] = int16_t(to);
        if (node.next) nodes_[size_t(node.next)].prev = int16_t(to);
    }
    // The cells that may hold a centre inside the rectangle.
    CellRange cellsCovering(const Rect& r) const
    {
        if (r.empty()) return {};
        return {int16_t(column(r.left)), int16_t(column(r.right - 1)), int16_t(row(r.top)), int16_t(row(r.bottom - 1))};
    }
    // Writes the slot of every particle whose centre lies inside the
    // rectangle to out, in no particular order; returns how many.
    int collectInside(const CellRange& cells, const Rect& r, int16_t* out) const
    {
        if (cells.column1 < cells.column0) return 0;
        const uint64_t columnsWanted =
            (~uint64_t(0) >> (63 - cells.column1)) & (~uint64_t(0) << cells.column0);
        // Unsigned differences test both ends of a range at once.
        const unsigned width = unsigned(r.right - r.left), height = unsigned(r.bottom - r.top);
        // Most boxes meet no occupied cell: find that out without branching
        // on each row.
        uint64_t any = 0;
        for (int rr = cells.row0; rr <= cells.row1; ++rr) any |= occupied_[size_t(rr)];
        if ((any & columnsWanted) == 0) return 0;
        int n = 0;
        for (int rr = cells.row0; rr <= cells.row1; ++rr) {
            uint64_t cellsHere = occupied_[size_t(rr)] & columnsWanted;
            const int16_t* line = &head_[size_t(rr * columns_)];
            while (cellsHere) {
                const int cc = __builtin_ctzll(cellsHere);
                cellsHere &= cellsHere - 1;
                for (int s = line[cc]; s;) {
                    const Node& node = nodes_[size_t(s)];
                    out[n] = int16_t(s);
                    n += unsigned(node.h - r.left) < width && unsigned(node.v - r.top) < height;
                    s = node.next;
                }
            }
        }
        return n;
    }
    Point centre(int slot) const { return {nodes_[size_t(slot)].h, nodes_[size_t(slot)].v}; }

private:
    struct Node {
        int h = 0, v = 0;  // the centre
        int cell = 0;
        int16_t prev = 0, next = 0;
    };

    int column(int h) const { return std::clamp((h - originH_) >> shiftH_, 0, columns_ - 1); }
    int row(int v) const { return std::clamp((v - originV_) >> shiftV_, 0, rows_ - 1); }
    void link(int slot, int c)
    {
        if (count_[size_t(c)]++ == 0) occupied_[size_t(c / columns_)] |= uint64_t(1) << (c % columns_);
        Node& node = nodes_[size_t(slot)];
        node.cell = c;
        node.prev = 0;
        node.next = head_[size_t(c)];
        if (head_[size_t(c)]) nodes_[size_t(head_[size_t(c)])].prev = int16_t(slot);
        head_[size_t(c)] = int16_t(slot);
    }

    int originH_ = 0, originV_ = 0, shiftH_ = 4, shiftV_ = 4, columns_ = 1, rows_ = 1;
    std::vector<int16_t> head_;
    std::vector<int16_t> count_;     // particles per cell
    std::vector<uint64_t> occupied_;  // per row of cells, a bit per cell holding a particle
    std::array<Node, Laboratory::kMaxParticles + 2> nodes_{};
};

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

// The still figures by cell of their contact regions, for the question a
// particle asks where it lands: whose contact region holds my centre? A
// still figure's contact region stays put for the whole run. For each 8 x 8
// cell the index keeps, per figure whose region meets it, the cell's pixels
// inside that region as one 64-bit mask. Figures share their shape, so the
// masks of a shape at each of the 64 alignments to the cells are worked out
// once. A region wider than 64 pixels is asked directly.
class StillFigureIndex {
public:
    void build(const Laboratory& lab)
    {
        lab_ = &lab;
        asked_.clear();
        if (cellMasks_.size() > kKeptCellMasks) cellMasks_.clear();  // only odd shapes come so many
        Rect area{};
        bool first = true;
        for (int i = 1; i <= lab.individualCount; ++i) {
            const Individual& ind = lab.individualTable[size_t(i)];
            if (ind.mobile || ind.contactRegion.empty()) continue;
            const Rect& b = ind.contactRegion.bounds();
            area = first ? b
                         : Rect{std::min(area.top, b.top), std::min(area.left, b.left), std::max(area.bottom, b.bottom),
                                std::max(area.right, b.right)};
            first = false;
        }
        area_ = area;
        columns_ = first ? 0 : ((area.width() - 1) >> kCellShift) + 1;
        const int cellRows = first ? 0 : ((area.height() - 1) >> kCellShift) + 1;

        placed_.clear();
        const Region* previous = nullptr;  // the last region read as masks into rows_
        for (int i = 1; i <= lab.individualCount; ++i) {
            const Individual& ind = lab.individualTable[size_t(i)];
            const Region& contact = ind.contactRegion;
            if (ind.mobile || contact.empty()) continue;
            const Rect& b = contact.bounds();
            const int dv = b.top - area.top, dh = b.left - area.left;
            const int cell0 = (dv >> kCellShift) * columns_ + (dh >> kCellShift);
            if (!previous || !contact.sameShapeAs(*previous)) {
                rows_.resize(size_t(b.height()));
                if (!contact.toRowMasks(b.top, b.left, rows_.data(), b.height())) {
                    asked_.push_back(int16_t(i));
                    previous = nullptr;
                    continue;
                }
                previous = &contact;
            }
            placed_.push_back({i, cell0, cellMasksOf(rows_, dv & kCellMask, dh & kCellMask)});
        }

        first_.assign(size_t(columns_ * cellRows) + 1, 0);
        auto forEachCell = [&](const Placed& f, auto&& g) {
            const CellMasks& m = cellMasks_[f.masks];
            for (const CellMask& c : m.cells) g(f.cell0 + c.row * columns_ + c.column, c.pixels);
        };
        for (const Placed& f : placed_) forEachCell(f, [&](int cell, uint64_t) { ++first_[size_t(cell) + 1]; });
        for (size_t c = 1; c < first_.size(); ++c) first_[c] += first_[c - 1];
        pixels_.resize(size_t(first_.back()));
        figures_.resize(size_t(first_.back()));
        fill_.assign(first_.begin(), first_.end() - 1);
        for (const Placed& f : placed_)
            forEachCell(f, [&](int cell, uint64_t pixels) {
                const uint32_t at = fill_[size_t(cell)]++;
                pixels_[at] = pixels;
                figures_[at] = int16_t(f.individual);
            });
    }

    // Calls f(i) for every still figure i whose contact region holds (h, v),
    // in no particular order.
    template <class F>
    void forEachHolding(int h, int v, F&& f) const
    {
        for (int i : asked_)
            if (lab_->individualTable[size_t(i)].contactRegion.contains({h, v})) f(i);
        const unsigned dh = unsigned(h - area_.left), dv = unsigned(v - area_.top);
        if (dh >= unsigned(area_.width()) || dv >= unsigned(area_.height())) return;
        const size_t cell = size_t((dv >> kCellShift) * unsigned(columns_) + (dh >> kCellShift));
        const unsigned bit = ((dv & kCellMask) << kCellShift) | (dh & kCellMask);
        // Collected without a branch a figure, as the figures holding the
        // pixel follow no pattern.
        int16_t holding[kMaxPerCell];
        int n = 0;
        for (uint32_t k = first_[cell], end = first_[cell + 1]; k < end; ++k) {
            holding[n] = figures_[k];
            n += int((pixels_[k] >> bit) & 1);
        }
        for (int k = 0; k < n; ++k) f(holding[k]);
    }

private:
    static constexpr int kCellShift = 3;  // cells of 8 x 8 pixels
    static constexpr unsigned kCellMask = 7;
    // A cell holds at most one entry a figure.
    static constexpr int kMaxPerCell = Laboratory::kMaxIndividuals;
    struct CellMask {
        int row, column;  // cells below and right of the first
        uint64_t pixels;  // bit 8 y + x: pixel (x, y) of the cell
    };
    struct CellMasks {
        std::vector<uint64_t> shape;  // the region's row masks
        int alignV, alignH;           // where its bounds start within their first cell
        std::vector<CellMask> cells;  // the cells it meets
    };

    // The cell masks of a region with these row masks whose bounds start at
    // (alignH, alignV) within a cell, made on first use.
    uint32_t cellMasksOf(const std::vector<uint64_t>& rows, int alignV, int alignH)
    {
        for (size_t k = cellMasks_.size(); k-- > 0;) {
            const CellMasks& m = cellMasks_[k];
            if (m.alignV == alignV && m.alignH == alignH && m.shape == rows) return uint32_t(k);
        }
        CellMasks m{rows, alignV, alignH, {}};
        const int height = int(rows.size());
        const int cellRows = (alignV + height - 1) / 8 + 1;
        for (int r = 0; r < cellRows; ++r)
            for (int c = 0; c < (alignH + 64 - 1) / 8 + 1; ++c) {
                uint64_t pixels = 0;
                for (int y = 0; y < 8; ++y) {
                    const int row = r * 8 + y - alignV;  // in the region's masks
                    if (row < 0 || row >= height) continue;
                    const int shift = c * 8 - alignH;  // region column of the cell's first pixel
                    const uint64_t line = shift >= 64 ? 0 : shift >= 0 ? rows[size_t(row)] >> shift : rows[size_t(row)] << -shift;
                    pixels |= (line & 0xFF) << (8 * y);
                }
                if (pixels) m.cells.push_back({r, c, pixels});
            }
        cellMasks_.push_back(std::move(m));
        return uint32_t(cellMasks_.size() - 1);
    }

    // Each figure's cells, by shape and alignment.
    struct Placed {
        int individual;
        int cell0;       // the cell holding the top-left corner of its bounds
        uint32_t masks;  // its cell masks in cellMasks_
    };
    static constexpr size_t kKeptCellMasks = 256;

    const Laboratory* lab_ = nullptr;
    std::vector<Placed> placed_;
    std::vector<uint64_t> rows_;
    std::vector<uint32_t> fill_;
    Rect area_{};
    int columns_ = 0;
    std::vector<uint32_t> first_;    // by cell, where its entries start; one more at the end
    std::vector<uint64_t> pixels_;   // by entry: the cell's pixels in the figure's region
    std::vector<int16_t> figures_;   // by entry: the figure
    std::vector<CellMasks> cellMasks_;  // by shape and alignment, searched newest first, kept from run to run
    std::vector<int16_t> asked_;     // figures whose regions are too wide for the masks
};

class EpidemicRun {
public:
    // The run's tables and lists are kept from one run to the next, so a
    // run allocates nothing once the first has grown them.
    void bind(Laboratory& lab, const Environment& env, RunHost& host, SweepMethod method)
    {
        lab_ = &lab;
        s_ = &lab.store;
        env_ = &env;
        host_ = &host;
        fast_ = method == SweepMethod::Accelerated;
    }

    void run(const PopulationSettings& settings);

private:
    const InfectiousAgent& agent() const { return lab_->selectedAgent(); }
    int particleCount() const { return s_->particles[size_t(s_->liveSlot)]; }
    void setParticleCount(int p) { s_->particles[size_t(s_->liveSlot)] = uint16_t(p); }

    void advanceDay();
    void startDay();
    void individualStep(int i);
    void contactsStraightforward(int i);
    void contactsAccelerated(int i);
    void movesStraightforward(int limit);
    void movesAccelerated(int limit);
    void emitParticle(double x, double y);
    // Removes particle j; returns the slot whose particle moved into j, or 0.
    int removeParticle(int j);
    bool moveParticle(int j, int limit);
    void touchIndividual(int i, int j);

    // The due particle in `slot` was removed, or moved to slot `to` (0: removed).
    void renameDue(int slot, int to)
    {
        if (sweepingMoves_) {
            // During a sweep the due slots are in sweep_; the renamed one is
            // the last slot, so it stands at the end. It has been passed.
            for (auto it = sweep_.rbegin(); it != sweep_.rend(); ++it)
                if (*it == slot) {
                    *it = 0;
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

    static Point centreOf(const Particle& p)
    {
        return {int(roundHalfAway(p.x)) + 3, int(roundHalfAway(p.y)) + 3};
    }

    Laboratory* lab_ = nullptr;
    ExperimentStore* s_ = nullptr;
    const Environment* env_ = nullptr;
    RunHost* host_ = nullptr;
    bool fast_ = true;

    // Accelerated bookkeeping, by particle slot.
    enum class MoveState : uint8_t { Waiting, Due, Done };
    CentreGrid grid_;
    std::vector<uint8_t> gridRows_;  // from gridRowsTop_ down: rows a moving figure asks about
    int gridRowsTop_ = 0;
    bool gridRow(int v) const { return size_t(v - gridRowsTop_) < gridRows_.size() && gridRows_[size_t(v - gridRowsTop_)]; }
    std::array<uint8_t, Laboratory::kMaxParticles + 2> inGrid_{};  // by slot
    std::array<MoveState, Laboratory::kMaxParticles + 2> moveState_{};
    std::vector<int16_t> due_;    // slots whose move is due and not yet made
    std::vector<int16_t> sweep_;  // the due slots of the sweep in progress, in slot order
    std::vector<int16_t> byHeight_;                    // waiting slots by the smallest limit that lets them move
    std::vector<int16_t> heightKey_;
    std::array<int16_t, Laboratory::kMaxParticles + 2> heightIndex_{};
    std::array<int16_t, Laboratory::kMaxParticles + 2> slotKey_{};
    size_t heightCursor_ = 0;
    bool sweepingMoves_ = false;
    std::array<int16_t, Laboratory::kMaxParticles + 2> candidates_{};

    // Still figures learn of the particles in their contact regions from
    // the particles: a particle that lands leaves a note with every still
    // figure whose region holds its centre. Particles keep an identity
    // across slot changes, and each landing or removal makes the notes of
    // the one before stale.
    struct Note {
        int16_t particle;  // identity
        uint32_t landing;
    };
    void landed(int slot, int h, int v);
    StillFigureIndex still_;
    std::vector<std::vector<Note>> notes_;  // by individual
    std::array<int16_t, Laboratory::kMaxParticles + 2> identityOf_{}, slotOf_{};
    std::array<uint32_t, Laboratory::kMaxParticles + 2> landing_{};
    std::vector<int16_t> freeIdentities_;
    std::vector<CentreGrid::CellRange> contactCells_;  // by individual
    std::vector<int> keyCount_;
};

void EpidemicRun::run(const PopulationSettings& settings)
{
    if (s_->liveSlot >= ExperimentStore::kLastSlot) return;  // no slot left for a day

    host_->runStarting();
    lab_->laboratoryModified = true;
    lab_->runActive = true;
    setParticleCount(0);
    lab_->activeInfections = 0;
    writeExperimentHeader(*lab_, settings);
    lab_->unvaccinatedThreshold = int16_t(survivalThreshold(agent().infectionDenominator));
    lab_->vaccinatedThreshold = int16_t(survivalThreshold(agent().vaccinatedInfectionDenominator));
    if (fast_) {
        grid_.reset(env_->geometry.fieldRect);
        // Only moving figures ask the grid, and only about the rows their
        // contact regions cover (they move sideways): particles elsewhere
        // stay out of it.
        const Rect& field = env_->geometry.fieldRect;
        gridRowsTop_ = field.top - 64;
        gridRows_.assign(size_t(std::max(0, field.height() + 128)), 0);
        for (int i = 1; i <= lab_->individualCount; ++i) {
            const Individual& ind = lab_->individualTable[size_t(i)];
            if (!ind.mobile) continue;
            const Rect& b = ind.contactRegion.bounds();
            for (int v = std::max(b.top, gridRowsTop_); v < std::min<int>(b.bottom, gridRowsTop_ + int(gridRows_.size())); ++v)
                gridRows_[size_t(v - gridRowsTop_)] = 1;
        }
        contactCells_.assign(size_t(lab_->individualCount) + 1, {});
        for (int i = 1; i <= lab_->individualCount; ++i)
            contactCells_[size_t(i)] = grid_.cellsCovering(lab_->individualTable[size_t(i)].contactRegion.bounds());
        still_.build(*lab_);
        notes_.resize(std::max(notes_.size(), size_t(lab_->individualCount) + 1));
        for (std::vector<Note>& notes : notes_) notes.clear();
        freeIdentities_.clear();
        for (int id = Laboratory::kMaxParticles; id >= 1; --id) freeIdentities_.push_back(int16_t(id));
    }

    const Rect& field = env_->geometry.fieldRect;
    const int h = randomInt(env_->random, field.left + 5, field.right - 5);
    const int v = randomInt(env_->random, field.top + 5, field.bottom - 5);
    emitParticle(h, v);

    lab_->runControl.runStarting();
    int sameCount = 1, lastCount = 0;
    const int n = lab_->individualCount;
    for (;;) {
        advanceDay();
        startDay();
        for (int i = 1; i <= n; ++i) individualStep(i);
        host_->dayTurn();
        const int p = particleCount();
        if (p == lastCount) {
            ++sameCount;
        } else {
            lastCount = p;
            sameCount = 1;
        }
        // A stop request (the window is closing) also ends a pause.
        while (lab_->runControl.paused() && !lab_->runControl.stopRequested()) host_->pauseTurn();
        if (lab_->runControl.stopRequested() || (p == 0 && lab_->activeInfections <= 0) || s_->liveSlot >= ExperimentStore::kLastSlot ||
            sameCount >= kSameCountLimit)
            break;
    }
    lab_->runControl.runEnded();
    lab_->runActive = false;
    host_->runEnded();
}

void EpidemicRun::advanceDay()
{
    lab_->dayNumber = uint16_t(s_->liveSlot - s_->currentStart);
    const int day = lab_->dayNumber;
    const int w = std::clamp(env_->geometry.curveWidth, 0, kLiveCurveColumns);
    const int left = env_->geometry.curveLeft;
    if (day > w) {
        for (int k = 0; k <= w; ++k) host_->drawCurveDay(left + k, day - w + k);
    } else {
        for (int k = 1; k <= day; ++k) host_->drawCurveDay(left + w - day + k, k);
    }
    const size_t slot = size_t(s_->liveSlot) + 1;
    s_->particles[slot] = s_->particles[slot - 1];
    s_->uninfectedUnvaccinated[slot] = s_->uninfectedUnvaccinated[slot - 1];
    s_->uninfectedVaccinated[slot] = s_->uninfectedVaccinated[slot - 1];
    s_->liveSlot = int16_t(slot);
    // The header counts every recorded day as it comes, so that the chain of
    // experiments holds at every turn the run gives (a save made then is a
    // whole laboratory).
    currentHeader(*s_).dayCount() = uint16_t(s_->liveSlot - s_->currentStart);
    // A day recorded after a save is a change the user would lose on close.
    lab_->laboratoryModified = true;
    host_->showDayNumber(day + 1);
}

void EpidemicRun::startDay()
{
    const int p = particleCount();
    for (int j = 1; j <= p; ++j) lab_->particleTable[size_t(j)].movedToday = false;
    if (!fast_) return;

    // Queue every particle by the smallest individual limit that lets it move:
    // a particle moves once limit >= y, that is limit >= ceil(y). Counting
    // sort over the field's heights keeps slot order within a height.
    const Rect& field = env_->geometry.fieldRect;
    const int lo = field.top - 64, hi = field.bottom + 64;
    keyCount_.assign(size_t(hi - lo + 2), 0);
    byHeight_.assign(size_t(p), 0);
    heightKey_.assign(size_t(p), 0);
    auto keyOf = [&](int j) {
        return std::clamp(int(std::ceil(std::clamp(lab_->particleTable[size_t(j)].y, -30000.0, 30000.0))), lo, hi + 1);
    };
    for (int j = 1; j <= p; ++j) {
        slotKey_[size_t(j)] = int16_t(keyOf(j));
        ++keyCount_[size_t(slotKey_[size_t(j)] - lo)];
    }
    int sum = 0;
    for (int& c : keyCount_) {
        const int here = c;
        c = sum;
        sum += here;
    }
    for (int j = 1; j <= p; ++j) {
        const int key = slotKey_[size_t(j)];
        const int at = keyCount_[size_t(key - lo)]++;
        byHeight_[size_t(at)] = int16_t(j);
        heightKey_[size_t(at)] = int16_t(key);
        heightIndex_[size_t(j)] = int16_t(at);
        moveState_[size_t(j)] = MoveState::Waiting;
    }
    heightCursor_ = 0;
    due_.clear();
}

void EpidemicRun::individualStep(int i)
{
    Individual& ind = lab_->individualTable[size_t(i)];
    const InfectiousAgent& a = agent();
    const Rect& field = env_->geometry.fieldRect;

    if (ind.mobile) {
        int d = int(roundHalfAway(ind.dx));
        if (ind.x > field.right - ind.dx - 15) {
            d = int(roundHalfAway(field.left - ind.x));
            ind.x = field.left;
        } else if (ind.x < field.left - ind.dx) {
            d = int(roundHalfAway(field.right - 15 - ind.x));
            ind.x = field.right - 15;
        } else {
            ind.x += ind.dx;
        }
        host_->eraseIndividual(i);
        ind.bodyRegion.offset(d, 0);
        ind.outlineRegion.offset(d, 0);
        ind.contactRegion.offset(d, 0);
        if (fast_) contactCells_[size_t(i)] = grid_.cellsCovering(ind.contactRegion.bounds());
    }

    if (ind.infected && ind.latencyLeft >= 0) {
        if (ind.latencyLeft == 0) ind.contagiousLeft = a.contagiousLength;
        ind.latencyLeft = int16_t(ind.latencyLeft - 1);
    }

    if (ind.contagiousLeft > 0) {
        const int r = randomInt(env_->random, 1, 4 * ind.contagiousLeft);
        if (ind.emissionBudget >= r) {
            ind.emissionBudget = int16_t(ind.emissionBudget - 4);
            emitParticle(ind.x, ind.row);
        }
        ind.contagiousLeft = int16_t(ind.contagiousLeft - 1);
        if (ind.contagiousLeft == 0) lab_->activeInfections = int16_t(lab_->activeInfections - 1);
    }

    host_->paintIndividual(i);

    if (fast_) {
        contactsAccelerated(i);
        movesAccelerated(ind.row + 53);
    } else {
        contactsStraightforward(i);
        movesStraightforward(ind.row + 53);
    }
}

void EpidemicRun::contactsStraightforward(int i)
{
    const Region& contact = lab_->individualTable[size_t(i)].contactRegion;
    for (int j = 1; j <= particleCount(); ++j)
        if (contact.contains(centreOf(lab_->particleTable[size_t(j)]))) touchIndividual(i, j);
}

void EpidemicRun::landed(int slot, int h, int v)
{
    const int id = identityOf_[size_t(slot)];
    const uint32_t landing = ++landing_[size_t(id)];
    still_.forEachHolding(h, v, [&](int i) { notes_[size_t(i)].push_back({int16_t(id), landing}); });
}

void EpidemicRun::contactsAccelerated(int i)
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
    }
    if (found == 0) return;
    if (ind.infected && !ind.mobile) {
        // Every touch of an infected figure only marks it.
        ind.needsRepaint = true;
        return;
    }
    sortSlots(candidates_.data(), candidates_.data() + found);
    // A touch only absorbs a particle when it infects, and once the
    // individual is infected further touches only mark the figure, which is
    // already marked: the first touch that infects ends this step, so slot
    // renumbering never disturbs the candidate list.
    for (int k = 0; k < found; ++k) {
        const int j = candidates_[size_t(k)];
        if (ind.mobile && !contact.contains(grid_.centre(j))) continue;
        touchIndividual(i, j);
        if (ind.infected) return;
    }
}

void EpidemicRun::movesStraightforward(int limit)
{
    for (int j = 1; j <= particleCount(); ++j)
        if (!lab_->particleTable[size_t(j)].movedToday) moveParticle(j, limit);
}

void EpidemicRun::movesAccelerated(int limit)
{
    // Particles whose height this individual's limit reaches become due.
    while (heightCursor_ < byHeight_.size() && heightKey_[heightCursor_] <= limit) {
        const int s = byHeight_[heightCursor_++];
        if (s == 0) continue;
        moveState_[size_t(s)] = MoveState::Due;
        due_.push_back(int16_t(s));
    }
    if (due_.empty()) return;
    // Due particles move in slot order. A particle renamed into a slot the
    // sweep has passed waits for a later individual (back into due_).
    sweep_.swap(due_);
    due_.clear();
    sortSlots(sweep_.data(), sweep_.data() + sweep_.size());
    sweepingMoves_ = true;
    for (size_t k = 0; k < sweep_.size(); ++k)
        if (sweep_[k]) moveParticle(sweep_[k], limit);
    sweepingMoves_ = false;
    sweep_.clear();
}

void EpidemicRun::emitParticle(double x, double y)
{
    const int p = particleCount();
    if (p >= Laboratory::kMaxParticles) return;
    setParticleCount(p + 1);
    host_->showParticleCount();
    Particle& particle = lab_->particleTable[size_t(p + 1)];
    particle.bounds = Rect{int(roundHalfAway(y + 16)), int(roundHalfAway(x)), int(roundHalfAway(y + 16)) + 12,
                           int(roundHalfAway(x)) + 12};
    const int k = randomInt(env_->random, 1, 5);
    particle.dx = 5 * kDirections[k][0];
    particle.dy = 5 * kDirections[k][1];
    particle.x = x;
    particle.y = y + 16;
    particle.distance = 0;
    // A particle emitted during a day starts moving the next day.
    particle.movedToday = true;
    if (fast_) {
        const Point c = centreOf(particle);
        inGrid_[size_t(p + 1)] = gridRow(c.v);
        if (inGrid_[size_t(p + 1)]) grid_.insert(p + 1, c.h, c.v);
        moveState_[size_t(p + 1)] = MoveState::Done;
        const int id = freeIdentities_.back();
        freeIdentities_.pop_back();
        identityOf_[size_t(p + 1)] = int16_t(id);
        slotOf_[size_t(id)] = int16_t(p + 1);
        landed(p + 1, c.h, c.v);
    }
}

int EpidemicRun::removeParticle(int j)
{
    const int p = particleCount();
    int moved = 0;
    if (fast_) {
        if (inGrid_[size_t(j)]) grid_.erase(j);
        const int id = identityOf_[size_t(j)];
        ++landing_[size_t(id)];
        freeIdentities_.push_back(int16_t(id));
    }
    if (fast_ && moveState_[size_t(j)] == MoveState::Waiting) byHeight_[size_t(heightIndex_[size_t(j)])] = 0;
    if (fast_ && moveState_[size_t(j)] == MoveState::Due) renameDue(j, 0);
    if (j < p) {
        lab_->particleTable[size_t(j)] = lab_->particleTable[size_t(p)];
        moved = p;
        if (fast_) {
            if (inGrid_[size_t(p)]) grid_.rename(p, j);
            inGrid_[size_t(j)] = inGrid_[size_t(p)];
            identityOf_[size_t(j)] = identityOf_[size_t(p)];
            slotOf_[size_t(identityOf_[size_t(j)])] = int16_t(j);
            const MoveState state = moveState_[size_t(p)];
            moveState_[size_t(j)] = state;
            if (state == MoveState::Waiting) {
                heightIndex_[size_t(j)] = heightIndex_[size_t(p)];
                byHeight_[size_t(heightIndex_[size_t(j)])] = int16_t(j);
            } else if (state == MoveState::Due) {
                renameDue(p, j);
            }
        }
    }
    setParticleCount(p - 1);
    host_->showParticleCount();
    return moved;
}

bool EpidemicRun::moveParticle(int j, int limit)
{
    Particle& p = lab_->particleTable[size_t(j)];
    if (p.y > limit) return false;
    if (!lab_->runControl.hideParticles()) {
        // The 6 x 6 oval at the particle's rounded position; its top-left
        // corner is already the bounds' (set at emission or the last move).
        p.bounds.bottom = p.bounds.top + 6;
        p.bounds.right = p.bounds.left + 6;
        host_->eraseParticle(j);
    }
    const Turn& turn = kTurns.byDraw[size_t(randomInt(env_->random, -10, 10) + 10)];
    const double s = turn.s, c = turn.c;
    const double dx = (p.dx - s * p.dy) * c;
    const double dy = (s * p.dx + p.dy) * c;
    p.dx = dx;
    p.dy = dy;
    p.x += dx;
    p.y += dy;
    p.distance = int16_t(p.distance + 5);
    p.movedToday = true;
    const int left = int(roundHalfAway(p.x)), top = int(roundHalfAway(p.y));
    p.bounds = Rect{top, left, top + 6, left + 6};
    if (fast_) moveState_[size_t(j)] = MoveState::Done;
    if (!env_->geometry.fieldRegion.intersects(p.bounds) || p.distance >= agent().propagation) {
        removeParticle(j);
    } else {
        if (fast_) {
            const bool wanted = gridRow(top + 3);
            if (wanted && inGrid_[size_t(j)])
                grid_.move(j, left + 3, top + 3);
            else if (wanted)
                grid_.insert(j, left + 3, top + 3);
            else if (inGrid_[size_t(j)])
                grid_.erase(j);
            inGrid_[size_t(j)] = wanted;
            landed(j, left + 3, top + 3);
        }
        if (!lab_->runControl.hideParticles()) host_->drawParticle(j);
    }
    return true;
}

void EpidemicRun::touchIndividual(int i, int j)
{
    Individual& ind = lab_->individualTable[size_t(i)];
    ind.needsRepaint = true;
    if (ind.infected) return;
    const int threshold = ind.vaccinated ? lab_->vaccinatedThreshold : lab_->unvaccinatedThreshold;
    if (randomInt(env_->random, 1, 1000) <= threshold) return;
    const InfectiousAgent& a = agent();
    ind.infected = true;
    ind.latencyLeft = a.contagiousStart;
    ind.emissionBudget = a.transmissibility;
    uint16_t& uninfected = ind.vaccinated ? s_->uninfectedVaccinated[size_t(s_->liveSlot)]
                                          : s_->uninfectedUnvaccinated[size_t(s_->liveSlot)];
    if (uninfected > 0) --uninfected;
    lab_->activeInfections = int16_t(lab_->activeInfections + 1);
    if (!lab_->runControl.hideParticles()) host_->eraseParticle(j);
    removeParticle(j);
}

}  // namespace

void runEpidemicWith(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host,
                     SweepMethod method)
{
    // A run started from inside another (a window's event turn) gets tables
    // of its own; the spare ones wait for the next run.
    thread_local std::unique_ptr<EpidemicRun> spare;
    std::unique_ptr<EpidemicRun> run = spare ? std::move(spare) : std::make_unique<EpidemicRun>();
    run->bind(lab, env, host, method);
    run->run(settings);
    spare = std::move(run);
}

void runEpidemic(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host)
{
    runEpidemicWith(lab, env, settings, host, SweepMethod::Accelerated);
}

bool togglePauseOrRun(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host)
{
    if (!lab.runActive) {
        runEpidemic(lab, env, settings, host);
        return true;
    }
    lab.runControl.togglePause();
    return false;
}

}  // namespace zym
