#include <algorithm>

#include <cstdint>
#include <vector>

#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/population_generation.h"

namespace zym {

namespace {

// Opens the experiment the new population will record into, unless the
// current one has no day yet. Returns false when the store has no room for
// another experiment (15 stored, or no slot left for a header and a day).
bool openExperiment(Laboratory& lab, const PopulationSettings& settings, RunHost& host)
{
    ExperimentStore& s = lab.store;
    if (s.liveSlot <= s.currentStart) {
        // The current experiment is kept for the new population: its header
        // describes that population, not the one it replaces.
        writeExperimentHeader(lab, settings);
        setContagious(s, s.experimentCount, {});
        return true;
    }
    if (!hasRoomForExperiment(lab)) return false;

    // The new header takes the current experiment's final slot: its final
    // day is kept beside it.
    keepFinalDay(s, s.experimentCount);
    s.experimentCount = int16_t(s.experimentCount + 1);
    const int number = nextExperimentNumber(lab);
    s.lastExperimentNumber = int16_t(std::max<int>(s.lastExperimentNumber, number));
    s.liveSlot = int16_t(s.liveSlot + ExperimentStore::kHeaderSlots);
    s.currentStart = s.liveSlot;
    const ExperimentHeader h = currentHeader(s);
    h.scroll() = 100;
    h.number() = uint16_t(number);
    for (int i = 2; i <= ExperimentHeader::kLabelWords; ++i) h.labelWord(i) = 0;
    h.averagedCount() = 0;
    setSpread(s, s.experimentCount, {});
    setComment(s, s.experimentCount, {});
    setReplay(s, s.experimentCount, {});
    setFinalDay(s, s.experimentCount, {});
    setContagious(s, s.experimentCount, {});
    host.experimentOpened(number);
    writeExperimentHeader(lab, settings);
    return true;
}

double mobilityLaneHalfWidth(int mobility)
{
    switch (mobility) {
    case 2: return 3.0;
    case 3: return 6.0;
    default: return 0.0;  // 1 (and anything a damaged document brings): nobody moves
    }
}

// Calls f(i, last) for every still figure i, in the order of the overlap
// removal: figure i loses the outlines of the still figures among i + 1 to
// last, the next K figures, K shrinking near the end of the table and never
// growing again.
template <class F>
void forEachStillFigure(const Laboratory& lab, const Rect& field, F&& f)
{
    const int n = lab.individualCount;
    const int span = field.bottom - field.top - 38;
    int k = span > 0 ? int(roundHalfAway(38.0 / double(span) * n)) : 0;
    for (int i = 1; i <= n; ++i) {
        if (lab.individualTable[size_t(i)].mobile) continue;
        while (i + k > n) --k;
        f(i, i + k);
    }
}

void removeOverlapsStraightforward(Laboratory& lab, const Rect& field)
{
    forEachStillFigure(lab, field, [&](int i, int last) {
        Individual& ind = lab.individualTable[size_t(i)];
        for (int j = i + 1; j <= last; ++j) {
            const Individual& other = lab.individualTable[size_t(j)];
            if (other.mobile) continue;
            ind.bodyRegion.subtract(other.outlineRegion);
            ind.outlineRegion.subtract(other.outlineRegion);
        }
    });
}

// Every figure is the two templates moved by (left, row) and (left, row - 1),
// and the outlines a figure loses are still whole when it loses them. So the
// removal works in one frame, the figure's own, on 64-pixel row masks of
// the templates: a figure below is the outline mask shifted by the
// difference of the two figures' positions. Returns false, doing nothing,
// when the templates do not fit 64 columns.
bool removeOverlapsOnMasks(Laboratory& lab, const Environment& env, const Rect& field)
{
    const Region& body = env.templates.body;
    Region outline = env.templates.outline;
    outline.offset(0, -1);
    if (body.empty() || outline.empty()) return false;
    const Rect& b = body.bounds();
    const Rect& o = outline.bounds();
    const int top = std::min(b.top, o.top), left = std::min(b.left, o.left);
    const int rows = std::max(b.bottom, o.bottom) - top;
    const size_t height = size_t(rows);
    std::vector<uint64_t> bodyMask(height), outlineMask(height);
    if (!body.toRowMasks(top, left, bodyMask.data(), rows) || !outline.toRowMasks(top, left, outlineMask.data(), rows))
        return false;

    std::vector<uint64_t> removed(height), kept(height);
    // Each figure's left edge and row, worked out once. A figure is compared
    // with some 70 others, most of them too far to the side to matter: the
    // still figures are kept by columns 64 pixels wide, in index order, and
    // a figure looks only in its column and the two beside it, where those
    // within 64 pixels stand. The outlines it loses are combined with OR,
    // so the order they are found in does not matter.
    const int n = lab.individualCount;
    std::vector<int> leftOf(size_t(n) + 1), rowOf(size_t(n) + 1), near(size_t(n) + 1);
    int leftmost = 0, rightmost = 0;
    for (int i = 1; i <= n; ++i) {
        const Individual& ind = lab.individualTable[size_t(i)];
        leftOf[size_t(i)] = int(roundHalfAway(ind.x)) + 6;
        rowOf[size_t(i)] = ind.row;
        leftmost = i == 1 ? leftOf[1] : std::min(leftmost, leftOf[size_t(i)]);
        rightmost = i == 1 ? leftOf[1] : std::max(rightmost, leftOf[size_t(i)]);
    }
    auto columnOf = [&](int i) { return size_t((leftOf[size_t(i)] - leftmost) >> 6) + 1; };
    const size_t columns = size_t((rightmost - leftmost) >> 6) + 3;  // an empty one each side
    std::vector<int> columnStart(columns + 1, 0), cursor(columns);
    std::vector<int> byColumn(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        if (!lab.individualTable[size_t(i)].mobile) ++columnStart[columnOf(i) + 1];
    for (size_t c = 1; c <= columns; ++c) columnStart[c] += columnStart[c - 1];
    std::copy(columnStart.begin(), columnStart.end() - 1, cursor.begin());
    for (int i = 1; i <= n; ++i)
        if (!lab.individualTable[size_t(i)].mobile) byColumn[size_t(cursor[columnOf(i)]++)] = i;
    // Where each column's figures after the current one start.
    std::copy(columnStart.begin(), columnStart.end() - 1, cursor.begin());
    forEachStillFigure(lab, field, [&](int i, int last) {
        Individual& ind = lab.individualTable[size_t(i)];
        const int h = leftOf[size_t(i)];
        int found = 0;
        const size_t column = columnOf(i);
        for (size_t c = column - 1; c <= column + 1; ++c) {
            int k = cursor[c];
            const int end = columnStart[c + 1];
            while (k < end && byColumn[size_t(k)] <= i) ++k;
            cursor[c] = k;
            for (; k < end && byColumn[size_t(k)] <= last; ++k) {
                const int j = byColumn[size_t(k)];
                const int dh = leftOf[size_t(j)] - h, dv = rowOf[size_t(j)] - ind.row;
                near[size_t(found)] = j;
                found += (dh > -64) & (dh < 64) & (dv > -rows) & (dv < rows);
            }
        }
        if (found == 0) return;
        std::fill(removed.begin(), removed.end(), 0);
        for (int k = 0; k < found; ++k) {
            const int j = near[size_t(k)];
            const int dh = leftOf[size_t(j)] - h, dv = rowOf[size_t(j)] - ind.row;
            const int y0 = std::max(0, dv), y1 = std::min(rows, rows + dv);
            if (dh >= 0) {
                for (int y = y0; y < y1; ++y) removed[size_t(y)] |= outlineMask[size_t(y - dv)] << dh;
            } else {
                for (int y = y0; y < y1; ++y) removed[size_t(y)] |= outlineMask[size_t(y - dv)] >> -dh;
            }
        }
        auto trim = [&](Region& region, const std::vector<uint64_t>& whole) {
            bool changed = false;
            for (int y = 0; y < rows; ++y) {
                kept[size_t(y)] = whole[size_t(y)] & ~removed[size_t(y)];
                changed |= kept[size_t(y)] != whole[size_t(y)];
            }
            // Unchanged, the region is still the template moved, as placed.
            if (changed) region.assignRowMasks(ind.row + top, h + left, kept.data(), rows);
        };
        trim(ind.bodyRegion, bodyMask);
        trim(ind.outlineRegion, outlineMask);
    });
    return true;
}

}  // namespace

bool generatePopulation(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host)
{
    return generatePopulationWith(lab, env, settings, host, GenerationMethod::Accelerated);
}

bool generatePopulationWith(Laboratory& lab, const Environment& env, const PopulationSettings& settings,
                            RunHost& host, GenerationMethod method)
{
    const bool fast = method == GenerationMethod::Accelerated;
    const bool drawn = host.draws();
    host.populationSettingsEnded();
    // With no room for an experiment nothing changes: the field keeps what it
    // had (a population, or none), and the laboratory is not modified.
    if (!openExperiment(lab, settings, host)) return false;
    // Every draw of the population follows from this state.
    setReplay(lab.store, experimentPosition(lab.store, lab.store.currentStart),
              ExperimentReplay{env.random.state(), 0, 0});
    lab.laboratoryModified = true;
    lab.populationDiscarded = false;

    ExperimentStore& s = lab.store;
    const size_t e = size_t(s.currentStart);
    const Rect& field = env.geometry.fieldRect;
    host.clearDisplays();

    for (int i = 1; i <= lab.individualCount; ++i) {
        Individual& ind = lab.individualTable[size_t(i)];
        if (fast) {
            // Emptied, each region keeps its storage for the new figure's.
            ind.bodyRegion.clear();
            ind.outlineRegion.clear();
            ind.contactRegion.clear();
        } else {
            ind.bodyRegion = Region();
            ind.outlineRegion = Region();
            ind.contactRegion = Region();
        }
    }

    const int n = 200 * std::clamp<int>(settings.density, 0, 5);
    lab.individualCount = int16_t(n);
    const double m = mobilityLaneHalfWidth(settings.mobility);
    const int h = field.bottom - field.top - 40;

    s.uninfectedVaccinated[e] = 0;
    const int vaccinatedTarget = int(roundHalfAway(std::clamp<int>(settings.coverage, 0, 20) / 20.0 * n));
    int vaccinatedSoFar = 0;
    for (int i = 1; i <= n; ++i) {
        Individual& ind = lab.individualTable[size_t(i)];
        if (vaccinatedSoFar == vaccinatedTarget)
            ind.vaccinated = false;
        else if (i == n)
            ind.vaccinated = true;
        else
            ind.vaccinated = randomInt(env.random, 1, n - i) <= vaccinatedTarget - vaccinatedSoFar;
        if (ind.vaccinated) ++vaccinatedSoFar;
        s.uninfectedVaccinated[e] = uint16_t(vaccinatedSoFar);

        ind.infected = false;
        ind.latencyLeft = 0;
        ind.contagiousLeft = 0;
        ind.row = int16_t(roundHalfAway(double(i) / double(n) * double(h)) + field.top - 1);
        ind.mobile = std::abs(ind.row - field.top - 60) < m || std::abs(field.bottom - ind.row - 100) < m;

        const int c1 = randomIntIn<12, 20>(env.random);
        const int c2 = randomIntIn<6, 11>(env.random);
        const int c3 = randomIntIn<3, 6>(env.random);
        ind.skinColour = levelColour(c1 + c2, c1, c1 - c3);
        ind.needsRepaint = true;
    }

    // Growing commutes with moving: every contact region is one shape moved.
    Region contactShape;
    if (fast) {
        contactShape = env.templates.outline;
        contactShape.inset(-2, -2);
    }
    const int w = (field.right - field.left) / 2 - 10;
    for (int i = 1; i <= n; ++i) {
        Individual& ind = lab.individualTable[size_t(i)];
        ind.x = 24 + randomInt(env.random, 0, w) + (i % 2 == 1 ? w : 0);
        ind.dx = i <= n / 2 ? 3.0 : -3.0;
        const int left = int(roundHalfAway(ind.x)) + 6;
        // Without drawing (and its overlap removal) the figures keep the
        // empty body and outline they were given above.
        if (drawn || !fast) {
            ind.bodyRegion = env.templates.body;
            ind.bodyRegion.offset(left, ind.row);
            ind.outlineRegion = env.templates.outline;
            ind.outlineRegion.offset(left, ind.row - 1);
        }
        if (fast) {
            ind.contactRegion = contactShape;
            ind.contactRegion.offset(left, ind.row - 1);
        } else {
            ind.contactRegion = ind.outlineRegion;
            ind.contactRegion.inset(-2, -2);
        }
        if (drawn) host.paintIndividual(i);
        if (i % 50 == 0) host.populationTurn();
    }

    // Overlap removal: a figure repainted later must not cover the figures
    // standing just below it. It trims only what is drawn (the contact
    // regions were made whole before it): without drawing it has no use.
    if (drawn && (!fast || !removeOverlapsOnMasks(lab, env, field))) removeOverlapsStraightforward(lab, field);

    s.uninfectedUnvaccinated[e] = uint16_t(n - s.uninfectedVaccinated[e]);
    host.populationPlaced();
    return true;
}

}  // namespace zym
