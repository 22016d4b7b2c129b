#include "model/experiment_store.h"

#include <algorithm>
#include <bitset>

#include "model/experiment_header.h"

namespace zym {

int nextExperimentStart(const ExperimentStore& store, int start)
{
    const int next = start + headerAt(store, start).dayCount() + ExperimentStore::kHeaderSlots;
    return next <= store.liveSlot ? next : start;
}

int experimentStart(const Laboratory& lab, int k)
{
    const ExperimentStore& s = lab.store;
    k = std::clamp(k, 1, std::max<int>(1, s.experimentCount));
    int e = ExperimentStore::kFirstStart;
    for (int i = 1; i < k; ++i) e = nextExperimentStart(s, e);
    return e;
}

int locateExperiment(Laboratory& lab, int k)
{
    lab.store.currentStart = int16_t(experimentStart(lab, k));
    return lab.store.currentStart;
}

void refreshLastExperimentNumber(Laboratory& lab)
{
    ExperimentStore& s = lab.store;
    s.lastExperimentNumber = 1;
    int e = ExperimentStore::kFirstStart;
    for (int k = 1; k <= s.experimentCount; ++k) {
        const int v = headerAt(s, e).number();
        if (v <= kMaxExperimentNumber && v > s.lastExperimentNumber) s.lastExperimentNumber = int16_t(v);
        e = nextExperimentStart(s, e);
    }
}

int nextExperimentNumber(Laboratory& lab)
{
    refreshLastExperimentNumber(lab);
    ExperimentStore& s = lab.store;
    if (s.lastExperimentNumber < kMaxExperimentNumber) return s.lastExperimentNumber + 1;
    std::bitset<kMaxExperimentNumber + 1> used;
    int e = ExperimentStore::kFirstStart;
    for (int k = 1; k <= s.experimentCount; ++k) {
        const int v = headerAt(s, e).number();
        if (v <= kMaxExperimentNumber) used.set(size_t(v));
        e = nextExperimentStart(s, e);
    }
    for (int n = 1; n <= kMaxExperimentNumber; ++n)
        if (!used.test(size_t(n))) return n;
    return kMaxExperimentNumber;  // unreachable: at most 15 experiments
}

bool hasRoomForExperiment(const Laboratory& lab)
{
    const ExperimentStore& s = lab.store;
    if (s.liveSlot <= s.currentStart) return s.liveSlot < ExperimentStore::kLastSlot;
    return s.experimentCount < ExperimentStore::kMaxExperiments &&
           s.liveSlot + ExperimentStore::kHeaderSlots + 1 <= ExperimentStore::kLastSlot;
}

}  // namespace zym
