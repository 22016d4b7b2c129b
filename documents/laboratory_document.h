#pragma once
// The laboratory document: the agent catalogue and the whole experiment
// store, big-endian, in seven blocks without gaps:
//   1  agentCount N (unsigned 16-bit)
//   2  agent records 1..N+1, 40 bytes each (the divider among them)
//   3  experimentCount K (signed 16-bit)
//   4  liveSlot S (signed 16-bit)
//   5  particles, slots 0..S
//   6  uninfectedVaccinated, slots 0..S
//   7  uninfectedUnvaccinated, slots 0..S
// 52 + 40 N + 6 S bytes. There is no magic number, so reading checks
// everything before it trusts anything.
//
// After block 7 may come extensions, which readers of the seven blocks
// alone have always skipped. Each is a chunk: a tag (4 bytes), a version
// (16-bit) and the length L of its body (32-bit), then the body. The
// reader takes the chunks in turn, each on its own: a known chunk that is
// damaged or does not agree with the experiments it describes is ignored
// whole, a chunk with an unknown tag or version is skipped by its length,
// and a repeated tag is skipped. Bytes that do not make a whole chunk end
// the extensions and are ignored, as are bytes after block 7 when there is
// no extension. None of them ever refuses the document.
//
// "SPRD", version 1: the averaged experiments' exact sums and bands. Body:
//   entry count (16-bit), and per entry, positions ascending: the
//   experiment's position (16-bit), its weight (64-bit), its day count D
//   (16-bit), then for particles, uninfectedUnvaccinated and
//   uninfectedVaccinated in turn D times: sum (64-bit), low, high (16-bit).
//   It disagrees when a mean is not the stored day or a band does not hold
//   it: the document opens without bands.
// "CMNT", version 1: the comments longer than their label (11 to 200
//   MacRoman bytes; the label holds the first 10). Body: entry count
//   (16-bit), and per entry, positions ascending: the experiment's position
//   (16-bit), the comment's length (8-bit), its bytes. A comment whose
//   first 10 bytes are no longer its experiment's label (changed by a build
//   that knows only labels) is dropped alone; the label stays.
// "RPLY", version 1: what running an experiment again needs. Body: entry
//   count (16-bit), and per entry, positions ascending: the experiment's
//   position (16-bit), its day count (16-bit), the random sequence's state
//   before its population's first draw and before its run's first draw
//   (32-bit each, 1 to 2^31 - 2). An entry whose experiment is an average
//   or has another day count is dropped alone.
// "INTR", version 1: the introduction the window offers for the next run
//   (16-bit, 1 to 1000); without it, one particle.
// "FINL", version 1: the values the runs ended on whose final slot the next
//   experiment's header took. Body: entry count (16-bit), and per entry,
//   positions ascending: the experiment's position (16-bit), its day count
//   D (16-bit), then particles, uninfectedUnvaccinated and
//   uninfectedVaccinated on day D (16-bit each). It disagrees when D is not
//   the experiment's day count, the experiment is an average, or the values
//   could not follow its day D - 1: the document opens with its final days
//   read from the slots.
// "CTGS", version 1: the individuals contagious on each day. Body: entry
//   count (16-bit), and per entry, positions ascending: the experiment's
//   position (16-bit), the count n of days (16-bit), then n counts (16-bit)
//   for days 0..n-1; n is D + 1 for a run, D or D + 1 for an average. It
//   disagrees when n does not fit or a count passes the population: the
//   document opens without them.
// "CMPR", version 1: the comparison on show. Body: the experiments
//   compared (8-bit, 2 to 3), their positions (16-bit each), the one on
//   show first; the page's title length (8-bit, at most 100) and its
//   MacRoman bytes. One that names a position the store does not hold, or
//   one twice, is dropped whole.
// Written in that order, SPRD first when there is one: builds that know
// only SPRD read it right after block 7 and ignore what follows it.

#include <cstddef>
#include <cstdint>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "experiments/experiment_comparison.h"
#include "model/experiment_store.h"
#include "model/laboratory.h"

namespace zym {

// The longest document: 12 agents and the day series to slot 30000. A
// reader needs no more bytes than this; what follows is ignored.
constexpr size_t kLargestDocumentSize = 52 + 40 * Laboratory::kMaxAgents + 6 * ExperimentStore::kLastSlot;

// The longest title of a comparison page, and the most experiments a
// comparison holds with the one on show.
constexpr size_t kMaxComparisonTitleLength = 100;
constexpr size_t kMostComparedInDocument = 1 + ExperimentComparison::kMostCompared;

// The longest document with its extensions: every day slot of every
// experiment described by its spread, every experiment with its longest
// comment, its replay state and its final day, the introduction, and a
// contagious count for every slot, and the comparison on show with its
// title. A reader needs no more bytes than this.
constexpr size_t kLargestReadableDocument = kLargestDocumentSize + 10 + 2 + 12 * ExperimentStore::kMaxExperiments +
                                            12 * 3 * ExperimentStore::kLastSlot + 10 + 2 +
                                            ExperimentStore::kMaxExperiments * (2 + 1 + kMaxCommentLength) + 10 +
                                            2 + 12 * ExperimentStore::kMaxExperiments + 10 + 2 + 10 + 2 +
                                            10 * ExperimentStore::kMaxExperiments + 10 + 2 +
                                            4 * ExperimentStore::kMaxExperiments + 2 * ExperimentStore::kLastSlot + 10 + 1 +
                                            2 * kMostComparedInDocument + 1 + kMaxComparisonTitleLength;

// The document's bytes for a laboratory.
std::vector<uint8_t> encodeLaboratory(const Laboratory& lab);

// Why a document was refused; the number the reading alert shows. A
// liveSlot above 30000 is shown as that value itself.
enum class DocumentCheck : int {
    Fine = 0,
    Truncated = 1,          // the bytes end before the blocks do
    AgentCount = 2,         // N outside 4..12
    NoDivider = 3,          // no divider record among records 1..N+1, or none before it
    ExperimentCount = 4,    // K outside 1..15
    LiveSlotTooSmall = 5,   // S below 11
    ChainPastLiveSlot = 6,  // the experiments run past S
    LiveSlotTooLarge = 7,   // S above 30000 (shown as S)
    CountsPastPopulation = 8,  // a recorded day counts more than its experiment's population, or particles past the table
    AgentOutOfRange = 9,       // an agent's name length or parameter that no agent of the program has
    SettingOutOfRange = 10,    // an experiment's settings or agent parameters out of their ranges
    AveragedWithoutDays = 11,  // an averaged count on an experiment that has no recorded day
    CountsRising = 12,         // an uninfected count that rises from one day to the next
};

// The field a meaning check found wrong.
enum class DocumentField : int {
    None = 0,
    NameLength,
    Transmissibility,  // the six agent parameters, in HeaderParameter order
    Propagation,
    ContagiousStart,
    ContagiousLength,
    InfectionDenominator,
    VaccinatedInfectionDenominator,
    Density,
    Coverage,
    Mobility,
    Introduction,
    AveragedCount,
    Particles,
    UninfectedUnvaccinated,
    UninfectedVaccinated,
    Uninfected,  // both uninfected counts together
};

// Where a meaning check found the fault and what the field held.
struct DocumentFault {
    DocumentField field = DocumentField::None;
    int agent = 0;            // its agent record (1..13), or 0
    std::string agentName;    // that agent's name, UTF-8
    int experiment = 0;       // its experiment (1 = the oldest), or 0
    int day = -1;             // its day within the experiment, or -1
    long value = 0;
    ValueRange allowed;       // the range the value had to lie in
    long dayBefore = 0;       // a count that rose: its value the day before
};

// What a document holds, once it passed every check.
struct LaboratoryDocument {
    std::array<InfectiousAgent, Laboratory::kAgentSlots + 1> agentTable{};
    uint16_t agentCount = 0;
    int16_t builtInAgentCount = 0;  // the records before the divider
    ExperimentStore store;
    int16_t introductionChoice = 0;  // the introduction offered for the next run
};

struct DocumentReading {
    DocumentCheck check = DocumentCheck::Fine;
    int status = 0;  // the number of the alert: the check, or liveSlot when above 30000
    DocumentFault fault;  // for the meaning checks (8 and above)
    bool ok() const { return check == DocumentCheck::Fine; }
};

// Why a check refused a document, in English, for the command-line tools'
// one-line errors (the structural checks' words alone).
const char* documentCheckReason(DocumentCheck check);
// The same with the field and its value named, for the tools: "agent 1
// (grippe): transmissibility -1 is not 0 to 40".
std::string documentRefusalReason(const DocumentReading& reading);
// The same in the interface's language (UTF-8), for the window.
std::string documentRefusalText(const DocumentReading& reading);

// Whether a laboratory's content makes sense: every agent (the divider
// aside) has a name of at most 22 characters and parameters the program can
// give; every experiment's settings and agent parameters lie in their
// ranges (or the parameters are all 0: an experiment opened before any
// agent was installed); an averaged count only on an experiment with
// recorded days; every day an experiment owns (its final slot aside, which
// the next header shares) counts no more than its population (200 x
// density) and the particle table hold, and its uninfected counts never
// rise from one day to the next. The chain of experiments must already be
// sound (as decodeLaboratory checks before this).
DocumentReading checkDocumentMeaning(const LaboratoryDocument& document);

// Reads and checks a document. On success `into` holds it whole; on a
// refusal `into` is left as it was. Reads nothing outside `bytes`.
DocumentReading decodeLaboratory(std::span<const uint8_t> bytes, LaboratoryDocument& into);

// Installs a read document into a laboratory that was just reset: catalogue
// and store as the file gave them, the introduction it offers, agent 1
// current, the newest experiment current, no population, not modified.
void installDocument(Laboratory& lab, const LaboratoryDocument& document);

}  // namespace zym
