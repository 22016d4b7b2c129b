#include "experiments/averaging.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "experiments/experiment_records.h"
#include "experiments/experiment_summary.h"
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
    return x.parameters() == y.parameters() && x.spare() == y.spare() &&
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

    // Exact weighted sums in 64 bits, and the band: an averaged experiment
    // brings the sums and band it was made from when it kept them, its
    // stored mean otherwise; a run brings its own values.
    const int f = locateExperiment(lab, outcome.base);
    const int m = baseDays;
    ExperimentSpread merged;
    for (SeriesSpread& series : merged.series) {
        series.sum.assign(size_t(m), 0);
        series.low.assign(size_t(m), UINT16_MAX);
        series.high.assign(size_t(m), 0);
    }
    uint64_t total = 0;
    for (int k : outcome.matches) {
        const int g = experimentStart(lab, k);
        const int days = recordedDays(s, g);
        const ExperimentSpread* spread = spreadAt(s, k);
        const uint64_t w = spread ? spread->weight : uint64_t(experimentWeight(s, g));
        total += w;
        for (int c = 0; c < kDaySeriesCount; ++c) {
            SeriesSpread& into = merged.series[size_t(c)];
            for (int t = 0; t < m; ++t) {
                const int day = std::min(t, days - 1);
                uint64_t sum;
                uint16_t low, high;
                if (spread) {
                    const SeriesSpread& from = spread->series[size_t(c)];
                    sum = from.sum[size_t(day)];
                    low = from.low[size_t(day)];
                    high = from.high[size_t(day)];
                } else {
                    const uint16_t x = uint16_t(seriesValue(s, DaySeries(c), g + day));
                    sum = w * x;
                    low = high = x;
                }
                into.sum[size_t(t)] += sum;
                into.low[size_t(t)] = std::min(into.low[size_t(t)], low);
                into.high[size_t(t)] = std::max(into.high[size_t(t)], high);
            }
        }
    }
    // The contagious counts average as the counts do, each experiment's
    // own (an average's mean) weighed by its runs; unknown when one of the
    // merged experiments was recorded without them.
    std::vector<uint16_t> contagious;
    if (outcome.matches.size() >= 2) {
        std::vector<uint64_t> sums(size_t(m), 0);
        bool known = true;
        for (int k : outcome.matches) {
            const std::vector<uint16_t>* counts = contagiousAt(s, k);
            if (!counts) {
                known = false;
                break;
            }
            const int g = experimentStart(lab, k);
            const int days = recordedDays(s, g);
            const uint64_t w = spreadAt(s, k) ? spreadAt(s, k)->weight : uint64_t(experimentWeight(s, g));
            for (int t = 0; t < m; ++t) sums[size_t(t)] += w * (*counts)[size_t(std::min(t, days - 1))];
        }
        if (known)
            for (uint64_t sum : sums) contagious.push_back(uint16_t(sum / total));
    }
    if (outcome.matches.size() >= 2) {
        setContagious(s, outcome.base, std::move(contagious));
        std::array<ExperimentStore::Series*, 3> series{&s.particles, &s.uninfectedUnvaccinated,
                                                       &s.uninfectedVaccinated};
        for (size_t c = 0; c < 3; ++c)
            for (int t = 0; t < m; ++t)
                (*series[c])[size_t(f + t)] = uint16_t(merged.series[c].sum[size_t(t)] / total);
        merged.weight = total;
        setSpread(s, outcome.base, std::move(merged));
        setReplay(s, outcome.base, {});  // an average has no one run to give again
    }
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
