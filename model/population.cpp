#include <algorithm>

#include "model/epidemic.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"

namespace zym {

namespace {

// Opens the experiment the new population will record into, unless the
// current one has no day yet. Returns false when the store has no room for
// another experiment (15 stored, or no slot left for a header and a day).
bool openExperiment(Laboratory& lab, const PopulationSettings& settings, RunHost& host)
{
    ExperimentStore& s = lab.store;
    if (s.liveSlot <= s.currentStart) return true;
    if (!hasRoomForExperiment(lab)) return false;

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

}  // namespace

bool generatePopulation(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host)
{
    host.populationSettingsEnded();
    lab.laboratoryModified = true;
    lab.populationDiscarded = false;
    if (!openExperiment(lab, settings, host)) return false;

    ExperimentStore& s = lab.store;
    const size_t e = size_t(s.currentStart);
    const Rect& field = env.geometry.fieldRect;
    host.clearDisplays();

    for (int i = 1; i <= lab.individualCount; ++i) {
        Individual& ind = lab.individualTable[size_t(i)];
        ind.bodyRegion = Region();
        ind.outlineRegion = Region();
        ind.contactRegion = Region();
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

        const int c1 = randomInt(env.random, 12, 20);
        const int c2 = randomInt(env.random, 6, 11);
        const int c3 = randomInt(env.random, 3, 6);
        ind.skinColour = levelColour(c1 + c2, c1, c1 - c3);
        ind.needsRepaint = true;
    }

    const int w = (field.right - field.left) / 2 - 10;
    for (int i = 1; i <= n; ++i) {
        Individual& ind = lab.individualTable[size_t(i)];
        ind.x = 24 + randomInt(env.random, 0, w) + (i % 2 == 1 ? w : 0);
        ind.dx = i <= n / 2 ? 3.0 : -3.0;
        const int left = int(roundHalfAway(ind.x)) + 6;
        ind.bodyRegion = env.templates.body;
        ind.bodyRegion.offset(left, ind.row);
        ind.outlineRegion = env.templates.outline;
        ind.outlineRegion.offset(left, ind.row - 1);
        ind.contactRegion = ind.outlineRegion;
        ind.contactRegion.inset(-2, -2);
        host.paintIndividual(i);
        if (i % 50 == 0) host.populationTurn();
    }

    // Overlap removal: a figure repainted later must not cover the figures
    // standing just below it, so each still figure loses the outlines of the
    // next K still figures.
    const int span = field.bottom - field.top - 38;
    int k = span > 0 ? int(roundHalfAway(38.0 / double(span) * n)) : 0;
    for (int i = 1; i <= n; ++i) {
        Individual& ind = lab.individualTable[size_t(i)];
        if (ind.mobile) continue;
        while (i + k > n) --k;
        for (int j = i + 1; j <= i + k; ++j) {
            const Individual& below = lab.individualTable[size_t(j)];
            if (below.mobile) continue;
            ind.bodyRegion.subtract(below.outlineRegion);
            ind.outlineRegion.subtract(below.outlineRegion);
        }
    }

    s.uninfectedUnvaccinated[e] = uint16_t(n - s.uninfectedVaccinated[e]);
    host.populationPlaced();
    return true;
}

}  // namespace zym
