#pragma once
// The eleven header slots of a stored experiment, by name. An experiment
// whose day-0 slot is E keeps its header in slots E-11..E-1 of the three
// day series; this is the one place that knows which slot holds what.
// The first header slot is also the previous experiment's final day slot.

#include <array>
#include <cstdint>
#include <type_traits>

#include "model/laboratory.h"

namespace zym {

// The agent's six parameters in header order.
enum class HeaderParameter : int {
    Transmissibility = 0,
    Propagation,
    ContagiousStart,
    ContagiousLength,
    InfectionDenominator,
    VaccinatedInfectionDenominator,
};

template <class Store>
class BasicExperimentHeader {
public:
    static constexpr int kSlots = ExperimentStore::kHeaderSlots;
    static constexpr int kNameWords = 11;
    static constexpr int kLabelWords = 5;
    static constexpr int kParameters = 6;
    using Slot = std::conditional_t<std::is_const_v<Store>, const uint16_t&, uint16_t&>;

    // The header of the experiment whose day-0 slot is start.
    BasicExperimentHeader(Store& store, int start) : s_(store), e_(start) {}

    int start() const { return e_; }
    // Whether the header and the day-0 slot lie inside the store; no
    // accessor may be used otherwise.
    bool valid() const { return e_ >= kSlots && e_ <= ExperimentStore::kLastSlot; }

    // particles[E-1]: the number of days recorded, D.
    Slot dayCount() const { return s_.particles[at(1)]; }
    // particles[E-11]: the graph scale 1..4 it is shown at.
    Slot scale() const { return s_.particles[at(11)]; }
    // particles[E-10]: the graph scroll position 0..100; 100 when opened.
    Slot scroll() const { return s_.particles[at(10)]; }
    // particles[E-9..E-4]: the agent's parameters, in HeaderParameter order.
    Slot parameter(HeaderParameter p) const { return s_.particles[at(9 - int(p))]; }
    // particles[E-3]: how the run introduced the epidemic (the settings'
    // introduction); 0, one particle, in every document written before it
    // was recorded.
    Slot introduction() const { return s_.particles[at(3)]; }
    // particles[E-2]: written 0, read by nothing but the merge key.
    Slot spare() const { return s_.particles[at(2)]; }

    // uninfectedUnvaccinated[E-i], i = 1..11: name bytes 2i-1 (low byte)
    // and 2i (high byte); the name ends at its first zero byte.
    Slot nameWord(int i) const { return s_.uninfectedUnvaccinated[at(i)]; }

    // uninfectedVaccinated[E-9]: how many runs an averaged experiment
    // stands for; 0 when opened.
    Slot averagedCount() const { return s_.uninfectedVaccinated[at(9)]; }
    // uninfectedVaccinated[E-3-i], i = 1..5: the label, bytes 2i-1 (low)
    // and 2i (high). Word 1 alone holds the experiment number while the
    // label is a number (at most 64); a comment fills all five words.
    Slot labelWord(int i) const { return s_.uninfectedVaccinated[at(3 + i)]; }
    Slot number() const { return labelWord(1); }
    // uninfectedVaccinated[E-3], [E-2], [E-1]: the population settings.
    Slot density() const { return s_.uninfectedVaccinated[at(3)]; }
    Slot coverage() const { return s_.uninfectedVaccinated[at(2)]; }
    Slot mobility() const { return s_.uninfectedVaccinated[at(1)]; }

    PopulationSettings settings() const
    {
        return PopulationSettings{int16_t(density()), int16_t(coverage()), int16_t(mobility()),
                                  int16_t(introduction())};
    }
    std::array<int16_t, kParameters> parameters() const
    {
        std::array<int16_t, kParameters> p{};
        for (int k = 0; k < kParameters; ++k) p[size_t(k)] = int16_t(parameter(HeaderParameter(k)));
        return p;
    }

private:
    size_t at(int back) const { return size_t(e_ - back); }

    Store& s_;
    int e_;
};

using ExperimentHeader = BasicExperimentHeader<ExperimentStore>;
using ConstExperimentHeader = BasicExperimentHeader<const ExperimentStore>;

inline ExperimentHeader headerAt(ExperimentStore& store, int start) { return ExperimentHeader(store, start); }
inline ConstExperimentHeader headerAt(const ExperimentStore& store, int start)
{
    return ConstExperimentHeader(store, start);
}

// The header of the current experiment (the one at currentStart).
inline ExperimentHeader currentHeader(ExperimentStore& store) { return headerAt(store, store.currentStart); }
inline ConstExperimentHeader currentHeader(const ExperimentStore& store)
{
    return headerAt(store, store.currentStart);
}

}  // namespace zym
