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
