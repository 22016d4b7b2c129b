// Experiments run again from the random states they kept: the states follow
// their experiments through the store and documents, and a replay gives the
// stored days again, wherever the random sequence stands.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "documents/laboratory_document.h"
#include "experiments/averaging.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_replay.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/standard_environment.h"

using namespace zym;

namespace {

// One run to make: the population settings it is generated and run with, and the catalogue agent
// selected for it.
struct Made {
    PopulationSettings settings;
    // Copied into lab->currentAgent before generation; the replay tests later expect a replay to
    // put this value back.
    int agent;
};

// A laboratory with one run per entry, each on its own new population.
std::unique_ptr<Laboratory> laboratoryWithRuns(StandardEnvironment& standard, const std::vector<Made>& runs)
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, {1, 0, 1});
    // A plain host shared by every run; the stop test below swaps in a subclass to end a run
    // early.
    RunHost host;
    for (const Made& made : runs) {
        lab->currentAgent = made.agent;
        // EXPECT rather than ASSERT, so a failed generation is reported but the epidemic is still
        // run on the same laboratory and later runs still follow.
        EXPECT_TRUE(generatePopulation(*lab, standard.env, made.settings, host));
        runEpidemic(*lab, standard.env, made.settings, host);
    }
    return lab;
}

// The three series of experiment k over days 0 to dayCount - 1 (the final
// slot is the next header's once another experiment follows).
std::vector<uint16_t> storedDays(const ExperimentStore& s, int k)
{
    // The store is found by position: experimentStart maps k to its first slot and the header
    // there gives the day count.
    const int e = experimentStart(s, k);
    const int days = headerAt(s, e).dayCount();
    std::vector<uint16_t> v;
    // The three series are concatenated in this order, so two vectors are equal only when all
    // three match day by day; a run of 4 days gives 12 values.
    for (const ExperimentStore::Series* series : {&s.particles, &s.uninfectedUnvaccinated, &s.uninfectedVaccinated})
        for (int t = 0; t < days; ++t) v.push_back((*series)[size_t(e + t)]);
    return v;
}

// Encodes the laboratory and decodes the bytes, so a test works on what a saved document gives
// back; a failed decode is reported but the document is still returned.
LaboratoryDocument reread(const Laboratory& lab)
{
    const std::vector<uint8_t> bytes = encodeLaboratory(lab);
    LaboratoryDocument document;
    EXPECT_TRUE(decodeLaboratory(bytes, document).ok());
    return document;
}

// Shared by several tests, each of which builds its own laboratory from it with its own seed; the
// third run uses a second agent.
const std::vector<Made> kLesson = {
    {{1, 0, 1, 0}, 1},   // one particle, nobody vaccinated
    {{1, 8, 2, 5}, 1},   // five infected, 40 % vaccinated, some moving
    {{2, 4, 3, 1}, 2},   // another agent, more people
};

}  // namespace

TEST(ExperimentReplay, EveryRunReplaysItsDaysInAnotherLaboratoryAfterSaving)
{
    StandardEnvironment made(12345);
    const auto lab = laboratoryWithRuns(made, kLesson);
    const LaboratoryDocument document = reread(*lab);

    // A different seed, so equal days can only come from the state the document kept, not from
    // this sequence.
    StandardEnvironment elsewhere(777);  // another sequence, further along
    for (int k = 1; k <= 3; ++k) {
        ASSERT_NE(replayAt(document.store, k), nullptr) << k;
        auto into = std::make_unique<Laboratory>();
        resetLaboratory(*into, {});
        // Taken before the replay so the next check can show the sequence did not move.
        const uint32_t before = elsewhere.random.state();
        // ReplayRefusal::None means the replay was accepted and appended as a new experiment in
        // the target laboratory.
        ASSERT_EQ(replayExperiment(*into, document.store, k, elsewhere.env, *std::make_unique<RunHost>()),
                  ReplayRefusal::None);
        EXPECT_EQ(elsewhere.random.state(), before) << "a replay draws nothing from the sequence";
        const ExperimentStore& s = into->store;
        // The replayed experiment is the newest, at currentStart, and must carry the original
        // header's settings.
        EXPECT_EQ(headerAt(s, s.currentStart).settings(), headerAt(document.store, experimentStart(document.store, k)).settings());
        EXPECT_EQ(storedDays(s, s.experimentCount), storedDays(document.store, k)) << "experiment " << k;
        // The replay can itself be replayed.
        EXPECT_EQ(*replayAt(s, s.experimentCount), *replayAt(document.store, k));
    }
}

TEST(ExperimentReplay, ReplayInTheSameLaboratoryAddsTheSameExperimentAgain)
{
    StandardEnvironment standard(99);
    const auto lab = laboratoryWithRuns(standard, kLesson);
    RunHost host;
    // Experiment 2 ran with agent 1, so changing the selection shows that the replay selects the
    // agent it ran with rather than the current one.
    lab->currentAgent = 3;  // another agent selected since
    ASSERT_EQ(replayExperiment(*lab, lab->store, 2, standard.env, host), ReplayRefusal::None);
    // Three runs plus the replay, appended as the fourth.
    EXPECT_EQ(lab->store.experimentCount, 4);
    EXPECT_EQ(lab->currentAgent, 1) << "the agent it ran with";
    EXPECT_EQ(storedDays(lab->store, 4), storedDays(lab->store, 2));
}

TEST(ExperimentReplay, StatesFollowTheirExperimentsAndGoWhereTheyNoLongerHold)
{
    StandardEnvironment standard(4242);
    // Four runs; the first two share settings and agent, so they can later be merged with a new
    // matching run.
    auto lab = laboratoryWithRuns(standard, {{{1, 0, 1, 3}, 1}, {{1, 0, 1, 3}, 1}, {{1, 4, 1, 0}, 4}, {{1, 0, 2, 0}, 1}});
    // Copies, so the comparisons after deletion do not rely on the store's entries from before it.
    const ExperimentReplay third = *replayAt(lab->store, 3);
    const ExperimentReplay fourth = *replayAt(lab->store, 4);

    // Deleting the second moves the later states down with their experiments.
    locateExperiment(*lab, 2);
    // deleteExperiment counts items from the newest: with four experiments, 4 - 2 + 1 = 3 names
    // experiment 2.
    ASSERT_TRUE(deleteExperiment(*lab, lab->store.experimentCount - 2 + 1));
    EXPECT_EQ(*replayAt(lab->store, 2), third);
    EXPECT_EQ(*replayAt(lab->store, 3), fourth);

    // An average stands for no one run.
    RunHost host;
    // The same settings and agent as experiment 1, so the merge below finds exactly two matching
    // runs.
    const PopulationSettings again{1, 0, 1, 3};
    lab->currentAgent = 1;
    generatePopulation(*lab, standard.env, again, host);
    runEpidemic(*lab, standard.env, again, host);
    locateExperiment(*lab, 1);
    const MergeOutcome merged = mergeExperiments(*lab);
    ASSERT_EQ(merged.matches.size(), 2u);
    // The average sits at basePosition; it has no stored state and replayRefusal names that as the
    // cause.
    EXPECT_EQ(replayAt(lab->store, merged.basePosition), nullptr);
    EXPECT_EQ(replayRefusal(*lab, lab->store, merged.basePosition), ReplayRefusal::NoStoredState);

    // A run that goes on from another's days, and a stopped run, cannot be given again.
    locateExperiment(*lab, lab->store.experimentCount);
    generatePopulation(*lab, standard.env, again, host);
    runEpidemic(*lab, standard.env, again, host);
    ASSERT_NE(replayAt(lab->store, lab->store.experimentCount), nullptr);
    // A second epidemic on the same population carries on the newest experiment, which then keeps
    // no replay state.
    runEpidemic(*lab, standard.env, again, host);
    EXPECT_EQ(replayAt(lab->store, lab->store.experimentCount), nullptr);

    // Requests a stop at the first day turn, so the run ends early and keeps no state.
    class Stopper : public RunHost {
    public:
        explicit Stopper(Laboratory& lab) : lab_(lab) {}
        void dayTurn() override { lab_.runControl.requestStop(); }

    private:
        Laboratory& lab_;
    } stopper(*lab);
    generatePopulation(*lab, standard.env, again, host);
    runEpidemic(*lab, standard.env, again, stopper);
    EXPECT_EQ(replayAt(lab->store, lab->store.experimentCount), nullptr);
}

TEST(ExperimentReplay, AnAgentNoLongerInTheCatalogueOrAFullLaboratoryRefuses)
{
    StandardEnvironment standard(5);
    auto lab = laboratoryWithRuns(standard, {{{1, 0, 1, 1}, 2}});
    LaboratoryDocument document = reread(*lab);
    auto into = std::make_unique<Laboratory>();
    resetLaboratory(*into, {});
    // The fresh laboratory's agent 2 is changed, so the agent the stored experiment used matches
    // no catalogue entry.
    into->agentTable[2].transmissibility = int16_t(into->agentTable[2].transmissibility + 1);  // edited since
    EXPECT_EQ(replayRefusal(*into, document.store, 1), ReplayRefusal::AgentNotInCatalogue);

    RunHost host;
    // Runs until the store holds kMaxExperiments, after which a replay is refused and the count
    // stays as it was.
    while (lab->store.experimentCount < ExperimentStore::kMaxExperiments) {
        generatePopulation(*lab, standard.env, {1, 0, 1, 1}, host);
        runEpidemic(*lab, standard.env, {1, 0, 1, 1}, host);
    }
    EXPECT_EQ(replayExperiment(*lab, lab->store, 1, standard.env, host), ReplayRefusal::NoRoom);
    EXPECT_EQ(lab->store.experimentCount, ExperimentStore::kMaxExperiments);
}

TEST(ExperimentReplay, DocumentsKeepStatesAndTheIntroductionOlderOnesReadAsBefore)
{
    StandardEnvironment standard(31);
    auto lab = laboratoryWithRuns(standard, kLesson);
    // A nonzero choice, so the document carries the introduction extension that the checks below
    // read back.
    lab->introductionChoice = 5;
    const std::vector<uint8_t> bytes = encodeLaboratory(*lab);
    LaboratoryDocument document;
    ASSERT_TRUE(decodeLaboratory(bytes, document).ok());
    EXPECT_EQ(document.introductionChoice, 5);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(*replayAt(document.store, k), *replayAt(lab->store, k));
    auto opened = std::make_unique<Laboratory>();
    installDocument(*opened, document);
    EXPECT_EQ(opened->introductionChoice, 5);
    // Installing a decoded document and encoding it again must give the same bytes.
    EXPECT_EQ(encodeLaboratory(*opened), bytes) << "written again unchanged";

    // The seven blocks alone (an older document): no states, one particle.
    auto older = std::make_unique<Laboratory>(*lab);
    // Clearing the states and the introduction makes the encoder write the blocks alone, as an
    // older document would be.
    older->store.replays.clear();
    older->introductionChoice = 0;
    const std::vector<uint8_t> plain = encodeLaboratory(*older);
    ASSERT_LT(plain.size(), bytes.size());
    LaboratoryDocument read;
    ASSERT_TRUE(decodeLaboratory(plain, read).ok());
    EXPECT_EQ(read.introductionChoice, 0);
    EXPECT_EQ(replayAt(read.store, 1), nullptr);
    // The laboratory can still be asked about a store read from an older document; it reports no
    // stored state.
    EXPECT_EQ(replayRefusal(*opened, read.store, 1), ReplayRefusal::NoStoredState);
}

TEST(ExperimentReplay, DamagedExtensionsAreIgnoredWithoutRefusingTheDocument)
{
    StandardEnvironment standard(8);
    auto lab = laboratoryWithRuns(standard, {{{1, 0, 1, 0}, 1}, {{1, 0, 1, 0}, 1}});
    lab->introductionChoice = 10;
    const std::vector<uint8_t> good = encodeLaboratory(*lab);
    // Every extension container is cleared, so the size of this encoding marks where the first
    // extension begins in the full one.
    const std::vector<uint8_t> plain = [&] {
        auto older = std::make_unique<Laboratory>(*lab);
        older->store.replays.clear();
        older->store.finalDays.clear();
        older->store.contagious.clear();
        older->introductionChoice = 0;
        return encodeLaboratory(*older);
    }();
    const size_t replayAt0 = plain.size();  // the replay chunk starts right after the blocks
    ASSERT_EQ(good[replayAt0], 'R');
    // The chunk header is a 4-byte tag, 2-byte version and 4-byte length, then a 2-byte entry
    // count; entries of 12 bytes follow, two here.
    const size_t entries = replayAt0 + 10 + 2;
    const size_t introductionAt = entries + 2 * 12;
    ASSERT_EQ(good[introductionAt], 'I');

    struct Damage {
        const char* what;
        size_t at;
        uint8_t value;
        bool replaysKept, introductionKept;
    };
    const Damage damages[] = {
        {"a population state of 0", entries + 4, 0, false, true},
        {"positions out of order", entries + 12 + 1, 1, false, true},
        {"a day count that is not the experiment's", entries + 2, 0xFF, true, true},  // that entry alone
        {"an unknown version", replayAt0 + 5, 9, false, true},
        {"an introduction above 1000", introductionAt + 10, 0xFF, true, false},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bytes = good;
        bytes[d.at] = d.value;
        // The population state is four bytes, so all of them are zeroed to make it 0.
        if (d.at == entries + 4) bytes[d.at + 1] = bytes[d.at + 2] = bytes[d.at + 3] = 0;
        LaboratoryDocument read;
        ASSERT_TRUE(decodeLaboratory(bytes, read).ok()) << d.what;
        // Experiment 2's entry tells whether the whole replay chunk was dropped or only a single
        // entry.
        EXPECT_EQ(replayAt(read.store, 2) != nullptr, d.replaysKept) << d.what;
        EXPECT_EQ(read.introductionChoice, d.introductionKept ? 10 : 0) << d.what;
        // A day count that disagrees with its experiment drops that entry alone, so experiment 1
        // loses its state while experiment 2 keeps its own.
        if (d.at == entries + 2) {
            EXPECT_EQ(replayAt(read.store, 1), nullptr) << d.what;
        }
    }
}
