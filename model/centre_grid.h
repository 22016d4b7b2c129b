#pragma once
// The particles' centres by cell, for the accelerated contact sweep.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/basic_types.h"
#include "model/laboratory.h"

namespace zym {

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
    // Made inside each landing that calls it.
    [[gnu::always_inline]] void move(int slot, int h, int v)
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
    // The cells of a rectangle moved sideways from one whose cells were
    // `cells`: only its columns change.
    void movedSideways(CellRange& cells, const Rect& r) const
    {
        if (r.empty()) return;
        cells.column0 = int16_t(column(r.left));
        cells.column1 = int16_t(column(r.right - 1));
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

}  // namespace zym
