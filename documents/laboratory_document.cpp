#include "documents/laboratory_document.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "model/experiment_header.h"
#include "model/experiment_store.h"

namespace zym {

namespace {

constexpr int kMinAgents = 4;
constexpr uint8_t kDividerMark = '~';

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
constexpr ChunkTag kSpreadTag{'S', 'P', 'R', 'D'};
constexpr uint16_t kSpreadVersion = 1;
constexpr ChunkTag kCommentTag{'C', 'M', 'N', 'T'};
constexpr uint16_t kCommentVersion = 1;
// Tag, version and body length.
constexpr size_t kChunkHeaderSize = 10;
// Above this a weight times a 16-bit value could wrap 64 bits.
constexpr uint64_t kLargestWeight = uint64_t(1) << 47;

// Reads big-endian words from the front of a byte span; every read is
// checked against its end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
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
        return hi << 16 | word();
    }
    uint64_t quadWord()
    {
        const uint64_t hi = longWord();
        return hi << 32 | longWord();
    }
    uint8_t byte() { return bytes_[at_++]; }
    size_t left() const { return bytes_.size() - at_; }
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

DocumentReading refused(DocumentCheck check, int status = 0)
{
    return DocumentReading{check, status != 0 ? status : int(check)};
}

// Starts a chunk: its tag, its version and room for the body's length,
// which endChunk fills in; returns where that length goes.
size_t beginChunk(std::vector<uint8_t>& out, const ChunkTag& tag, uint16_t version)
{
    out.insert(out.end(), tag.begin(), tag.end());
    put16(out, version);
    const size_t lengthAt = out.size();
    put32(out, 0);
    return lengthAt;
}

void endChunk(std::vector<uint8_t>& out, size_t lengthAt)
{
    const uint32_t length = uint32_t(out.size() - lengthAt - 4);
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
    put16(out, uint16_t(described.size()));
    for (int k : described) {
        const ExperimentSpread& spread = *spreadAt(s, k);
        put16(out, uint16_t(k));
        put64(out, spread.weight);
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
        out.push_back(uint8_t(comment.size()));
        out.insert(out.end(), comment.begin(), comment.end());
    }
    endChunk(out, lengthAt);
}

uint64_t seriesValueAt(const ExperimentStore& s, int c, int slot)
{
    const ExperimentStore::Series* series[] = {&s.particles, &s.uninfectedUnvaccinated, &s.uninfectedVaccinated};
    return (*series[c])[size_t(slot)];
}

// Reads the body of a spread extension into the store it belongs to; false,
// and the store's spreads left empty, when it is not to be trusted.
bool decodeSpreads(Reader& body, ExperimentStore& s)
{
    s.spreads.clear();
    if (!body.has(2)) return false;
    const int count = body.word();
    if (count > s.experimentCount) return false;
    std::vector<ExperimentSpread> spreads(size_t(s.experimentCount));
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        if (!body.has(12)) return false;
        const int k = body.word();
        const uint64_t weight = body.quadWord();
        const int days = body.word();
        if (k <= previous || k > s.experimentCount || weight < 2 || weight > kLargestWeight) return false;
        previous = k;
        const ConstExperimentHeader h = headerAt(std::as_const(s), experimentStart(s, k));
        if (h.averagedCount() != std::min<uint64_t>(weight, 65535) || days < 1 || days != h.dayCount()) return false;
        if (!body.has(size_t(12) * 3 * size_t(days))) return false;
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
                if (sum / weight != mean || low > mean || mean > high || high > ceiling ||
                    sum < weight * low || sum > weight * high)
                    return false;
                series.sum.push_back(sum);
                series.low.push_back(low);
                series.high.push_back(high);
            }
        }
    }
    if (body.left() != 0) return false;
    while (!spreads.empty() && spreads.back().empty()) spreads.pop_back();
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
    if (count > s.experimentCount) return false;
    std::vector<std::string> comments(size_t(s.experimentCount));
    int previous = 0;
    for (int i = 0; i < count; ++i) {
        if (!body.has(3)) return false;
        const int k = body.word();
        const size_t length = body.byte();
        if (k <= previous || k > s.experimentCount || length <= size_t(kLabelLength) ||
            length > size_t(kMaxCommentLength) || !body.has(length))
            return false;
        previous = k;
        const std::span<const uint8_t> text = body.take(length);
        comments[size_t(k - 1)].assign(text.begin(), text.end());
    }
    if (body.left() != 0) return false;
    s.comments = std::move(comments);
    for (int k = 1; k <= s.experimentCount; ++k)
        if (!commentAt(s, k)) s.comments[size_t(k - 1)].clear();
    while (!s.comments.empty() && s.comments.back().empty()) s.comments.pop_back();
    return true;
}

// Reads the extensions after block 7, chunk after chunk, into the store
// the blocks gave.
void decodeExtensions(Reader& in, ExperimentStore& s)
{
    s.spreads.clear();
    s.comments.clear();
    bool spreadsSeen = false, commentsSeen = false;
    while (in.has(kChunkHeaderSize)) {
        ChunkTag tag;
        const std::span<const uint8_t> tagBytes = in.take(tag.size());
        std::copy(tagBytes.begin(), tagBytes.end(), tag.begin());
        const uint16_t version = in.word();
        const uint32_t length = in.longWord();
        // Not a whole chunk: nothing after block 7 is to be read from here on.
        if (in.left() < length) return;
        Reader body(in.take(length));
        if (tag == kSpreadTag && !spreadsSeen) {
            spreadsSeen = true;
            if (version == kSpreadVersion) decodeSpreads(body, s);
        } else if (tag == kCommentTag && !commentsSeen) {
            commentsSeen = true;
            if (version == kCommentVersion) decodeComments(body, s);
        }
    }
}

}  // namespace

std::vector<uint8_t> encodeLaboratory(const Laboratory& lab)
{
    const int n = std::clamp<int>(lab.agentCount, 0, Laboratory::kAgentSlots - 1);
    const ExperimentStore& s = lab.store;
    const int last = std::clamp<int>(s.liveSlot, 0, ExperimentStore::kLastSlot);
    std::vector<uint8_t> out;
    out.reserve(size_t(52 + 40 * n + 6 * last));
    put16(out, uint16_t(n));
    for (int k = 1; k <= n + 1; ++k) {
        const AgentBytes record = encodeAgent(lab.agentTable[size_t(k)]);
        out.insert(out.end(), record.begin(), record.end());
    }
    put16(out, uint16_t(s.experimentCount));
    put16(out, uint16_t(last));
    for (const ExperimentStore::Series* series : {&s.particles, &s.uninfectedVaccinated, &s.uninfectedUnvaccinated})
        for (int slot = 0; slot <= last; ++slot) put16(out, (*series)[size_t(slot)]);
    encodeSpreads(s, out);
    encodeComments(s, out);
    return out;
}

const char* documentCheckReason(DocumentCheck check)
{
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
    }
    return "unknown check";
}

DocumentReading decodeLaboratory(std::span<const uint8_t> bytes, LaboratoryDocument& into)
{
    Reader in(bytes);
    if (!in.has(2)) return refused(DocumentCheck::Truncated);
    const int n = in.word();
    if (n < kMinAgents || n > Laboratory::kMaxAgents) return refused(DocumentCheck::AgentCount);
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
    if (builtIn < 1) return refused(DocumentCheck::NoDivider);

    if (!in.has(4)) return refused(DocumentCheck::Truncated);
    const int k = int16_t(in.word());
    const int s = int16_t(in.word());
    if (k < 1 || k > ExperimentStore::kMaxExperiments) return refused(DocumentCheck::ExperimentCount);
    if (s > ExperimentStore::kLastSlot) return refused(DocumentCheck::LiveSlotTooLarge, s);
    if (s < ExperimentStore::kFirstStart) return refused(DocumentCheck::LiveSlotTooSmall);
    if (!in.has(size_t(6) * size_t(s + 1))) return refused(DocumentCheck::Truncated);

    // Read into a store of our own first: `into` changes only once all is well.
    auto store = std::make_unique<ExperimentStore>();
    for (ExperimentStore::Series* series : {&store->particles, &store->uninfectedVaccinated, &store->uninfectedUnvaccinated})
        for (int slot = 0; slot <= s; ++slot) (*series)[size_t(slot)] = in.word();
    store->experimentCount = int16_t(k);
    store->liveSlot = int16_t(s);

    // Every experiment starts and ends at or before the newest slot.
    long e = ExperimentStore::kFirstStart;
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

    // The days an experiment owns (its final slot is the next one's header,
    // or the newest slot) count no more than its population and the
    // particle table hold: the graph and the report scale by them.
    for (long x = ExperimentStore::kFirstStart, i = 1; i <= k; ++i) {
        const ConstExperimentHeader header = headerAt(std::as_const(*store), int(x));
        const int days = header.dayCount();
        const long population = 200L * header.density();
        for (long d = x; d < x + days; ++d)
            if (long(store->uninfectedUnvaccinated[size_t(d)]) + store->uninfectedVaccinated[size_t(d)] > population ||
                store->particles[size_t(d)] > Laboratory::kMaxParticles)
                return refused(DocumentCheck::CountsPastPopulation);
        x += days + ExperimentStore::kHeaderSlots;
    }
    store->currentStart = int16_t(e);
    // Whatever follows the seven blocks never refuses the document.
    decodeExtensions(in, *store);

    into.agentTable = agents;
    into.agentCount = uint16_t(n);
    into.builtInAgentCount = int16_t(builtIn);
    into.store = *store;
    return DocumentReading{};
}

void installDocument(Laboratory& lab, const LaboratoryDocument& document)
{
    lab.agentTable = document.agentTable;
    lab.agentCount = document.agentCount;
    lab.builtInAgentCount = document.builtInAgentCount;
    lab.currentAgent = 1;
    lab.store = document.store;
    locateExperiment(lab, lab.store.experimentCount);
    lab.individualCount = 0;
    lab.populationDiscarded = true;
    lab.laboratoryModified = false;
}

}  // namespace zym
