#pragma once
// The still figures by cell of their contact regions.

#include <array>
#include <cstdint>
#include <vector>

#include "model/basic_types.h"
#include "model/laboratory.h"

namespace zym {

// The still figures by cell of their contact regions, for the question a
// particle asks where it lands: whose contact region holds my centre? A
// still figure's contact region stays put for the whole run. For each 8 x 8
// cell the index keeps, per figure whose region meets it, the cell's pixels
// inside that region as one 64-bit mask. Figures share their shape, so the
// masks of a shape at each of the 64 alignments to the cells are worked out
// once. A region wider than 64 pixels is asked directly.
class StillFigureIndex {
public:
    // Indexes the still figures of the laboratory, which must outlive the
    // index's use.
    void build(const Laboratory& lab);
    // Figure i leaves the index: no point is held by it any more.
    void remove(int i);

    // Writes every still figure whose contact region holds (h, v) to out,
    // in no particular order, and returns how many (at most one entry a
    // figure, so at most kMaxIndividuals).
    int holding(int h, int v, int16_t* out) const
    {
        int n = asked_.empty() ? 0 : holdingAsked(h, v, out);
        const unsigned dh = unsigned(h - area_.left), dv = unsigned(v - area_.top);
        if (dh >= areaWidth_ || dv >= areaHeight_) return n;
        const size_t cell = size_t((dv >> kCellShift) * unsigned(columns_) + (dh >> kCellShift));
        const unsigned bit = ((dv & kCellMask) << kCellShift) | (dh & kCellMask);
        // Collected without a branch a figure, as the figures holding the
        // pixel follow no pattern.
        for (uint32_t k = first_[cell], end = end_[cell]; k < end; ++k) {
            out[n] = figures_[k];
            n += int((pixels_[k] >> bit) & 1);
        }
        return n;
    }

private:
    // The figures of asked_ holding (h, v), out of line: there are seldom any.
    [[gnu::noinline]] int holdingAsked(int h, int v, int16_t* out) const;

    static constexpr int kCellShift = 3;  // cells of 8 x 8 pixels
    static constexpr unsigned kCellMask = 7;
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
    uint32_t cellMasksOf(const std::vector<uint64_t>& rows, int alignV, int alignH);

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
    unsigned areaWidth_ = 0, areaHeight_ = 0;  // area_'s, asked at every landing
    int columns_ = 0;
    std::vector<uint32_t> first_;    // by cell, where its entries start; one more at the end
    std::vector<uint32_t> end_;      // by cell, where the entries of figures still indexed end
    std::vector<int32_t> placedOf_;  // by figure, its entry in placed_; -1 for none
    std::vector<uint64_t> pixels_;   // by entry: the cell's pixels in the figure's region
    std::vector<int16_t> figures_;   // by entry: the figure
    std::vector<CellMasks> cellMasks_;  // by shape and alignment, searched newest first, kept from run to run
    std::array<int32_t, 64> byAlignment_{};  // the current shape's entries in cellMasks_ by alignment; -1: not yet
    std::vector<int16_t> asked_;     // figures whose regions are too wide for the masks
};

}  // namespace zym
