#pragma once
// What an averaged experiment keeps beside its stored mean: the exact
// weighted sums it was divided from, and the lowest and highest value any
// merged run had, per series and day. The stored 16-bit day series is
// floor(sum / weight); merging again divides the sums, never the floors.

#include <array>
#include <cstdint>
#include <vector>

namespace zym {

// The three day series, in the order the store holds them.
enum class DaySeries : int { Particles = 0, UninfectedUnvaccinated = 1, UninfectedVaccinated = 2 };
inline constexpr int kDaySeriesCount = 3;

// The values of the three series on an experiment's final day D, in the
// order the store holds them; a day of 0 holds none.
struct FinalDay {
    uint16_t day = 0;
    std::array<uint16_t, kDaySeriesCount> values{};
    bool empty() const { return day == 0; }
    friend bool operator==(const FinalDay&, const FinalDay&) = default;
};

struct SeriesSpread {
    std::vector<uint64_t> sum;   // sum of w x X over the merged runs, per day
    std::vector<uint16_t> low;   // smallest value of any merged run
    std::vector<uint16_t> high;  // largest value of any merged run
};

struct ExperimentSpread {
    uint64_t weight = 0;  // the runs merged, exact (the header caps it at 65535); 0: none
    std::array<SeriesSpread, kDaySeriesCount> series;

    int days() const { return int(series[0].sum.size()); }
    bool empty() const { return weight == 0; }
    SeriesSpread& of(DaySeries s) { return series[size_t(s)]; }
    const SeriesSpread& of(DaySeries s) const { return series[size_t(s)]; }
};

}  // namespace zym
