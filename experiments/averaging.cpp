#include "experiments/averaging.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "experiments/experiment_records.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"

namespace zym {

namespace {

// The highest value a header slot holds.
constexpr unsigned kMaxWeight = 65535;

// The day count of the experiment at start, held within the slots it owns.
int recordedDays(const ExperimentStore& store, int start)
{
    const ConstExperimentHeader h = headerAt(store, start);
    if (!h.valid()) return 0;
    return std::clamp<int>(h.dayCount(), 0, ExperimentStore::kLastSlot - start);
}

}  // namespace

bool sameMergeKey(const ExperimentStore& store, int a, int b)
{
    const ConstExperimentHeader x = headerAt(store, a);
    const ConstExperimentHeader y = headerAt(store, b);
    return x.parameters() == y.parameters() && x.spare(1) == y.spare(1) && x.spare(2) == y.spare(2) &&
           x.settings() == y.settings();
}

int experimentWeight(const ExperimentStore& store, int start)
{
    const int w = headerAt(store, start).averagedCount();
    return w == 0 ? 1 : w;
}

MergeOutcome mergeExperiments(Laboratory& lab, const std::function<void(int item)>& afterDeletion)
{
    MergeOutcome outcome;
    ExperimentStore& s = lab.store;
    const int shown = s.currentStart;
    if (!headerAt(s, shown).valid() || recordedDays(s, shown) == 0) return outcome;

    // The matches, oldest first, and the longest of them (the oldest among equals).
    int baseDays = 0;
    for (int k = 1; k <= s.experimentCount; ++k) {
        const int e = experimentStart(lab, k);
        const int days = recordedDays(s, e);
        if (days == 0 || !sameMergeKey(s, e, shown)) continue;
        outcome.matches.push_back(k);
        if (days > baseDays) {
            baseDays = days;
            outcome.base = k;
        }
    }
    if (outcome.matches.empty()) return outcome;
    if (outcome.matches.size() >= 2) {
        lab.populationDiscarded = true;
        lab.laboratoryModified = true;
    }

    // Weighted sums in 64 bits: no weight or value can make them wrap.
    const int f = locateExperiment(lab, outcome.base);
    const int m = baseDays;
    std::array<ExperimentStore::Series*, 3> series{&s.particles, &s.uninfectedUnvaccinated, &s.uninfectedVaccinated};
    std::array<std::vector<uint64_t>, 3> sums;
    uint64_t total = uint64_t(experimentWeight(s, f));
    for (size_t c = 0; c < 3; ++c) {
        sums[c].resize(size_t(m));
        for (int t = 0; t < m; ++t) sums[c][size_t(t)] = total * (*series[c])[size_t(f + t)];
    }
    for (int k : outcome.matches) {
        if (k == outcome.base) continue;
        const int g = experimentStart(lab, k);
        const int days = recordedDays(s, g);
        const uint64_t w = uint64_t(experimentWeight(s, g));
        total += w;
        for (size_t c = 0; c < 3; ++c) {
            const ExperimentStore::Series& x = *series[c];
            for (int t = 0; t < m; ++t) sums[c][size_t(t)] += w * x[size_t(g + std::min(t, days - 1))];
        }
    }
    for (size_t c = 0; c < 3; ++c)
        for (int t = 0; t < m; ++t) (*series[c])[size_t(f + t)] = uint16_t(sums[c][size_t(t)] / total);
    s.currentStart = int16_t(f);
    // One match alone changes only what the experiment says it stands for;
    // that is still a change its document does not have yet.
    const uint16_t weight = uint16_t(std::min<uint64_t>(total, kMaxWeight));
    if (headerAt(s, f).averagedCount() != weight) lab.laboratoryModified = true;
    headerAt(s, f).averagedCount() = weight;
    outcome.totalWeight = unsigned(std::min<uint64_t>(total, 0xFFFFFFFFu));

    // The others go, oldest first; each deletion moves the later ones down.
    int deleted = 0;
    outcome.basePosition = outcome.base;
    for (int k : outcome.matches) {
        if (k == outcome.base) continue;
        const int position = k - deleted;
        ++deleted;
        if (k < outcome.base) --outcome.basePosition;
        locateExperiment(lab, position);
        const int item = s.experimentCount - position + 1;
        deleteExperiment(lab, item);
        if (afterDeletion) afterDeletion(item);
    }
    return outcome;
}

}  // namespace zym
