/*
 * Reads and edits stored experiments' headers: label, agent name and parameters, comment, and
 * deletion. Header words hold two bytes each, low byte first; wordBytes unpacks them and
 * storeExperimentComment packs them back. A header number up to kMaxExperimentNumber is shown as
 * "no." and the number; above that, the label words are read as text. deleteExperiment moves the
 * slot arrays down and drops the records kept per position (spread, comment, replay, final day,
 * contagious).
 */
#include "experiments/experiment_records.h"

#include <algorithm>

#include "model/experiment_header.h"

namespace zym {

namespace {

// The bytes of header words 1..count: the low byte of each, then its high byte.
template <class Word>
std::string wordBytes(int count, Word word)
{
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        const uint16_t w = word(i);
        bytes.push_back(char(w & 0xFF));
        // For example, the word 0x4241 gives byte 0x41 then byte 0x42.
        bytes.push_back(char(w >> 8));
    }
    return bytes;
}

}  // namespace

bool experimentHasDays(const ExperimentStore& store, int start)
{
    const ConstExperimentHeader h = headerAt(store, start);
    return h.valid() && h.dayCount() > 0;
}

int newestExperimentWithDays(const ExperimentStore& store)
{
    // The search runs from the newest down, so the first hit is the newest experiment with days.
    for (int k = store.experimentCount; k >= 1; --k)
        if (experimentHasDays(store, experimentStart(store, k))) return k;
    return 0;
}

std::string experimentLabelText(const Laboratory& lab)
{
    const ConstExperimentHeader h = currentHeader(lab.store);
    const int v = h.number();
    // Numbers up to kMaxExperimentNumber are shown as "no." and the number; above that, the label
    // words are returned as bytes, zero bytes included.
    if (v <= kMaxExperimentNumber) return "no." + std::to_string(v);
    return wordBytes(ConstExperimentHeader::kLabelWords, [&](int i) { return h.labelWord(i); });
}

std::string experimentAgentName(const Laboratory& lab)
{
    const ConstExperimentHeader h = currentHeader(lab.store);
    return wordBytes(ConstExperimentHeader::kNameWords, [&](int i) { return h.nameWord(i); });
}

InfectiousAgent experimentAgent(const ExperimentStore& store, int start)
{
    InfectiousAgent a;
    const ConstExperimentHeader h = headerAt(store, start);
    if (!h.valid()) return a;
    const std::string name = wordBytes(ConstExperimentHeader::kNameWords, [&](int i) { return h.nameWord(i); });
    // The name ends at its first zero byte, or fills the whole field when it has none; the stored
    // length is capped at kNameCapacity.
    const size_t length = std::min(name.find('\0'), name.size());
    std::copy(name.begin(), name.begin() + long(length), a.name.begin());
    a.nameLength = uint8_t(std::min<size_t>(length, InfectiousAgent::kNameCapacity));
    const auto p = h.parameters();
    // The header's parameters 0..5 map to these fields in the same order that agentSlotOf compares
    // them.
    a.transmissibility = p[0];
    a.propagation = p[1];
    a.contagiousStart = p[2];
    a.contagiousLength = p[3];
    a.infectionDenominator = p[4];
    a.vaccinatedInfectionDenominator = p[5];
    return a;
}

InfectiousAgent experimentAgent(const Laboratory& lab) { return experimentAgent(lab.store, lab.store.currentStart); }

std::string experimentComment(const ExperimentStore& store, int k)
{
    // A comment kept beside the label takes precedence; otherwise the label, with its zero bytes
    // removed, stands for the whole comment.
    if (const std::string* comment = commentAt(store, k)) return *comment;
    const ConstExperimentHeader h = headerAt(store, experimentStart(store, k));
    if (!h.valid()) return {};
    const int v = h.number();
    if (v <= kMaxExperimentNumber) return "no." + std::to_string(v);
    std::string label = wordBytes(ConstExperimentHeader::kLabelWords, [&](int i) { return h.labelWord(i); });
    std::erase(label, '\0');
    return label;
}

void storeExperimentComment(Laboratory& lab, std::string_view labelText)
{
    ExperimentStore& s = lab.store;
    const ExperimentHeader h = currentHeader(s);
    // The text is cut or zero-padded to exactly kLabelLength, so each label word gets two bytes:
    // the even index as the low byte, the odd one as the high byte.
    std::string ten(labelText.substr(0, kLabelLength));
    ten.resize(kLabelLength, '\0');
    for (int i = 1; i <= ExperimentHeader::kLabelWords; ++i) {
        const uint16_t lo = uint8_t(ten[size_t(2 * i - 2)]);
        const uint16_t hi = uint8_t(ten[size_t(2 * i - 1)]);
        h.labelWord(i) = uint16_t(lo | hi << 8);
    }
    // The rest of a longer comment is kept beside the label, which keeps
    // its start for the builds that know only labels.
    const int k = experimentPosition(s, s.currentStart);
    const std::string_view kept = labelText.substr(0, kMaxCommentLength);
    // A comment is kept only when the text is longer than the label and the header number marks a
    // label; any other case clears an earlier comment.
    if (kept.size() > size_t(kLabelLength) && h.number() > kMaxExperimentNumber) setComment(s, k, std::string(kept));
    else setComment(s, k, {});
}

bool deleteExperiment(Laboratory& lab, int item)
{
    ExperimentStore& s = lab.store;
    // Refuses to empty the store and refuses items outside 1..experimentCount.
    if (s.experimentCount < 2 || item < 1 || item > s.experimentCount) return false;
    const int e = s.currentStart;
    // A day count that runs past the newest slot is read as ending there.
    const int d = std::min<int>(currentHeader(s).dayCount(), s.liveSlot - e);
    // Only deleting the newest (item 1) sets populationDiscarded.
    if (item == 1) lab.populationDiscarded = true;
    lab.laboratoryModified = true;
    // The deleted experiment used d day slots plus kHeaderSlots, so everything from e+d up to
    // liveSlot moves down by that amount; slot e+d lands at e - kHeaderSlots.
    const int shift = d + ExperimentStore::kHeaderSlots;
    for (int slot = e + d; slot <= s.liveSlot; ++slot) {
        s.particles[size_t(slot - shift)] = s.particles[size_t(slot)];
        s.uninfectedUnvaccinated[size_t(slot - shift)] = s.uninfectedUnvaccinated[size_t(slot)];
        s.uninfectedVaccinated[size_t(slot - shift)] = s.uninfectedVaccinated[size_t(slot)];
    }
    s.liveSlot = int16_t(s.liveSlot - shift);
    // Records are keyed by position from the oldest, while items count from the newest; for
    // example, item 1 of 5 is position 5.
    const int k = s.experimentCount - item + 1;
    removeSpread(s, k);
    removeComment(s, k);
    removeReplay(s, k);
    removeFinalDay(s, k);
    removeContagious(s, k);
    s.experimentCount = int16_t(s.experimentCount - 1);
    // The newest is gone: the one before it owns the newest slot again,
    // which holds the deleted one's final state; it gets its own back.
    if (item == 1)
        if (const FinalDay* kept = finalDayAt(s, s.experimentCount)) {
            const size_t slot = size_t(s.liveSlot);
            s.particles[slot] = kept->values[0];
            s.uninfectedUnvaccinated[slot] = kept->values[1];
            s.uninfectedVaccinated[slot] = kept->values[2];
        }
    return true;
}

}  // namespace zym
