#include "experiments/experiment_records.h"

#include <algorithm>
#include <bitset>

namespace zym {

namespace {

constexpr int kHeader = ExperimentStore::kHeaderSlots;

// Start of the experiment after the one at e, or e itself when the recorded
// day count would lead past the newest experiment's final slot.
int nextStart(const ExperimentStore& s, int e)
{
    const int next = e + s.particles[size_t(e - 1)] + kHeader;
    return next <= s.liveSlot ? next : e;
}

int labelSlot(const ExperimentStore& s, int e) { return s.uninfectedVaccinated[size_t(e - 4)]; }

}  // namespace

int experimentStart(const Laboratory& lab, int k)
{
    const ExperimentStore& s = lab.store;
    k = std::clamp(k, 1, std::max<int>(1, s.experimentCount));
    int e = ExperimentStore::kFirstStart;
    for (int i = 1; i < k; ++i) e = nextStart(s, e);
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
        const int v = labelSlot(s, e);
        if (v <= kMaxExperimentNumber && v > s.lastExperimentNumber) s.lastExperimentNumber = int16_t(v);
        e = nextStart(s, e);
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
        const int v = labelSlot(s, e);
        if (v <= kMaxExperimentNumber) used.set(size_t(v));
        e = nextStart(s, e);
    }
    for (int n = 1; n <= kMaxExperimentNumber; ++n)
        if (!used.test(size_t(n))) return n;
    return kMaxExperimentNumber;  // unreachable: at most 15 experiments
}

std::string experimentLabelText(const Laboratory& lab)
{
    const ExperimentStore& s = lab.store;
    const int e = s.currentStart;
    const int v = labelSlot(s, e);
    if (v < 65) return "no." + std::to_string(v);
    std::string text;
    for (int i = 4; i <= 8; ++i) {
        const uint16_t w = s.uninfectedVaccinated[size_t(e - i)];
        text.push_back(char(w & 0xFF));
        text.push_back(char(w >> 8));
    }
    return text;
}

void storeExperimentComment(Laboratory& lab, std::string_view labelText)
{
    ExperimentStore& s = lab.store;
    const int e = s.currentStart;
    std::string ten(labelText.substr(0, 10));
    ten.resize(10, '\0');
    for (int i = 1; i <= 5; ++i) {
        const uint16_t lo = uint8_t(ten[size_t(2 * i - 2)]);
        const uint16_t hi = uint8_t(ten[size_t(2 * i - 1)]);
        s.uninfectedVaccinated[size_t(e - 3 - i)] = uint16_t(lo | hi << 8);
    }
}

bool deleteExperiment(Laboratory& lab, int item)
{
    ExperimentStore& s = lab.store;
    if (s.experimentCount < 2 || item < 1 || item > s.experimentCount) return false;
    const int e = s.currentStart;
    // A day count that runs past the newest slot is read as ending there.
    const int d = std::min<int>(s.particles[size_t(e - 1)], s.liveSlot - e);
    if (item == 1) lab.populationDiscarded = true;
    lab.laboratoryModified = true;
    const int shift = d + kHeader;
    for (int slot = e + d; slot <= s.liveSlot; ++slot) {
        s.particles[size_t(slot - shift)] = s.particles[size_t(slot)];
        s.uninfectedUnvaccinated[size_t(slot - shift)] = s.uninfectedUnvaccinated[size_t(slot)];
        s.uninfectedVaccinated[size_t(slot - shift)] = s.uninfectedVaccinated[size_t(slot)];
    }
    s.liveSlot = int16_t(s.liveSlot - shift);
    s.experimentCount = int16_t(s.experimentCount - 1);
    return true;
}

}  // namespace zym
