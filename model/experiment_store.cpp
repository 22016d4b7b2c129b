/*
 * Finds experiments in the flat day series and keeps the per-experiment extras (spreads, comments,
 * replays, final days, contagious counts) in lists indexed by 1-based position. Experiments lie
 * back to back: each header's 11 slots start on the previous experiment's final day slot, so
 * positions are found only by walking from kFirstStart through each header's day count. Every
 * getter checks its entry against the header it belongs to and returns null on any mismatch, so a
 * stale entry goes unused. Setters never grow a list for an empty value; removers shift later
 * entries down by one position.
 */
#include "model/experiment_store.h"

#include <algorithm>
#include <bitset>
#include <utility>

#include "model/experiment_header.h"

namespace zym {

int nextExperimentStart(const ExperimentStore& store, int start)
{
    // Example: start 11 with 30 days gives 11 + 30 + 11 = 52, whose header begins at slot 41, the
    // final day of this one. A next start beyond the live slot returns start itself, which callers
    // take as the end of the chain.
    const int next = start + headerAt(store, start).dayCount() + ExperimentStore::kHeaderSlots;
    return next <= store.liveSlot ? next : start;
}

int experimentStart(const Laboratory& lab, int k) { return experimentStart(lab.store, k); }

int experimentStart(const ExperimentStore& s, int k)
{
    // Out-of-range positions are clamped, so 0 or a position past the count still gives a valid
    // start. With no experiments that start is kFirstStart.
    k = std::clamp(k, 1, std::max<int>(1, s.experimentCount));
    int e = ExperimentStore::kFirstStart;
    for (int i = 1; i < k; ++i) e = nextExperimentStart(s, e);
    return e;
}

int experimentPosition(const ExperimentStore& s, int start)
{
    int e = ExperimentStore::kFirstStart;
    for (int k = 1; k <= s.experimentCount; ++k) {
        if (e == start) return k;
        const int next = nextExperimentStart(s, e);
        // A broken chain stops the walk, so a start that is never reached gives 0.
        if (next == e) break;
        e = next;
    }
    return 0;
}

const ExperimentSpread* spreadAt(const ExperimentStore& s, int k)
{
    if (k < 1 || k > s.experimentCount || size_t(k) > s.spreads.size()) return nullptr;
    const ExperimentSpread& spread = s.spreads[size_t(k - 1)];
    // Only averaged experiments have a spread. The header's count saturates at 65535 while the
    // weight does not, so they are compared after capping.
    if (spread.weight < 2) return nullptr;
    const ConstExperimentHeader h = headerAt(s, experimentStart(s, k));
    if (!h.valid() || h.averagedCount() != std::min<uint64_t>(spread.weight, 65535)) return nullptr;
    // The days are capped at what fits before the last slot, and each of the nine vectors must
    // have exactly that length.
    const int days = std::min<int>(h.dayCount(), ExperimentStore::kLastSlot - h.start());
    if (days < 1) return nullptr;
    for (const SeriesSpread& series : spread.series)
        if (int(series.sum.size()) != days || int(series.low.size()) != days || int(series.high.size()) != days)
            return nullptr;
    return &spread;
}

void setSpread(ExperimentStore& s, int k, ExperimentSpread spread)
{
    if (k < 1 || k > ExperimentStore::kMaxExperiments) return;
    if (s.spreads.size() < size_t(k)) {
        if (spread.empty()) return;
        s.spreads.resize(size_t(k));
    }
    s.spreads[size_t(k - 1)] = std::move(spread);
}

void removeSpread(ExperimentStore& s, int k)
{
    if (k >= 1 && size_t(k) <= s.spreads.size()) s.spreads.erase(s.spreads.begin() + (k - 1));
}

const std::string* commentAt(const ExperimentStore& s, int k)
{
    if (k < 1 || k > s.experimentCount || size_t(k) > s.comments.size()) return nullptr;
    const std::string& comment = s.comments[size_t(k - 1)];
    // A label that is a plain number needs no text. Only a comment whose header number lies above
    // the numbering range is kept, and only when its first bytes still match the five label words,
    // low byte first.
    if (comment.size() <= size_t(kLabelLength)) return nullptr;
    const ConstExperimentHeader h = headerAt(s, experimentStart(s, k));
    if (!h.valid() || h.number() <= kMaxExperimentNumber) return nullptr;
    for (int i = 1; i <= ConstExperimentHeader::kLabelWords; ++i) {
        const uint16_t word = uint16_t(uint8_t(comment[size_t(2 * i - 2)]) | uint8_t(comment[size_t(2 * i - 1)]) << 8);
        if (h.labelWord(i) != word) return nullptr;
    }
    return &comment;
}

void setComment(ExperimentStore& s, int k, std::string comment)
{
    if (k < 1 || k > ExperimentStore::kMaxExperiments) return;
    // Overlong comments are cut here, so commentAt never sees more than the limit.
    if (comment.size() > size_t(kMaxCommentLength)) comment.resize(size_t(kMaxCommentLength));
    if (s.comments.size() < size_t(k)) {
        if (comment.empty()) return;
        s.comments.resize(size_t(k));
    }
    s.comments[size_t(k - 1)] = std::move(comment);
}

void removeComment(ExperimentStore& s, int k)
{
    if (k >= 1 && size_t(k) <= s.comments.size()) s.comments.erase(s.comments.begin() + (k - 1));
}

const ExperimentReplay* replayAt(const ExperimentStore& s, int k)
{
    if (k < 1 || k > s.experimentCount || size_t(k) > s.replays.size()) return nullptr;
    const ExperimentReplay& replay = s.replays[size_t(k - 1)];
    // Only a replay with both random states recorded counts. It must belong to a single run
    // (averaged count 0 or 1) whose day count is unchanged.
    if (!replay.complete()) return nullptr;
    const ConstExperimentHeader h = headerAt(s, experimentStart(s, k));
    if (!h.valid() || h.averagedCount() > 1 || h.dayCount() < 1 || h.dayCount() != replay.dayCount) return nullptr;
    return &replay;
}

void setReplay(ExperimentStore& s, int k, ExperimentReplay replay)
{
    if (k < 1 || k > ExperimentStore::kMaxExperiments) return;
    if (s.replays.size() < size_t(k)) {
        if (replay.empty()) return;
        s.replays.resize(size_t(k));
    }
    s.replays[size_t(k - 1)] = replay;
}

void removeReplay(ExperimentStore& s, int k)
{
    if (k >= 1 && size_t(k) <= s.replays.size()) s.replays.erase(s.replays.begin() + (k - 1));
}

namespace {

// Sets entry k of a list kept by position; an empty value past the end adds nothing.
template <class T>
void setByPosition(std::vector<T>& list, int k, T value, bool empty)
{
    // Positions run 1..kMaxExperiments. Past the end, an empty value is dropped rather than
    // padding the list with empty entries.
    if (k < 1 || k > ExperimentStore::kMaxExperiments) return;
    if (list.size() < size_t(k)) {
        if (empty) return;
        list.resize(size_t(k));
    }
    list[size_t(k - 1)] = std::move(value);
}

template <class T>
void removeByPosition(std::vector<T>& list, int k)
{
    if (k >= 1 && size_t(k) <= list.size()) list.erase(list.begin() + (k - 1));
}

}  // namespace

const FinalDay* finalDayAt(const ExperimentStore& s, int k)
{
    if (k < 1 || k > s.experimentCount || size_t(k) > s.finalDays.size()) return nullptr;
    const FinalDay& kept = s.finalDays[size_t(k - 1)];
    if (kept.empty()) return nullptr;
    const ConstExperimentHeader h = headerAt(s, experimentStart(s, k));
    // A kept final day is only valid for a single run whose day count still matches. It is also
    // only valid while that day's slot lies inside the store.
    if (!h.valid() || h.averagedCount() >= 2 || h.dayCount() != kept.day) return nullptr;
    if (h.start() + kept.day > ExperimentStore::kLastSlot) return nullptr;
    return &kept;
}

void keepFinalDay(ExperimentStore& s, int k)
{
    if (k < 1 || k > s.experimentCount) return;
    // The header is read through the const overload, because only its values are needed here.
    const ConstExperimentHeader h = headerAt(std::as_const(s), experimentStart(s, k));
    const int days = h.valid() ? h.dayCount() : 0;
    // Anything that cannot have a final day clears the entry instead of keeping an old one.
    if (days < 1 || h.averagedCount() >= 2 || h.start() + days > ExperimentStore::kLastSlot) {
        setFinalDay(s, k, {});
        return;
    }
    // This slot doubles as the next experiment's first header slot, so its three values are copied
    // out before that header overwrites them.
    const size_t slot = size_t(h.start() + days);
    setFinalDay(s, k, FinalDay{uint16_t(days), {s.particles[slot], s.uninfectedUnvaccinated[slot], s.uninfectedVaccinated[slot]}});
}

void setFinalDay(ExperimentStore& s, int k, FinalDay day)
{
    const bool empty = day.empty();
    setByPosition(s.finalDays, k, day, empty);
}

void removeFinalDay(ExperimentStore& s, int k) { removeByPosition(s.finalDays, k); }

int experimentDayValue(const ExperimentStore& s, int start, const FinalDay* kept, DaySeries series, int day)
{
    // The kept copy wins on day D because the store's slot may by then hold the next header's
    // scale.
    if (kept && day == kept->day) return kept->values[size_t(series)];
    const size_t slot = size_t(start + day);
    switch (series) {
    case DaySeries::Particles: return s.particles[slot];
    case DaySeries::UninfectedUnvaccinated: return s.uninfectedUnvaccinated[slot];
    case DaySeries::UninfectedVaccinated: return s.uninfectedVaccinated[slot];
    }
    return 0;
}

const std::vector<uint16_t>* contagiousAt(const ExperimentStore& s, int k)
{
    if (k < 1 || k > s.experimentCount || size_t(k) > s.contagious.size()) return nullptr;
    const std::vector<uint16_t>& counts = s.contagious[size_t(k - 1)];
    if (counts.empty()) return nullptr;
    const ConstExperimentHeader h = headerAt(s, experimentStart(s, k));
    if (!h.valid()) return nullptr;
    const size_t days = h.dayCount();
    // A single run counts days 0..D, which is D + 1 entries. An averaged experiment may lack one
    // entry, so D is the fewest it may have.
    const size_t least = h.averagedCount() >= 2 ? days : days + 1;
    if (counts.size() < least || counts.size() > days + 1) return nullptr;
    return &counts;
}

void setContagious(ExperimentStore& s, int k, std::vector<uint16_t> counts)
{
    const bool empty = counts.empty();
    setByPosition(s.contagious, k, std::move(counts), empty);
}

void removeContagious(ExperimentStore& s, int k) { removeByPosition(s.contagious, k); }

void recordContagious(ExperimentStore& s, int count)
{
    // Only the last experiment records, and the day is how far the live slot has moved past its
    // day-0 slot.
    const int k = s.experimentCount;
    const int day = s.liveSlot - s.currentStart;
    if (k < 1 || k > ExperimentStore::kMaxExperiments || day < 0) return;
    if (s.contagious.size() < size_t(k)) s.contagious.resize(size_t(k));
    std::vector<uint16_t>& counts = s.contagious[size_t(k - 1)];
    // A day never recorded (a run that started elsewhere) leaves the counts unknown.
    if (counts.size() < size_t(day)) {
        counts.clear();
        if (day != 0) return;
    }
    counts.resize(size_t(day) + 1);
    // Counts above 65535 are saturated to fit the 16-bit entry.
    counts[size_t(day)] = uint16_t(std::clamp(count, 0, 65535));
}

int locateExperiment(Laboratory& lab, int k)
{
    lab.store.currentStart = int16_t(experimentStart(lab, k));
    return lab.store.currentStart;
}

void refreshLastExperimentNumber(Laboratory& lab)
{
    ExperimentStore& s = lab.store;
    // Numbers above the range are comment labels and are skipped. The result is 1 when no
    // experiment holds a number.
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
    // The numbering normally continues past the highest number in use. Once the top is reached, it
    // takes the lowest number that no experiment holds.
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
    // A current experiment with no day yet is reused rather than followed by a new one, so only
    // one more day slot is needed.
    if (s.liveSlot <= s.currentStart) return s.liveSlot < ExperimentStore::kLastSlot;
    // A new header starts on the live slot, which puts its day-0 slot 11 further on. This requires
    // room for that day-0 slot plus one recorded day.
    return s.experimentCount < ExperimentStore::kMaxExperiments &&
           s.liveSlot + ExperimentStore::kHeaderSlots + 1 <= ExperimentStore::kLastSlot;
}

}  // namespace zym
