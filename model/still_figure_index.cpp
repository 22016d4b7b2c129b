/*
 * build sorts the still figures' contact regions into a grid of 8 x 8 cells over their joint
 * bounds. Each figure gets a Placed record naming the cell masks of its shape and alignment, then
 * a counting pass and a running sum lay every cell's entries out contiguously in pixels_ and
 * figures_. holding reads one cell's range of entries. remove shrinks a cell's range by moving the
 * cell's last entry into the gap. Figures whose rows cannot be read as masks go to asked_ and are
 * tested point by point.
 */
#include "model/still_figure_index.h"

#include <algorithm>
#include <utility>

namespace zym {

void StillFigureIndex::build(const Laboratory& lab)
{
    lab_ = &lab;
    asked_.clear();
    // cellMasks_ survives from build to build so that shapes seen before are found again; past 256
    // entries it is dropped and rebuilt from nothing.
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
    areaWidth_ = unsigned(std::max(0, area.width()));
    areaHeight_ = unsigned(std::max(0, area.height()));
    // Cells needed to cover the area: a width of 17 gives ((17 - 1) >> 3) + 1 = 3 columns; with no
    // still figure the grid has none.
    columns_ = first ? 0 : ((area.width() - 1) >> kCellShift) + 1;
    const int cellRows = first ? 0 : ((area.height() - 1) >> kCellShift) + 1;

    placed_.clear();
    placedOf_.assign(size_t(lab.individualCount) + 1, -1);
    const Region* previous = nullptr;  // the last region read as masks into rows_
    for (int i = 1; i <= lab.individualCount; ++i) {
        const Individual& ind = lab.individualTable[size_t(i)];
        const Region& contact = ind.contactRegion;
        if (ind.mobile || contact.empty()) continue;
        const Rect& b = contact.bounds();
        const int dv = b.top - area.top, dh = b.left - area.left;
        // dv and dh are never negative because area covers every figure's bounds, so the shifts
        // give the cell of the bounds' top-left corner.
        const int cell0 = (dv >> kCellShift) * columns_ + (dh >> kCellShift);
        // Consecutive figures of one shape reuse rows_ and byAlignment_; only a new shape rereads
        // its row masks and clears the alignment cache.
        if (!previous || !contact.sameShapeAs(*previous)) {
            rows_.resize(size_t(b.height()));
            // A region whose rows cannot be given as masks is tested directly by holdingAsked, and
            // previous is cleared so the next figure rereads its own.
            if (!contact.toRowMasks(b.top, b.left, rows_.data(), b.height())) {
                asked_.push_back(int16_t(i));
                previous = nullptr;
                continue;
            }
            previous = &contact;
            byAlignment_.fill(-1);  // another shape: its masks are looked up afresh
        }
        // The alignment is the bounds' offset inside its cell, packed as row times 8 plus column,
        // 0 to 63: dv = 11, dh = 5 gives (3 << 3) | 5 = 29.
        int32_t& masks = byAlignment_[size_t(((dv & kCellMask) << kCellShift) | (dh & kCellMask))];
        if (masks < 0) masks = int32_t(cellMasksOf(rows_, dv & kCellMask, dh & kCellMask));
        placedOf_[size_t(i)] = int32_t(placed_.size());
        placed_.push_back({i, cell0, uint32_t(masks)});
    }

    // first_ counts each cell's entries one slot further on; the running sum then turns the counts
    // into start offsets, the last slot holding the total.
    first_.assign(size_t(columns_ * cellRows) + 1, 0);
    auto forEachCell = [&](const Placed& f, auto&& g) {
        const CellMasks& m = cellMasks_[f.masks];
        for (const CellMask& c : m.cells) g(f.cell0 + c.row * columns_ + c.column, c.pixels);
    };
    for (const Placed& f : placed_) forEachCell(f, [&](int cell, uint64_t) { ++first_[size_t(cell) + 1]; });
    for (size_t c = 1; c < first_.size(); ++c) first_[c] += first_[c - 1];
    pixels_.resize(size_t(first_.back()));
    figures_.resize(size_t(first_.back()));
    // fill_ is each cell's next free entry during the second pass, starting at the cell's first_.
    fill_.assign(first_.begin(), first_.end() - 1);
    for (const Placed& f : placed_)
        forEachCell(f, [&](int cell, uint64_t pixels) {
            const uint32_t at = fill_[size_t(cell)]++;
            pixels_[at] = pixels;
            figures_[at] = int16_t(f.individual);
        });
    // end_ begins at each cell's full end; remove lowers it while first_ stays.
    end_.assign(first_.begin() + 1, first_.end());
}

int StillFigureIndex::holdingAsked(int h, int v, int16_t* out) const
{
    int n = 0;
    for (int i : asked_)
        if (lab_->individualTable[size_t(i)].contactRegion.contains({h, v})) out[n++] = int16_t(i);
    return n;
}

void StillFigureIndex::remove(int i)
{
    // An index past the last build is ignored, as is a figure already removed: placedOf_ is -1 and
    // erasing it from asked_ finds nothing.
    if (size_t(i) >= placedOf_.size()) return;
    const int placed = placedOf_[size_t(i)];
    if (placed < 0) {
        asked_.erase(std::remove(asked_.begin(), asked_.end(), int16_t(i)), asked_.end());
        return;
    }
    placedOf_[size_t(i)] = -1;
    const Placed& f = placed_[size_t(placed)];
    // In each of its cells the figure's entry gives way to the cell's last.
    for (const CellMask& c : cellMasks_[f.masks].cells) {
        const size_t cell = size_t(f.cell0 + c.row * columns_ + c.column);
        for (uint32_t k = first_[cell]; k < end_[cell]; ++k)
            if (figures_[k] == i) {
                // holding does not depend on order within a cell, so the last entry fills the gap
                // and the range shrinks by one.
                const uint32_t last = --end_[cell];
                figures_[k] = figures_[last];
                pixels_[k] = pixels_[last];
                break;
            }
    }
}

uint32_t StillFigureIndex::cellMasksOf(const std::vector<uint64_t>& rows, int alignV, int alignH)
{
    // A linear search over stored masks, matched by alignment and the whole row masks; a hit
    // returns the existing index.
    for (size_t k = cellMasks_.size(); k-- > 0;) {
        const CellMasks& m = cellMasks_[k];
        if (m.alignV == alignV && m.alignH == alignH && m.shape == rows) return uint32_t(k);
    }
    CellMasks m{rows, alignV, alignH, {}};
    const int height = int(rows.size());
    // Cell rows spanned from the alignment: a height of 10 at alignV 7 gives (7 + 10 - 1) / 8 + 1
    // = 3.
    const int cellRows = (alignV + height - 1) / 8 + 1;
    for (int r = 0; r < cellRows; ++r)
        for (int c = 0; c < (alignH + 64 - 1) / 8 + 1; ++c) {
            uint64_t pixels = 0;
            for (int y = 0; y < 8; ++y) {
                const int row = r * 8 + y - alignV;  // in the region's masks
                if (row < 0 || row >= height) continue;
                const int shift = c * 8 - alignH;  // region column of the cell's first pixel
                // Brings the region column of the cell's first pixel to bit 0, shifting left when
                // the cell starts before the region; shifts of 64 or more give 0 explicitly, as
                // such a shift of a 64-bit value is undefined.
                const uint64_t line = shift >= 64 ? 0 : shift >= 0 ? rows[size_t(row)] >> shift : rows[size_t(row)] << -shift;
                pixels |= (line & 0xFF) << (8 * y);
            }
            if (pixels) m.cells.push_back({r, c, pixels});
        }
    cellMasks_.push_back(std::move(m));
    return uint32_t(cellMasks_.size() - 1);
}

}  // namespace zym
