/*
 * Reads and writes a laboratory as a big-endian byte stream: an agent count, the agent records
 * with a divider among them, the experiment count, the newest slot and three day series, then
 * optional tagged extension chunks. encodeLaboratory writes these in that order; decodeLaboratory
 * checks the structure, reads into a private LaboratoryDocument, runs checkDocumentMeaning on it
 * and only then reads the extensions, copying into the caller's document once everything passed. A
 * damaged extension is dropped on its own and never refuses the document. installDocument moves a
 * decoded document into a Laboratory, and the refusal functions turn a DocumentReading into
 * English or translated text.
 */
#include "documents/laboratory_document.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "agents/agent_parameters.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/mac_roman_text.h"
#include "model/random.h"
#include "model/ui_text.h"

namespace zym {

namespace {

// Smallest agent count decodeLaboratory accepts; the largest is Laboratory::kMaxAgents.
constexpr int kMinAgents = 4;
// Compared with byte 1 of each agent record in decodeLaboratory to find the divider.
constexpr uint8_t kDividerMark = '~';

// High byte first: 0x1234 is written as 0x12 then 0x34. put32 and put64 are built on it, so every
// multi-byte value in the stream is big-endian, matching Reader.
void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, uint16_t(v >> 16));
    put16(out, uint16_t(v & 0xFFFF));
}

void put64(std::vector<uint8_t>& out, uint64_t v)
{
    put32(out, uint32_t(v >> 32));
    put32(out, uint32_t(v & 0xFFFFFFFF));
}

using ChunkTag = std::array<uint8_t, 4>;
// Each extension has a tag and a version; decodeExtensions reads a body only when both match, and
// a chunk with another version is skipped whole.
constexpr ChunkTag kSpreadTag{'S', 'P', 'R', 'D'};
constexpr uint16_t kSpreadVersion = 1;
constexpr ChunkTag kCommentTag{'C', 'M', 'N', 'T'};
constexpr uint16_t kCommentVersion = 1;
constexpr ChunkTag kReplayTag{'R', 'P', 'L', 'Y'};
constexpr uint16_t kReplayVersion = 1;
constexpr ChunkTag kIntroductionTag{'I', 'N', 'T', 'R'};
constexpr uint16_t kIntroductionVersion = 1;
constexpr ChunkTag kFinalDayTag{'F', 'I', 'N', 'L'};
constexpr uint16_t kFinalDayVersion = 1;
constexpr ChunkTag kContagiousTag{'C', 'T', 'G', 'S'};
constexpr uint16_t kContagiousVersion = 1;
constexpr ChunkTag kComparisonTag{'C', 'M', 'P', 'R'};
constexpr uint16_t kComparisonVersion = 1;
// Tag, version and body length.
constexpr size_t kChunkHeaderSize = 10;
// Above this a weight times a 16-bit value could wrap 64 bits.
constexpr uint64_t kLargestWeight = uint64_t(1) << 47;

// Reads big-endian words from the front of a byte span; every read is
// checked against its end.
class Reader {
public:
    // Starts at offset 0; reads advance at_ and nothing moves it back.
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // The read methods below do no checking of their own: each caller asks has() for the bytes it
    // is about to read, which also keeps at_ within the span so this subtraction cannot wrap.
    bool has(size_t n) const { return bytes_.size() - at_ >= n; }
    uint16_t word()
    {
        const uint16_t v = uint16_t(bytes_[at_] << 8 | bytes_[at_ + 1]);
        at_ += 2;
        return v;
    }
    uint32_t longWord()
    {
        const uint32_t hi = word();
        // The first word is the high half: bytes 00 01 00 02 read as 0x00010002.
        return hi << 16 | word();
    }
    uint64_t quadWord()
    {
        const uint64_t hi = longWord();
        return hi << 32 | longWord();
    }
    uint8_t byte() { return bytes_[at_++]; }
    size_t left() const { return bytes_.size() - at_; }
    // Returns the next n bytes as a view into the same span and skips past them; n must not exceed
    // left().
    std::span<const uint8_t> take(size_t n)
    {
        const std::span<const uint8_t> s = bytes_.subspan(at_, n);
        at_ += n;
        return s;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// The status defaults to the check's own number; decodeLaboratory passes the offending slot
// instead for LiveSlotTooLarge.
DocumentReading refused(DocumentCheck check, int status = 0)
{
    DocumentReading r;
    r.check = check;
    r.status = status != 0 ? status : int(check);
    return r;
}

// Starts a chunk: its tag, its version and room for the body's length,
// which endChunk fills in; returns where that length goes.
size_t beginChunk(std::vector<uint8_t>& out, const ChunkTag& tag, uint16_t version)
{
    // Ten header bytes (kChunkHeaderSize): four tag bytes, a 16-bit version and a 32-bit body
    // length, written as 0 here.
    out.insert(out.end(), tag.begin(), tag.end());
    put16(out, version);
    const size_t lengthAt = out.size();
    put32(out, 0);
    return lengthAt;
}

void endChunk(std::vector<uint8_t>& out, size_t lengthAt)
{
    // Counts the body bytes written after the four length bytes: with the length at offset 100 and
    // the buffer now 118 bytes long, the length is 14.
    const uint32_t length = uint32_t(out.size() - lengthAt - 4);
    // Patched in big-endian order, byte 0 taking bits 24 to 31, as Reader::longWord expects.
    for (int b = 0; b < 4; ++b) out[lengthAt + size_t(b)] = uint8_t(length >> (24 - 8 * b));
}

// The spread extension for the averaged experiments that have a spread;
// nothing when none has.
void encodeSpreads(const ExperimentStore& s, std::vector<uint8_t>& out)
{
    std::vector<int> described;
    for (int k = 1; k <= s.experimentCount; ++k)
        if (spreadAt(s, k)) described.push_back(k);
    if (described.empty()) return;
    const size_t lengthAt = beginChunk(out, kSpreadTag, kSpreadVersion);
    // Entries follow in rising experiment order, which decodeSpreads requires.
    put16(out, uint16_t(described.size()));
    for (int k : described) {
        const ExperimentSpread& spread = *spreadAt(s, k);
        put16(out, uint16_t(k));
        put64(out, spread.weight);
        // The day count written must equal the header's dayCount when read back, and each of the
        // series then gives 12 bytes a day: a 64-bit sum, a low and a high.
        put16(out, uint16_t(spread.days()));
        for (const SeriesSpread& series : spread.series)
            for (size_t t = 0; t < size_t(spread.days()); ++t) {
                put64(out, series.sum[t]);
                put16(out, series.low[t]);
                put16(out, series.high[t]);
            }
    }
    endChunk(out, lengthAt);
}

// The comment extension for the experiments whose comment is longer than
// their label; nothing when none is.
void encodeComments(const ExperimentStore& s, std::vector<uint8_t>& out)
{
    std::vector<int> commented;
    for (int k = 1; k <= s.experimentCount; ++k)
        if (commentAt(s, k)) commented.push_back(k);
    if (commented.empty()) return;
    const size_t lengthAt = beginChunk(out, kCommentTag, kCommentVersion);
    put16(out, uint16_t(commented.size()));
    for (int k : commented) {
        const std::string& comment = *commentAt(s, k);
        put16(out, uint16_t(k));
        // A single length byte; decodeComments accepts only lengths above kLabelLength and at most
        // kMaxCommentLength.
        out.push_back(uint8_t(comment.size()));
        out.insert(out.end(), comment.begin(), comment.end());
    }
    endChunk(out, lengthAt);
}

// The replay extension for the experiments that can be run again; nothing
// when none can.
void encodeReplays(const ExperimentStore& s, std::vector<uint8_t>& out)
{
    std::vector<int> replayable;
    for (int k = 1; k <= s.experimentCount; ++k)
        if (replayAt(s, k)) replayable.push_back(k);
    if (replayable.empty()) return;
    const size_t lengthAt = beginChunk(out, kReplayTag, kReplayVersion);
    put16(out, uint16_t(replayable.size()));
    for (int k : replayable) {
        const ExperimentReplay& replay = *replayAt(s, k);
        put16(out, uint16_t(k));
        // Written in the order decodeReplays reads them: day count, then the two random states.
        put16(out, replay.dayCount);
        put32(out, replay.populationState);
        put32(out, replay.runState);
    }
    endChunk(out, lengthAt);
}

// The final-day extension for the runs whose final slot the next header
// took; nothing when none has.
void encodeFinalDays(const ExperimentStore& s, std::vector<uint8_t>& out)
{
    std::vector<int> kept;
    for (int k = 1; k <= s.experimentCount; ++k)
        if (finalDayAt(s, k)) kept.push_back(k);
    if (kept.empty()) return;
    const size_t lengthAt = beginChunk(out, kFinalDayTag, kFinalDayVersion);
    put16(out, uint16_t(kept.size()));
    for (int k : kept) {
        const FinalDay& day = *finalDayAt(s, k);
        put16(out, uint16_t(k));
        // The day number, then its values in series order, 10 bytes per entry in all as
        // decodeFinalDays checks.
        put16(out, day.day);
        for (uint16_t v : day.values) put16(out, v);
    }
    endChunk(out, lengthAt);
}

// The introduction the window offers, unless it is the particle every
// document opens with.
void encodeIntroduction(const Laboratory& lab, std::vector<uint8_t>& out)
{
    // Choice 0, and any choice outside 1 to kIntroductionRange.hi, writes no chunk; a document
    // without one reads back with choice 0.
    if (lab.introductionChoice <= 0 || lab.introductionChoice > kIntroductionRange.hi) return;
    const size_t lengthAt = beginChunk(out, kIntroductionTag, kIntroductionVersion);
    put16(out, uint16_t(lab.introductionChoice));
    endChunk(out, lengthAt);
}

// The contagious extension for the experiments that recorded their
// contagious counts; nothing when none has.
void encodeContagious(const ExperimentStore& s, std::vector<uint8_t>& out)
{
    std::vector<int> recorded;
    for (int k = 1; k <= s.experimentCount; ++k)
        if (contagiousAt(s, k)) recorded.push_back(k);
    if (recorded.empty()) return;
    const size_t lengthAt = beginChunk(out, kContagiousTag, kContagiousVersion);
    put16(out, uint16_t(recorded.size()));
    for (int k : recorded) {
        const std::vector<uint16_t>& counts = *contagiousAt(s, k);
        put16(out, uint16_t(k));
        // The count precedes the values so decodeContagious can check it against the day count
        // before reading them.
        put16(out, uint16_t(counts.size()));
        for (uint16_t v : counts) put16(out, v);
    }
    endChunk(out, lengthAt);
}

// The comparison extension, when the laboratory keeps one.
void encodeComparison(const ExperimentStore& s, std::vector<uint8_t>& out)
{
    // With fewer than two compared experiments no chunk is written; decodeComparison also refuses
    // a count below 2.
    if (s.comparedPositions.size() < 2) return;
    const size_t lengthAt = beginChunk(out, kComparisonTag, kComparisonVersion);
    // The count and the title length take one byte each.
    out.push_back(uint8_t(s.comparedPositions.size()));
    for (int k : s.comparedPositions) put16(out, uint16_t(k));
    // The title is cut to kMaxComparisonTitleLength bytes, the most decodeComparison accepts.
    const size_t length = std::min<size_t>(s.comparisonTitle.size(), kMaxComparisonTitleLength);
    out.push_back(uint8_t(length));
    out.insert(out.end(), s.comparisonTitle.begin(), s.comparisonTitle.begin() + std::ptrdiff_t(length));
    endChunk(out, lengthAt);
}

// Reads the body of a comparison extension; nothing kept when it names an
// experiment the store does not hold, or one twice.
void decodeComparison(Reader& body, ExperimentStore& s)
{
    if (!body.has(1)) return;
    const size_t count = body.byte();
    // Covers the 2-byte positions plus the title length byte: 3 positions need 7 bytes.
    if (count < 2 || count > kMostComparedInDocument || !body.has(2 * count + 1)) return;
    std::vector<int> positions;
    for (size_t i = 0; i < count; ++i) {
        const int k = body.word();
        // A position outside 1 to experimentCount, or one already listed, stops the read with
        // nothing assigned, so the comparison stays as decodeExtensions cleared it.
        if (k < 1 || k > s.experimentCount || std::find(positions.begin(), positions.end(), k) != positions.end())
            return;
        positions.push_back(k);
    }
    const size_t length = body.byte();
    if (length > kMaxComparisonTitleLength || !body.has(length)) return;
    const std::span<const uint8_t> title = body.take(length);
    // Assigned only after every check passed, so a rejected body never leaves a partial
    // comparison.
    s.comparedPositions = std::move(positions);
    s.comparisonTitle.assign(title.begin(), title.end());
}

// Index c runs over particles, uninfected unvaccinated and uninfected vaccinated in that order,
// which differs from the order the day blocks are written in.
uint64_t seriesValueAt(const ExperimentStore& s, int c, int slot)
{
    const ExperimentStore::Series* series[] = {&s.particles, &s.uninfectedUnvaccinated, &s.uninfectedVaccinated};
    return (*series[c])[size_t(slot)];
}

// Reads the body of a spread extension into the store it belongs to; false,
// and the store's spreads left empty, when it is not to be trusted.
bool decodeSpreads(Reader& body, ExperimentStore& s)
{
    // Cleared first so that every early false leaves no spread at all.
    s.spreads.clear();
    if (!body.has(2)) return false;
    const int count = body.word();
    // Entries must come in strictly rising experiment order, so there can be no more of them than
    // experiments.
    if (count > s.experimentCount) return false;
    // One slot per experiment, indexed k − 1; experiments with no entry keep an empty spread.
    std::vector<ExperimentSpread> spreads(size_t(s.experimentCount));
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        if (!body.has(12)) return false;
        const int k = body.word();
        const uint64_t weight = body.quadWord();
        const int days = body.word();
        // A weight of 1 would be a single run, and above kLargestWeight the products below could
        // wrap.
        if (k <= previous || k > s.experimentCount || weight < 2 || weight > kLargestWeight) return false;
        previous = k;
        const ConstExperimentHeader h = headerAt(std::as_const(s), experimentStart(s, k));
        // The header's averaged count saturates at 65535, so a weight of 70000 must match a header
        // of 65535 while a weight of 3 must match 3 exactly.
        if (h.averagedCount() != std::min<uint64_t>(weight, 65535) || days < 1 || days != h.dayCount()) return false;
        // 12 bytes for each day of each of the three series.
        if (!body.has(size_t(12) * 3 * size_t(days))) return false;
        // Density 5 gives a ceiling of 1000 individuals for both uninfected series.
        const uint64_t population = 200u * uint64_t(h.density());
        ExperimentSpread& spread = spreads[size_t(k - 1)];
        spread.weight = weight;
        for (int c = 0; c < kDaySeriesCount; ++c) {
            SeriesSpread& series = spread.series[size_t(c)];
            const uint64_t ceiling = c == int(DaySeries::Particles) ? uint64_t(Laboratory::kMaxParticles) : population;
            for (int t = 0; t < days; ++t) {
                const uint64_t sum = body.quadWord();
                const uint16_t low = body.word();
                const uint16_t high = body.word();
                const uint64_t mean = seriesValueAt(s, c, h.start() + t);
                // The stored series value must be the integer mean of the sum and lie between low
                // and high: weight 3, sum 31, mean 10, low 9, high 12 passes, since 31 / 3 = 10
                // and 27 ≤ 31 ≤ 36.
                if (sum / weight != mean || low > mean || mean > high || high > ceiling ||
                    sum < weight * low || sum > weight * high)
                    return false;
                series.sum.push_back(sum);
                series.low.push_back(low);
                series.high.push_back(high);
            }
        }
    }
    // Bytes left over after the last entry make the whole extension rejected.
    if (body.left() != 0) return false;
    while (!spreads.empty() && spreads.back().empty()) spreads.pop_back();
    // Empty trailing entries were dropped just before, so the vector ends at the last experiment
    // that has a spread.
    s.spreads = std::move(spreads);
    return true;
}

// Reads the body of a comment extension into the store it belongs to;
// false, and the store's comments left empty, when it is damaged. A comment
// its label no longer begins is dropped on its own.
bool decodeComments(Reader& body, ExperimentStore& s)
{
    s.comments.clear();
    if (!body.has(2)) return false;
    const int count = body.word();
    // As with spreads, rising order limits the entries to one per experiment.
    if (count > s.experimentCount) return false;
    std::vector<std::string> comments(size_t(s.experimentCount));
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        if (!body.has(3)) return false;
        const int k = body.word();
        const size_t length = body.byte();
        // A comment no longer than its label, or longer than kMaxCommentLength, rejects the whole
        // extension.
        if (k <= previous || k > s.experimentCount || length <= size_t(kLabelLength) ||
            length > size_t(kMaxCommentLength) || !body.has(length))
            return false;
        previous = k;
        const std::span<const uint8_t> text = body.take(length);
        comments[size_t(k - 1)].assign(text.begin(), text.end());
    }
    if (body.left() != 0) return false;
    s.comments = std::move(comments);
    // Each comment that commentAt no longer reports for its experiment is blanked, and trailing
    // blanks are trimmed below.
    for (int k = 1; k <= s.experimentCount; ++k)
        if (!commentAt(s, k)) s.comments[size_t(k - 1)].clear();
    while (!s.comments.empty() && s.comments.back().empty()) s.comments.pop_back();
    return true;
}

// Reads the body of a final-day extension into the store it belongs to;
// false, and the store's final days left empty, when it is not to be trusted.
bool decodeFinalDays(Reader& body, ExperimentStore& s)
{
    s.finalDays.clear();
    if (!body.has(2)) return false;
    const int count = body.word();
    if (count > s.experimentCount) return false;
    std::vector<FinalDay> days(size_t(s.experimentCount));
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        // Covers the experiment number, the day and three values, all read before the number is
        // checked.
        if (!body.has(10)) return false;
        const int k = body.word();
        FinalDay day;
        day.day = body.word();
        for (uint16_t& v : day.values) v = body.word();
        if (k <= previous || k > s.experimentCount) return false;
        previous = k;
        const ConstExperimentHeader h = headerAt(std::as_const(s), experimentStart(s, k));
        // An averaged experiment has no final day kept, and the day must be the experiment's last:
        // a header of 5 days needs day 5.
        if (day.day < 1 || day.day != h.dayCount() || h.averagedCount() >= 2) return false;
        // It follows its day D - 1 as a run's day would: the particles within
        // their table, the uninfected no more than the day before.
        const size_t before = size_t(h.start() + day.day - 1);
        // With the experiment starting at slot 20 and day 5, before is slot 24, and values[1] may
        // not exceed uninfectedUnvaccinated[24].
        if (day.values[0] > Laboratory::kMaxParticles || day.values[1] > s.uninfectedUnvaccinated[before] ||
            day.values[2] > s.uninfectedVaccinated[before])
            return false;
        days[size_t(k - 1)] = day;
    }
    if (body.left() != 0) return false;
    while (!days.empty() && days.back().empty()) days.pop_back();
    s.finalDays = std::move(days);
    return true;
}

// Reads the body of a contagious extension into the store it belongs to;
// false, and the store's counts left empty, when it is not to be trusted.
bool decodeContagious(Reader& body, ExperimentStore& s)
{
    s.contagious.clear();
    if (!body.has(2)) return false;
    const int count = body.word();
    if (count > s.experimentCount) return false;
    std::vector<std::vector<uint16_t>> counts(size_t(s.experimentCount));
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        if (!body.has(4)) return false;
        const int k = body.word();
        const size_t n = body.word();
        // At least one count, and the body must hold all n of them before any is read.
        if (k <= previous || k > s.experimentCount || n == 0 || !body.has(2 * n)) return false;
        previous = k;
        const ConstExperimentHeader h = headerAt(std::as_const(s), experimentStart(s, k));
        const size_t days = h.dayCount();
        // A single run of 20 days needs 21 counts; an average of 20 days accepts 20 or 21.
        if (n > days + 1 || n < (h.averagedCount() >= 2 ? days : days + 1)) return false;
        const int population = 200 * h.density();
        std::vector<uint16_t>& series = counts[size_t(k - 1)];
        for (size_t t = 0; t < n; ++t) {
            const uint16_t v = body.word();
            // No count may exceed the experiment's population of 200 × density.
            if (v > population) return false;
            series.push_back(v);
        }
    }
    if (body.left() != 0) return false;
    while (!counts.empty() && counts.back().empty()) counts.pop_back();
    s.contagious = std::move(counts);
    return true;
}

// Reads the body of a replay extension into the store it belongs to;
// false, and no experiment replayable, when it is damaged. An entry whose
// experiment is no longer the run it describes (an average, another day
// count) is dropped alone.
bool decodeReplays(Reader& body, ExperimentStore& s)
{
    s.replays.clear();
    if (!body.has(2)) return false;
    const int count = body.word();
    if (count > s.experimentCount) return false;
    std::vector<ExperimentReplay> replays(size_t(s.experimentCount));
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        if (!body.has(12)) return false;
        const int k = body.word();
        ExperimentReplay replay;
        replay.dayCount = body.word();
        replay.populationState = body.longWord();
        replay.runState = body.longWord();
        // Each random state must be below RandomSource::kModulus, and an entry that
        // replay.complete() rejects fails the whole extension.
        if (k <= previous || k > s.experimentCount || !replay.complete() ||
            replay.populationState >= RandomSource::kModulus || replay.runState >= RandomSource::kModulus)
            return false;
        previous = k;
        replays[size_t(k - 1)] = replay;
    }
    if (body.left() != 0) return false;
    s.replays = std::move(replays);
    // Entries that replayAt does not accept for their experiment are reset alone, then trailing
    // empties are trimmed.
    for (int k = 1; k <= s.experimentCount; ++k)
        if (!replayAt(s, k)) s.replays[size_t(k - 1)] = {};
    while (!s.replays.empty() && s.replays.back().empty()) s.replays.pop_back();
    return true;
}

// Reads the body of an introduction extension; false, and the particle
// kept, when it is damaged.
bool decodeIntroduction(Reader& body, int16_t& introduction)
{
    // Set to 0 before any check, so every false leaves the particle choice.
    introduction = 0;
    if (!body.has(2)) return false;
    const int value = body.word();
    // The body must be exactly the two bytes read; any value from 0 to kIntroductionRange.hi is
    // taken.
    if (body.left() != 0 || value > kIntroductionRange.hi) return false;
    introduction = int16_t(value);
    return true;
}

// Reads the extensions after block 7, chunk after chunk, into the document
// the blocks gave.
void decodeExtensions(Reader& in, LaboratoryDocument& document)
{
    // Every extension's state is reset first, so a document without a given chunk reads back
    // without that extension.
    ExperimentStore& s = document.store;
    s.spreads.clear();
    s.comments.clear();
    s.replays.clear();
    document.introductionChoice = 0;
    s.finalDays.clear();
    s.contagious.clear();
    s.comparedPositions.clear();
    s.comparisonTitle.clear();
    // Only the first chunk of each tag is read; a later one with the same tag is skipped, body and
    // all.
    bool spreadsSeen = false, commentsSeen = false, replaysSeen = false, introductionSeen = false, finalDaysSeen = false,
         contagiousSeen = false, comparisonSeen = false;
    // Stops when fewer than ten bytes remain, so a short tail after the last chunk is ignored.
    while (in.has(kChunkHeaderSize)) {
        ChunkTag tag;
        const std::span<const uint8_t> tagBytes = in.take(tag.size());
        std::copy(tagBytes.begin(), tagBytes.end(), tag.begin());
        const uint16_t version = in.word();
        const uint32_t length = in.longWord();
        // Not a whole chunk: nothing after block 7 is to be read from here on.
        if (in.left() < length) return;
        // The body gets its own Reader over exactly its length, so no decoder can read into the
        // next chunk, and whatever it leaves unread is skipped with the body.
        Reader body(in.take(length));
        // A tag none of these branches matches has its body skipped and reading goes on with the
        // next chunk.
        if (tag == kSpreadTag && !spreadsSeen) {
            spreadsSeen = true;
            if (version == kSpreadVersion) decodeSpreads(body, s);
        } else if (tag == kCommentTag && !commentsSeen) {
            commentsSeen = true;
            if (version == kCommentVersion) decodeComments(body, s);
        } else if (tag == kReplayTag && !replaysSeen) {
            replaysSeen = true;
            if (version == kReplayVersion) decodeReplays(body, s);
        } else if (tag == kIntroductionTag && !introductionSeen) {
            introductionSeen = true;
            if (version == kIntroductionVersion) decodeIntroduction(body, document.introductionChoice);
        } else if (tag == kFinalDayTag && !finalDaysSeen) {
            finalDaysSeen = true;
            if (version == kFinalDayVersion) decodeFinalDays(body, s);
        } else if (tag == kContagiousTag && !contagiousSeen) {
            contagiousSeen = true;
            if (version == kContagiousVersion) decodeContagious(body, s);
        } else if (tag == kComparisonTag && !comparisonSeen) {
            comparisonSeen = true;
            if (version == kComparisonVersion) decodeComparison(body, s);
        }
    }
}

}  // namespace

std::vector<uint8_t> encodeLaboratory(const Laboratory& lab)
{
    // Clamped so that records 1 to n + 1 all lie within the table, which decodeLaboratory shows
    // has kAgentSlots + 1 entries.
    const int n = std::clamp<int>(lab.agentCount, 0, Laboratory::kAgentSlots - 1);
    const ExperimentStore& s = lab.store;
    // The series are written for slots 0 to last, so each takes last + 1 words.
    const int last = std::clamp<int>(s.liveSlot, 0, ExperimentStore::kLastSlot);
    std::vector<uint8_t> out;
    // Only a size hint; extensions can make the buffer grow past it.
    out.reserve(size_t(52 + 40 * n + 6 * last));
    put16(out, uint16_t(n));
    // n + 1 records: the agents plus the divider record among them.
    for (int k = 1; k <= n + 1; ++k) {
        const AgentBytes record = encodeAgent(lab.agentTable[size_t(k)]);
        out.insert(out.end(), record.begin(), record.end());
    }
    put16(out, uint16_t(s.experimentCount));
    put16(out, uint16_t(last));
    // Particles, then vaccinated, then unvaccinated; decodeLaboratory reads them back in this same
    // order.
    for (const ExperimentStore::Series* series : {&s.particles, &s.uninfectedVaccinated, &s.uninfectedUnvaccinated})
        for (int slot = 0; slot <= last; ++slot) put16(out, (*series)[size_t(slot)]);
    // Each extension writes nothing when it has nothing to keep; decodeExtensions accepts the
    // chunks in any order.
    encodeSpreads(s, out);
    encodeComments(s, out);
    encodeReplays(s, out);
    encodeIntroduction(lab, out);
    encodeFinalDays(s, out);
    encodeContagious(s, out);
    encodeComparison(s, out);
    return out;
}

const char* documentCheckReason(DocumentCheck check)
{
    // English reasons, one per check; a value outside the enumeration falls through to the line
    // after the switch.
    switch (check) {
    case DocumentCheck::Fine: return "a laboratory document";
    case DocumentCheck::Truncated: return "the file ends before its blocks do";
    case DocumentCheck::AgentCount: return "the agent count is not 4 to 12";
    case DocumentCheck::NoDivider: return "no divider among the agent records";
    case DocumentCheck::ExperimentCount: return "the experiment count is not 1 to 15";
    case DocumentCheck::LiveSlotTooSmall: return "the last day slot is below 11";
    case DocumentCheck::ChainPastLiveSlot: return "the experiment chain runs past its end";
    case DocumentCheck::LiveSlotTooLarge: return "the last day slot is above 30000";
    case DocumentCheck::CountsPastPopulation: return "a day counts more individuals than its population";
    case DocumentCheck::AgentOutOfRange: return "an agent has a value no agent can have";
    case DocumentCheck::SettingOutOfRange: return "an experiment has a setting out of its range";
    case DocumentCheck::AveragedWithoutDays: return "an averaged experiment has no recorded day";
    case DocumentCheck::CountsRising: return "an uninfected count rises within an experiment";
    }
    return "unknown check";
}

namespace {

// English field names for documentRefusalReason; fieldText gives the same fields in the
// interface's language.
const char* fieldWords(DocumentField field)
{
    switch (field) {
    case DocumentField::None: return "";
    case DocumentField::NameLength: return "name length";
    case DocumentField::Transmissibility: return "transmissibility";
    case DocumentField::Propagation: return "propagation";
    case DocumentField::ContagiousStart: return "contagious start";
    case DocumentField::ContagiousLength: return "contagious length";
    case DocumentField::InfectionDenominator: return "infection denominator";
    case DocumentField::VaccinatedInfectionDenominator: return "vaccinated infection denominator";
    case DocumentField::Density: return "density";
    case DocumentField::Coverage: return "coverage";
    case DocumentField::Mobility: return "mobility";
    case DocumentField::Introduction: return "introduction";
    case DocumentField::AveragedCount: return "averaged count";
    case DocumentField::Particles: return "particles";
    case DocumentField::UninfectedUnvaccinated: return "uninfected unvaccinated";
    case DocumentField::UninfectedVaccinated: return "uninfected vaccinated";
    case DocumentField::Uninfected: return "uninfected";
    }
    return "";
}

std::string fieldText(DocumentField field)
{
    switch (field) {
    case DocumentField::None: return {};
    case DocumentField::NameLength: return uiTextUtf8("DocumentCheck", "longueur du nom");
    case DocumentField::Transmissibility: return uiTextUtf8("DocumentCheck", "transmissibilité");
    case DocumentField::Propagation: return uiTextUtf8("DocumentCheck", "propagation");
    case DocumentField::ContagiousStart: return uiTextUtf8("DocumentCheck", "début de la période contagieuse");
    case DocumentField::ContagiousLength: return uiTextUtf8("DocumentCheck", "durée de la période contagieuse");
    case DocumentField::InfectionDenominator:
        return uiTextUtf8("DocumentCheck", "probabilité d'infection des non vaccinés (1/x)");
    case DocumentField::VaccinatedInfectionDenominator:
        return uiTextUtf8("DocumentCheck", "probabilité d'infection des vaccinés (1/x)");
    case DocumentField::Density: return uiTextUtf8("DocumentCheck", "densité");
    case DocumentField::Coverage: return uiTextUtf8("DocumentCheck", "couverture vaccinale");
    case DocumentField::Mobility: return uiTextUtf8("DocumentCheck", "mobilité");
    case DocumentField::Introduction: return uiTextUtf8("DocumentCheck", "introduction");
    case DocumentField::AveragedCount: return uiTextUtf8("DocumentCheck", "nombre d'expériences moyennées");
    case DocumentField::Particles: return uiTextUtf8("DocumentCheck", "particules");
    case DocumentField::UninfectedUnvaccinated: return uiTextUtf8("DocumentCheck", "non vaccinés jamais infectés");
    case DocumentField::UninfectedVaccinated: return uiTextUtf8("DocumentCheck", "vaccinés jamais infectés");
    case DocumentField::Uninfected: return uiTextUtf8("DocumentCheck", "individus jamais infectés");
    }
    return {};
}

// Only the checks that carry no field have text here; every other check gets an empty string.
std::string structuralText(DocumentCheck check)
{
    switch (check) {
    case DocumentCheck::Truncated: return uiTextUtf8("DocumentCheck", "le fichier se termine avant ses blocs");
    case DocumentCheck::AgentCount: return uiTextUtf8("DocumentCheck", "le nombre d'agents n'est pas de 4 à 12");
    case DocumentCheck::NoDivider: return uiTextUtf8("DocumentCheck", "aucun séparateur parmi les agents");
    case DocumentCheck::ExperimentCount:
        return uiTextUtf8("DocumentCheck", "le nombre d'expériences n'est pas de 1 à 15");
    case DocumentCheck::LiveSlotTooSmall:
        return uiTextUtf8("DocumentCheck", "la dernière case des jours est avant la case 11");
    case DocumentCheck::ChainPastLiveSlot:
        return uiTextUtf8("DocumentCheck", "les expériences dépassent la dernière case des jours");
    case DocumentCheck::LiveSlotTooLarge:
        return uiTextUtf8("DocumentCheck", "la dernière case des jours dépasse la case 30000");
    default: return {};
    }
}

std::string number(long v) { return std::to_string(v); }

}  // namespace

std::string documentRefusalReason(const DocumentReading& r)
{
    const DocumentFault& f = r.fault;
    // A structural refusal carries no field, so the check's own reason is all there is to say.
    if (f.field == DocumentField::None) return documentCheckReason(r.check);
    std::string where;
    // An agent fault names the agent's number and its name; any other fault names the experiment.
    if (f.agent != 0) where = "agent " + number(f.agent) + " (" + f.agentName + ")";
    else where = "experiment " + number(f.experiment);
    // The day is added only when it is 0 or above, as checkDocumentMeaning sets it for faults
    // within an experiment's days.
    if (f.day >= 0) where += ", day " + number(f.day);
    const std::string field = fieldWords(f.field);
    switch (r.check) {
    case DocumentCheck::AveragedWithoutDays:
        return where + ": " + field + " " + number(f.value) + " with no recorded day";
    case DocumentCheck::CountsRising:
        // Reads, for example, "experiment 2, day 3: uninfected vaccinated 140 rises from 120".
        return where + ": " + field + " " + number(f.value) + " rises from " + number(f.dayBefore);
    default:
        return where + ": " + field + " " + number(f.value) + " is not " + number(f.allowed.lo) + " to " +
               number(f.allowed.hi);
    }
}

std::string documentRefusalText(const DocumentReading& r)
{
    const DocumentFault& f = r.fault;
    if (f.field == DocumentField::None) return structuralText(r.check);
    const std::string field = fieldText(f.field), value = number(f.value);
    const std::string experiment = number(f.experiment), day = number(f.day);
    // An agent fault always uses the range sentence, whatever its check.
    if (f.agent != 0)
        return withArguments(uiTextUtf8("DocumentCheck", "agent %1 (%2) : %3 vaut %4, hors de %5 à %6"),
                             {number(f.agent), f.agentName, field, value, number(f.allowed.lo),
                              number(f.allowed.hi)});
    switch (r.check) {
    case DocumentCheck::AveragedWithoutDays:
        return withArguments(
            uiTextUtf8("DocumentCheck", "expérience %1 : moyenne de %2 expériences sans aucun jour enregistré"),
            {experiment, value});
    case DocumentCheck::CountsRising:
        // The day before comes as %4 and the new value as %5, so the text reads from the older
        // count to the newer.
        return withArguments(uiTextUtf8("DocumentCheck", "expérience %1, jour %2 : %3 remonte de %4 à %5"),
                             {experiment, day, field, number(f.dayBefore), value});
    default:
        // A fault on a day names it; a fault on a setting names only the experiment.
        if (f.day >= 0)
            return withArguments(uiTextUtf8("DocumentCheck", "expérience %1, jour %2 : %3 vaut %4, hors de %5 à %6"),
                                 {experiment, day, field, value, number(f.allowed.lo), number(f.allowed.hi)});
        return withArguments(uiTextUtf8("DocumentCheck", "expérience %1 : %2 vaut %3, hors de %4 à %5"),
                             {experiment, field, value, number(f.allowed.lo), number(f.allowed.hi)});
    }
}

namespace {

DocumentReading meaningRefused(DocumentCheck check, DocumentFault fault)
{
    // The status is the check's own number, as refused gives when passed no status.
    return DocumentReading{check, int(check), std::move(fault)};
}

}  // namespace

// Returns the first fault found, agents first and then experiments in chain order, or a fine
// reading when there is none.
DocumentReading checkDocumentMeaning(const LaboratoryDocument& d)
{
    // The agents, the divider record aside.
    for (int k = 1; k <= d.agentCount + 1; ++k) {
        // The divider sits right after the built-in agents, at index builtInAgentCount + 1, and is
        // not an agent.
        if (k == d.builtInAgentCount + 1) continue;
        const InfectiousAgent& a = d.agentTable[size_t(k)];
        DocumentFault f;
        f.agent = k;
        f.agentName = utf8FromMacRoman(a.nameText());
        if (a.nameLength > InfectiousAgent::kNameCapacity) {
            f.field = DocumentField::NameLength;
            f.value = a.nameLength;
            f.allowed = {0, InfectiousAgent::kNameCapacity};
            return meaningRefused(DocumentCheck::AgentOutOfRange, f);
        }
        if (const auto fault = agentParameterFault(agentParameters(a))) {
            // The fault's parameter index is added to Transmissibility, so the six parameter
            // fields must stay in DocumentField in the same order as the parameter array.
            f.field = DocumentField(int(DocumentField::Transmissibility) + int(fault->parameter));
            f.value = fault->value;
            f.allowed = fault->allowed;
            return meaningRefused(DocumentCheck::AgentOutOfRange, f);
        }
    }

    const ExperimentStore& s = d.store;
    // The first experiment starts at kFirstStart; each later one starts kHeaderSlots after the
    // previous one's days end.
    int x = ExperimentStore::kFirstStart;
    for (int k = 1; k <= s.experimentCount; ++k) {
        const ConstExperimentHeader h = headerAt(s, x);
        DocumentFault f;
        f.experiment = k;
        const struct {
            DocumentField field;
            long value;
            ValueRange allowed;
        } settings[] = {{DocumentField::Density, h.density(), kDensityRange},
                        {DocumentField::Coverage, h.coverage(), kCoverageRange},
                        {DocumentField::Mobility, h.mobility(), kMobilityRange},
                        {DocumentField::Introduction, h.introduction(), kIntroductionRange}};
        // The first setting outside its range is the one reported.
        for (const auto& setting : settings)
            if (!setting.allowed.holds(setting.value)) {
                f.field = setting.field;
                f.value = setting.value;
                f.allowed = setting.allowed;
                return meaningRefused(DocumentCheck::SettingOutOfRange, f);
            }
        // All 0: the header was written before any agent was installed.
        const std::array<int16_t, 6> parameters = h.parameters();
        if (parameters != std::array<int16_t, 6>{})
            if (const auto fault = agentParameterFault(parameters)) {
                f.field = DocumentField(int(DocumentField::Transmissibility) + int(fault->parameter));
                f.value = fault->value;
                f.allowed = fault->allowed;
                return meaningRefused(DocumentCheck::SettingOutOfRange, f);
            }
        const int days = h.dayCount();
        // Merging never takes an experiment that has no day.
        if (h.averagedCount() != 0 && days == 0) {
            f.field = DocumentField::AveragedCount;
            f.value = h.averagedCount();
            return meaningRefused(DocumentCheck::AveragedWithoutDays, f);
        }
        // The days it owns: its final slot is the next one's header (or the
        // newest slot, which a deletion leaves as that header left it).
        const int population = 200 * h.density();
        // Slots x to x + days − 1 are checked; the day in slot x + days comes back only through
        // the final-day extension.
        for (int t = 0; t < days; ++t) {
            const size_t at = size_t(x + t);
            f.day = t;
            // Summed in long so two 16-bit counts cannot wrap; with density 5 the sum may reach
            // 1000.
            const long uninfected = long(s.uninfectedUnvaccinated[at]) + s.uninfectedVaccinated[at];
            if (s.particles[at] > Laboratory::kMaxParticles) {
                f.field = DocumentField::Particles;
                f.value = s.particles[at];
                f.allowed = {0, Laboratory::kMaxParticles};
                return meaningRefused(DocumentCheck::CountsPastPopulation, f);
            }
            if (uninfected > population) {
                f.field = DocumentField::Uninfected;
                f.value = uninfected;
                f.allowed = {0, population};
                return meaningRefused(DocumentCheck::CountsPastPopulation, f);
            }
            // Nobody is ever cured: a run, a run on the same population and
            // a mean of runs only ever lower these counts.
            if (t == 0) continue;
            // Each uninfected series may stay equal or fall from one day to the next: 120 then 140
            // is refused as rising.
            for (const auto& [field, series] :
                 {std::pair{DocumentField::UninfectedUnvaccinated, &s.uninfectedUnvaccinated},
                  std::pair{DocumentField::UninfectedVaccinated, &s.uninfectedVaccinated}})
                if ((*series)[at] > (*series)[at - 1]) {
                    f.field = field;
                    f.value = (*series)[at];
                    f.dayBefore = (*series)[at - 1];
                    return meaningRefused(DocumentCheck::CountsRising, f);
                }
        }
        // With 5 days, the next experiment starts 5 + kHeaderSlots slots further on, matching the
        // chain decodeLaboratory walks.
        x += days + ExperimentStore::kHeaderSlots;
    }
    return DocumentReading{};
}

DocumentReading decodeLaboratory(std::span<const uint8_t> bytes, LaboratoryDocument& into)
{
    Reader in(bytes);
    if (!in.has(2)) return refused(DocumentCheck::Truncated);
    const int n = in.word();
    // Checked before any agent byte is read, so a bad count never sizes the reads below.
    if (n < kMinAgents || n > Laboratory::kMaxAgents) return refused(DocumentCheck::AgentCount);
    // n agents plus the divider, all present before any is decoded.
    if (!in.has(size_t(InfectiousAgent::kEncodedSize) * size_t(n + 1))) return refused(DocumentCheck::Truncated);

    std::array<InfectiousAgent, Laboratory::kAgentSlots + 1> agents{};
    int builtIn = -1;
    for (int k = 1; k <= n + 1; ++k) {
        AgentBytes record;
        const std::span<const uint8_t> raw = in.take(InfectiousAgent::kEncodedSize);
        std::copy(raw.begin(), raw.end(), record.begin());
        agents[size_t(k)] = decodeAgent(record);
        // The divider is known by its first name character alone.
        if (builtIn < 0 && record[1] == kDividerMark) builtIn = k - 1;
    }
    // A divider in the first record would leave no built-in agent, so builtIn must be at least 1.
    if (builtIn < 1) return refused(DocumentCheck::NoDivider);

    if (!in.has(4)) return refused(DocumentCheck::Truncated);
    // Read as signed 16 bits: a word of 0xFFFF becomes −1, failing the range check rather than
    // passing as 65535.
    const int k = int16_t(in.word());
    const int s = int16_t(in.word());
    if (k < 1 || k > ExperimentStore::kMaxExperiments) return refused(DocumentCheck::ExperimentCount);
    // The too-large check comes first and reports the slot as its status.
    if (s > ExperimentStore::kLastSlot) return refused(DocumentCheck::LiveSlotTooLarge, s);
    if (s < ExperimentStore::kFirstStart) return refused(DocumentCheck::LiveSlotTooSmall);
    // Three series of s + 1 words each, 6 bytes a slot.
    if (!in.has(size_t(6) * size_t(s + 1))) return refused(DocumentCheck::Truncated);

    // Read into a document of our own first: `into` changes only once all is well.
    auto read = std::make_unique<LaboratoryDocument>();
    ExperimentStore* store = &read->store;
    for (ExperimentStore::Series* series : {&store->particles, &store->uninfectedVaccinated, &store->uninfectedUnvaccinated})
        for (int slot = 0; slot <= s; ++slot) (*series)[size_t(slot)] = in.word();
    store->experimentCount = int16_t(k);
    store->liveSlot = int16_t(s);

    // Every experiment starts and ends at or before the newest slot.
    long e = ExperimentStore::kFirstStart;
    // Each experiment must end at or before slot s, and each following one must start there too;
    // long keeps the sum of 16-bit day counts from wrapping.
    for (int i = 1; i <= k; ++i) {
        const long end = e + headerAt(*store, int(e)).dayCount();
        if (end > s) return refused(DocumentCheck::ChainPastLiveSlot);
        if (i < k) e = end + ExperimentStore::kHeaderSlots;
        if (e > s) return refused(DocumentCheck::ChainPastLiveSlot);
    }
    // The newest experiment holds every day up to the newest slot: a day
    // count that stops short of it (a laboratory written while it ran) is
    // read as reaching it, so that no recorded day is left outside the chain.
    headerAt(*store, int(e)).dayCount() = uint16_t(s - e);
    // e is now the newest experiment's start; with s = 40 and e = 30 its day count became 10
    // whatever its header said.
    store->currentStart = int16_t(e);
    // The agent fields are filled before the meaning check, which reads agentCount and
    // builtInAgentCount.
    read->agentTable = agents;
    read->agentCount = uint16_t(n);
    read->builtInAgentCount = int16_t(builtIn);

    // What it holds must make sense: the graph, the report, the merge and
    // the runs take it as the program wrote it.
    if (DocumentReading meaning = checkDocumentMeaning(*read); !meaning.ok()) return meaning;

    // Whatever follows the seven blocks never refuses the document.
    decodeExtensions(in, *read);
    // Reached only when the structure and the meaning both passed, so a refusal leaves the
    // caller's document as it was.
    into = *read;
    return DocumentReading{};
}

void installDocument(Laboratory& lab, const LaboratoryDocument& document)
{
    lab.agentTable = document.agentTable;
    lab.agentCount = document.agentCount;
    lab.builtInAgentCount = document.builtInAgentCount;
    // The agent choice goes back to the first agent whatever the laboratory had selected.
    lab.currentAgent = 1;
    lab.store = document.store;
    lab.introductionChoice = document.introductionChoice;
    // Called with the newest experiment's number once the store is in place.
    locateExperiment(lab, lab.store.experimentCount);
    lab.individualCount = 0;
    // The document brings no population, so the count is set to 0 and the population marked
    // discarded.
    lab.populationDiscarded = true;
    lab.laboratoryModified = false;
}

}  // namespace zym
