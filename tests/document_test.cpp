/*
 * Tests the laboratory document's byte codec: the exact layout of a fresh laboratory, round trips
 * of agents, runs, comments and a shown comparison, and the refusals. Offsets are computed by hand
 * from the layout: an agent-count word, 40-byte agent records with a divider record after the
 * agents, the experiment count and liveSlot words, then three series of liveSlot + 1 words, then
 * optional extension blocks. decodeLaboratory fills a LaboratoryDocument, and installDocument then
 * applies it to a Laboratory. Damage cases each corrupt one field of a good encoding. They check
 * the reported check, the status, the English reason and the French text, and that a refused
 * decode leaves the target document's sentinel untouched.
 */
#include "documents/laboratory_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "experiments/experiment_records.h"
#include "model/epidemic.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/standard_environment.h"

using namespace zym;

namespace {

// Each test starts from a laboratory reset with settings {5, 0, 1}. Encoded as it is, it gives the
// 278-byte document the first test spells out, with one experiment whose header sits at slot 11.
std::unique_ptr<Laboratory> freshLaboratory()
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, {5, 0, 1});
    return lab;
}

// Writes v big-endian into bytes[at] and bytes[at + 1], the order every word of the document uses;
// at + 1 must lie inside the vector. For v = 0x8000 it writes 0x80, 0x00, which the decoder takes
// as a negative liveSlot.
void setWord(std::vector<uint8_t>& bytes, size_t at, uint16_t v)
{
    bytes[at] = uint8_t(v >> 8);
    bytes[at + 1] = uint8_t(v & 0xFF);
}

}  // namespace

TEST(LaboratoryDocument, AFreshLaboratoryIs278Bytes)
{
    const std::vector<uint8_t> bytes = encodeLaboratory(*freshLaboratory());
    // 278 = 2 for the agent count + 5 records of 40 bytes (four agents and the divider) + 2 for
    // the experiment count + 2 for liveSlot + three series of liveSlot + 1 = 12 words each (72).
    ASSERT_EQ(bytes.size(), 278u);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x04);
    // Bytes 2..41 are agent record 1: a length byte 6, the name padded with blanks to 22
    // characters, a zero byte, six words from offset 24 (40, 50, 0, 15, 5, 25), then four zero
    // bytes.
    const std::vector<uint8_t> grippe(bytes.begin() + 2, bytes.begin() + 42);
    std::vector<uint8_t> expected{0x06, 'g', 'r', 'i', 'p', 'p', 'e'};
    expected.insert(expected.end(), 16, 0x20);
    expected.push_back(0x00);
    for (uint8_t b : {0x00, 0x28, 0x00, 0x32, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x05, 0x00, 0x19, 0, 0, 0, 0})
        expected.push_back(b);
    EXPECT_EQ(grippe, expected);
    EXPECT_EQ(bytes[2 + 4 * 40], 1);      // the divider: length 1,
    EXPECT_EQ(bytes[2 + 4 * 40 + 1], '~');  // named "~"
    // The experiment count follows the divider record directly, at 2 + 5 × 40 = 202.
    EXPECT_EQ(bytes[202], 0x00);
    EXPECT_EQ(bytes[203], 0x01);  // one experiment
    EXPECT_EQ(bytes[204], 0x00);
    EXPECT_EQ(bytes[205], 0x0B);  // liveSlot 11
}

TEST(LaboratoryDocument, RoundTripsAgentsExperimentsAndComments)
{
    auto lab = freshLaboratory();
    // Two user agents after the divider.
    lab->agentTable[6] = makeBuiltInAgent("grippe B", 39, 50, 0, 15, 5, 25);
    // agentCount leaves out the divider: four built-ins plus these two make 6, while the records
    // number seven with the divider at record 5 between them.
    lab->agentTable[7] = makeBuiltInAgent("rage lente", 27, 40, 90, 45, 5, 25);
    lab->agentCount = 6;
    const StandardEnvironment standard(11);
    RunHost quiet;
    for (int run = 0; run < 3; ++run) {
        // Run 1 uses agent 7 and the other runs use agent 1, so the document holds experiments of
        // two different agents.
        lab->currentAgent = run == 1 ? 7 : 1;
        generatePopulation(*lab, standard.env, {1, 2, 1}, quiet);
        runEpidemic(*lab, standard.env, {1, 2, 1}, quiet);
    }
    locateExperiment(*lab, 2);
    storeExperimentComment(*lab, "un commentaire de trente signes");
    locateExperiment(*lab, 3);

    const std::vector<uint8_t> bytes = encodeLaboratory(*lab);
    // The seven blocks, then in their extensions the comment longer than its
    // label, the three runs' random states, the final days of the two runs a
    // newer one followed, and every run's contagious counts.
    const size_t blocks = size_t(52 + 40 * 6 + 6 * lab->store.liveSlot);
    // Each extension block opens with 10 + 2 bytes. The contagious block then adds, for each run,
    // 4 bytes and one word per day from 0 to dayCount.
    size_t contagious = 10 + 2;
    for (int k = 1; k <= 3; ++k) contagious += 4 + 2 * size_t(headerAt(lab->store, experimentStart(*lab, k)).dayCount() + 1);
    // The comment block holds 3 bytes before the 31 characters. The random-state block holds 12
    // bytes per run. The final-day block holds 10 bytes for each of the two runs a newer run
    // followed.
    EXPECT_EQ(bytes.size(), blocks + 10 + 2 + 3 + 31 + 10 + 2 + 3 * 12 + 10 + 2 + 2 * 10 + contagious);
    auto document = std::make_unique<LaboratoryDocument>();
    ASSERT_TRUE(decodeLaboratory(bytes, *document).ok());
    auto back = freshLaboratory();
    installDocument(*back, *document);
    EXPECT_EQ(back->agentCount, 6);
    EXPECT_EQ(back->builtInAgentCount, 4);
    EXPECT_EQ(back->agentTable, lab->agentTable);
    EXPECT_EQ(back->store.experimentCount, 3);
    EXPECT_EQ(back->store.liveSlot, lab->store.liveSlot);
    EXPECT_EQ(back->store.currentStart, lab->store.currentStart);
    // Only slots 0..liveSlot are written, so the series are compared up to there and no further.
    const auto n = long(lab->store.liveSlot) + 1;
    EXPECT_TRUE(std::equal(lab->store.particles.begin(), lab->store.particles.begin() + n, back->store.particles.begin()));
    EXPECT_TRUE(std::equal(lab->store.uninfectedVaccinated.begin(), lab->store.uninfectedVaccinated.begin() + n,
                           back->store.uninfectedVaccinated.begin()));
    EXPECT_TRUE(std::equal(lab->store.uninfectedUnvaccinated.begin(), lab->store.uninfectedUnvaccinated.begin() + n,
                           back->store.uninfectedUnvaccinated.begin()));
    EXPECT_EQ(back->store.finalDays, lab->store.finalDays);
    EXPECT_EQ(back->store.contagious, lab->store.contagious);
    locateExperiment(*back, 2);
    // The label keeps the comment's first ten characters, while the full 31-character text comes
    // back from the comment block.
    EXPECT_EQ(experimentLabelText(*back), "un comment");
    EXPECT_EQ(experimentComment(back->store, 2), "un commentaire de trente signes");
    EXPECT_EQ(back->currentAgent, 1);
    // Installing a decoded document leaves the laboratory marked unmodified and with no
    // individuals.
    EXPECT_FALSE(back->laboratoryModified);
    EXPECT_EQ(back->individualCount, 0);

    // Bytes after block 7 are ignored.
    std::vector<uint8_t> longer = bytes;
    longer.insert(longer.end(), 500, 0xAB);
    EXPECT_TRUE(decodeLaboratory(longer, *document).ok());
}

TEST(LaboratoryDocument, RefusesWhatDoesNotFitAndChangesNothing)
{
    const std::vector<uint8_t> fresh = encodeLaboratory(*freshLaboratory());
    // Byte offsets in the fresh 278-byte document: agent records start at 2, the experiment count
    // is at 202, liveSlot at 204, and the particle series starts at 206.
    constexpr size_t kRecords = 2, kCount = 202, kLive = 204, kParticles = 206;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        DocumentCheck check;
        // The number a refusal reports. For LiveSlotTooLarge it is the offending liveSlot itself
        // (30001) rather than a small code.
        int status;
    } cases[] = {
        {"three agents", [](auto& b) { setWord(b, 0, 3); }, DocumentCheck::AgentCount, 2},
        {"thirteen agents", [](auto& b) { setWord(b, 0, 13); }, DocumentCheck::AgentCount, 2},
        {"no divider", [](auto& b) { b[kRecords + 4 * 40 + 1] = 'x'; }, DocumentCheck::NoDivider, 3},
        {"divider first", [](auto& b) { b[kRecords + 1] = '~'; }, DocumentCheck::NoDivider, 3},
        {"no experiment", [](auto& b) { setWord(b, kCount, 0); }, DocumentCheck::ExperimentCount, 4},
        {"sixteen experiments", [](auto& b) { setWord(b, kCount, 16); }, DocumentCheck::ExperimentCount, 4},
        {"liveSlot 10", [](auto& b) { setWord(b, kLive, 10); }, DocumentCheck::LiveSlotTooSmall, 5},
        {"liveSlot negative", [](auto& b) { setWord(b, kLive, 0x8000); }, DocumentCheck::LiveSlotTooSmall, 5},
        {"liveSlot 30001", [](auto& b) { setWord(b, kLive, 30001); }, DocumentCheck::LiveSlotTooLarge, 30001},
        {"a day count past liveSlot", [](auto& b) { setWord(b, kParticles + 2 * 10, 1); },
         DocumentCheck::ChainPastLiveSlot, 6},
        {"a second experiment past liveSlot", [](auto& b) { setWord(b, kCount, 2); },
         DocumentCheck::ChainPastLiveSlot, 6},
        {"cut in the series", [](auto& b) { b.resize(b.size() - 1); }, DocumentCheck::Truncated, 1},
    };
    // Each case damages its own copy of the fresh bytes, so only one fault is present at a time.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = fresh;
        c.damage(bytes);
        auto document = std::make_unique<LaboratoryDocument>();
        // The sentinel 99 shows that a refused decode writes nothing into the target document.
        document->agentCount = 99;
        const DocumentReading r = decodeLaboratory(bytes, *document);
        EXPECT_EQ(r.check, c.check) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(document->agentCount, 99) << c.what;
    }
    // Every shorter prefix is refused as cut short.
    for (size_t n = 0; n < fresh.size(); ++n) {
        auto document = std::make_unique<LaboratoryDocument>();
        // Every length from 0 to 277 must report Truncated and never another check, even where the
        // cut falls after the fields the other cases damage.
        EXPECT_EQ(decodeLaboratory(std::span(fresh.data(), n), *document).check, DocumentCheck::Truncated) << n;
    }
}

TEST(LaboratoryDocument, ReadsTheLargestStoreAndKnowsTheDividerByItsFirstCharacter)
{
    auto lab = freshLaboratory();
    // One experiment of 29989 days: liveSlot 30000.
    lab->store.liveSlot = ExperimentStore::kLastSlot;
    // Day count 29989 = 30000 − 11 makes the single experiment end exactly at kLastSlot, the
    // largest liveSlot accepted; 30001 is refused in the test above.
    headerAt(lab->store, 11).dayCount() = ExperimentStore::kLastSlot - 11;
    // A name that merely starts with '~' still marks record 5 as the divider, so the built-in
    // count stays 4.
    lab->agentTable[5].setName("~ab");
    std::vector<uint8_t> bytes = encodeLaboratory(*lab);
    auto document = std::make_unique<LaboratoryDocument>();
    ASSERT_TRUE(decodeLaboratory(bytes, *document).ok());
    EXPECT_EQ(document->store.liveSlot, 30000);
    EXPECT_EQ(document->builtInAgentCount, 4);
    // Twelve agents: the table is full.
    lab->agentCount = 12;
    // Records 6 to 13 fill the table after the divider: 4 built-ins + 8 copies = 12, the largest
    // count accepted, since 13 is refused above.
    for (int k = 6; k <= 13; ++k) lab->agentTable[size_t(k)] = makeBuiltInAgent("copie", 1, 2, 3, 4, 5, 6);
    ASSERT_TRUE(decodeLaboratory(encodeLaboratory(*lab), *document).ok());
    EXPECT_EQ(document->agentCount, 12);
}

TEST(LaboratoryDocument, ReadsRecordedDaysWithinTheirPopulationUpToTheNewestSlot)
{
    // One experiment of 200 individuals whose header counts one day of the
    // two recorded, as a laboratory saved during its run was written.
    const auto withDays = [](int density, uint16_t uninfected, uint16_t particles) {
        auto lab = freshLaboratory();
        ExperimentStore& s = lab->store;
        headerAt(s, 11).density() = uint16_t(density);
        headerAt(s, 11).dayCount() = 1;
        s.liveSlot = 13;
        for (int slot = 11; slot <= 13; ++slot) {
            s.uninfectedUnvaccinated[size_t(slot)] = uninfected;
            s.particles[size_t(slot)] = particles;
        }
        return encodeLaboratory(*lab);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        DocumentCheck check;
    } cases[] = {
        {"within", withDays(1, 200, 1000), DocumentCheck::Fine},
        {"one individual too many", withDays(1, 201, 0), DocumentCheck::CountsPastPopulation},
        {"a population of none", withDays(0, 1, 0), DocumentCheck::CountsPastPopulation},
        {"more particles than the table", withDays(5, 0, 1001), DocumentCheck::CountsPastPopulation},
    };
    for (const Case& c : cases) {
        auto document = std::make_unique<LaboratoryDocument>();
        const DocumentReading r = decodeLaboratory(c.bytes, *document);
        EXPECT_EQ(r.check, c.check) << c.what;
        // Density 1 allows 200 individuals and density 0 allows none, while 1000 particles is the
        // limit at any density. On success the newest experiment's day count is stretched to reach
        // liveSlot: 11 + 2 = 13.
        if (r.ok()) EXPECT_EQ(headerAt(document->store, 11).dayCount(), 2) << "the newest reaches liveSlot";
        else EXPECT_EQ(r.status, 8) << c.what;
    }
}

namespace {

// A laboratory as the program leaves it: a user agent, two runs (the second
// with vaccinated individuals) and a new population not yet run.
std::unique_ptr<Laboratory> laboratoryWithRuns()
{
    auto lab = freshLaboratory();
    // Agent 6 sits on the bounds of several ranges (150, 195, 2, 100), so one step past each bound
    // in the refusal cases is the first invalid value.
    lab->agentTable[6] = makeBuiltInAgent("grippe B", 39, 150, 195, 15, 2, 100);
    // Five agents: the four built-ins and grippe B, with the divider as record 5.
    lab->agentCount = 5;
    const StandardEnvironment standard(7);
    RunHost quiet;
    // The second run's vaccinated counts are nonzero. The case that sets one of its days to 0
    // relies on this to make the next day rise.
    for (const PopulationSettings& settings : {PopulationSettings{1, 0, 1}, PopulationSettings{1, 10, 2}}) {
        generatePopulation(*lab, standard.env, settings, quiet);
        runEpidemic(*lab, standard.env, settings, quiet);
    }
    // The third population is never run, so experiment 3 has no recorded day; the
    // AveragedWithoutDays case needs exactly that.
    generatePopulation(*lab, standard.env, {1, 0, 1}, quiet);
    return lab;
}

// The offset of agent record k's field at byte `at` of the record.
size_t agentField(int k, size_t at) { return 2 + 40 * size_t(k - 1) + at; }

}  // namespace

TEST(LaboratoryDocument, RefusesWhatTheProgramCanNeverWriteNamingTheField)
{
    const auto lab = laboratoryWithRuns();
    const std::vector<uint8_t> good = encodeLaboratory(*lab);
    ASSERT_EQ(lab->store.experimentCount, 3);
    // The rising cases touch days up to 5 of experiment 2, so it must hold more than four days.
    ASSERT_GT(headerAt(lab->store, experimentStart(lab->store, 2)).dayCount(), 4);
    // series = 2 + 6 × 40 + 2 + 2 = 246 for five agents plus the divider, and each series holds
    // liveSlot + 1 words.
    const size_t series = 46 + 40 * 5, slots = size_t(lab->store.liveSlot) + 1;
    // Slot i of particles, uninfectedVaccinated, uninfectedUnvaccinated.
    const auto particles = [&](int i) { return series + 2 * size_t(i); };
    const auto vaccinated = [&](int i) { return series + 2 * slots + 2 * size_t(i); };
    const auto unvaccinated = [&](int i) { return series + 4 * slots + 2 * size_t(i); };
    // Header fields lie in the slots just before each start. Density, coverage and mobility are in
    // vaccinated slots start − 3, − 2 and − 1. Introduction and propagation are in particle slots
    // start − 3 and − 8. The averaged count is in vaccinated slot start − 9. Day d is at slot
    // start + d.
    const int e1 = experimentStart(lab->store, 1), e2 = experimentStart(lab->store, 2),
              e3 = experimentStart(lab->store, 3);
    // Reads a big-endian word from the undamaged bytes, so the expected reasons can quote the
    // counts the runs really produced.
    const auto word = [&](size_t at) { return uint16_t(good[at] << 8 | good[at + 1]); };
    struct Case {
        std::function<void(std::vector<uint8_t>&)> damage;
        DocumentCheck check;
        std::string reason;
    } cases[] = {
        {[](auto& b) { setWord(b, agentField(1, 24), 0xFFFF); }, DocumentCheck::AgentOutOfRange,
         "agent 1 (grippe): transmissibility -1 is not 0 to 40"},
        {[](auto& b) { setWord(b, agentField(6, 26), 151); }, DocumentCheck::AgentOutOfRange,
         "agent 6 (grippe B): propagation 151 is not 0 to 150"},
        {[](auto& b) { setWord(b, agentField(2, 28), 196); }, DocumentCheck::AgentOutOfRange,
         "agent 2 (variole): contagious start 196 is not 0 to 195"},
        {[](auto& b) { setWord(b, agentField(4, 30), 91); }, DocumentCheck::AgentOutOfRange,
         "agent 4 (SIDA): contagious length 91 is not 0 to 90"},
        {[](auto& b) { setWord(b, agentField(3, 32), 1); }, DocumentCheck::AgentOutOfRange,
         "agent 3 (rage): infection denominator 1 is not 2 to 100"},
        {[](auto& b) { setWord(b, agentField(6, 34), 101); }, DocumentCheck::AgentOutOfRange,
         "agent 6 (grippe B): vaccinated infection denominator 101 is not 2 to 100"},
        {[](auto& b) { b[agentField(2, 0)] = 23; }, DocumentCheck::AgentOutOfRange,
         "agent 2 (variole               ): name length 23 is not 0 to 22"},
        {[&](auto& b) { setWord(b, vaccinated(e2 - 3), 6); }, DocumentCheck::SettingOutOfRange,
         "experiment 2: density 6 is not 0 to 5"},
        {[&](auto& b) { setWord(b, vaccinated(e1 - 2), 21); }, DocumentCheck::SettingOutOfRange,
         "experiment 1: coverage 21 is not 0 to 20"},
        {[&](auto& b) { setWord(b, vaccinated(e3 - 1), 0); }, DocumentCheck::SettingOutOfRange,
         "experiment 3: mobility 0 is not 1 to 3"},
        {[&](auto& b) { setWord(b, particles(e1 - 3), 1001); }, DocumentCheck::SettingOutOfRange,
         "experiment 1: introduction 1001 is not 0 to 1000"},
        {[&](auto& b) { setWord(b, particles(e2 - 8), 500); }, DocumentCheck::SettingOutOfRange,
         "experiment 2: propagation 500 is not 0 to 150"},
        {[&](auto& b) { setWord(b, vaccinated(e3 - 9), 2); }, DocumentCheck::AveragedWithoutDays,
         "experiment 3: averaged count 2 with no recorded day"},
        {[&](auto& b) { setWord(b, particles(e2 + 1), 1001); }, DocumentCheck::CountsPastPopulation,
         "experiment 2, day 1: particles 1001 is not 0 to 1000"},
        {[&](auto& b) { setWord(b, unvaccinated(e1 + 2), 201); }, DocumentCheck::CountsPastPopulation,
         "experiment 1, day 2: uninfected 201 is not 0 to 200"},
        {[&](auto& b) { setWord(b, unvaccinated(e1 + 3), uint16_t(word(unvaccinated(e1 + 2)) - 1)); },
         DocumentCheck::CountsRising,
         "experiment 1, day 4: uninfected unvaccinated " + std::to_string(word(unvaccinated(e1 + 4))) +
             " rises from " + std::to_string(word(unvaccinated(e1 + 2)) - 1)},
        {[&](auto& b) { setWord(b, vaccinated(e2 + 4), 0); }, DocumentCheck::CountsRising,
         "experiment 2, day 5: uninfected vaccinated " + std::to_string(word(vaccinated(e2 + 5))) +
             " rises from 0"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        auto document = std::make_unique<LaboratoryDocument>();
        document->agentCount = 99;
        const DocumentReading r = decodeLaboratory(bytes, *document);
        EXPECT_EQ(r.check, c.check) << c.reason;
        // For these checks the status equals the enumerator's value, unlike LiveSlotTooLarge
        // above.
        EXPECT_EQ(r.status, int(c.check)) << c.reason;
        // The reason names the agent with its padded name, or the experiment and day, then the
        // field and the allowed range. 0xFFFF is read as signed, so it shows as -1.
        EXPECT_EQ(documentRefusalReason(r), c.reason);
        EXPECT_FALSE(documentRefusalText(r).empty()) << c.reason;
        EXPECT_EQ(document->agentCount, 99) << c.reason << ": left as it was";
    }
    // What the program writes reads: the runs, and a header written before
    // any agent was installed (all its parameters 0).
    auto document = std::make_unique<LaboratoryDocument>();
    EXPECT_TRUE(decodeLaboratory(good, *document).ok());
    auto first = std::make_unique<Laboratory>();
    // liveSlot is set before the reset. The header then has all six parameters at 0 and must still
    // decode, although agent records refuse denominators below 2.
    first->store.liveSlot = ExperimentStore::kFirstStart;
    resetLaboratory(*first, {5, 0, 1});
    EXPECT_EQ(headerAt(first->store, 11).parameters(), (std::array<int16_t, 6>{}));
    EXPECT_TRUE(decodeLaboratory(encodeLaboratory(*first), *document).ok());
}

TEST(LaboratoryDocument, TheWindowSaysWhyInTheInterfacesLanguage)
{
    DocumentReading structural;
    structural.check = DocumentCheck::Truncated;
    // Text gives the interface's French sentence and Reason its English counterpart. Structural
    // checks get fixed sentences, and range checks quote the field and its values.
    EXPECT_EQ(documentRefusalText(structural), "le fichier se termine avant ses blocs");
    EXPECT_EQ(documentRefusalReason(structural), "the file ends before its blocks do");
    auto document = std::make_unique<LaboratoryDocument>();
    std::vector<uint8_t> bytes = encodeLaboratory(*laboratoryWithRuns());
    setWord(bytes, agentField(1, 24), 0xFFFF);
    EXPECT_EQ(documentRefusalText(decodeLaboratory(bytes, *document)),
              "agent 1 (grippe) : transmissibilité vaut -1, hors de 0 à 40");
}

TEST(LaboratoryDocument, EveryValidSeedOfTheFuzzCorpusOpens)
{
    // The seeds that are refused, and why; every other one opens.
    const std::map<std::string, DocumentCheck> refused{
        {"cut-short.zym", DocumentCheck::Truncated},
        {"live-slot-30001.zym", DocumentCheck::LiveSlotTooLarge},
        // Its first header holds name bytes where the settings go (8224 is two blanks).
        {"short-day-count.zym", DocumentCheck::SettingOutOfRange},
    };
    int seen = 0;
    // ZYM_FUZZ_CORPUS names the seed directory, and each file in it is read whole as one document.
    for (const auto& entry : std::filesystem::directory_iterator(ZYM_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string name = entry.path().filename().string();
        const auto it = refused.find(name);
        auto document = std::make_unique<LaboratoryDocument>();
        const DocumentReading r = decodeLaboratory(bytes, *document);
        EXPECT_EQ(r.check, it == refused.end() ? DocumentCheck::Fine : it->second)
            << name << ": " << documentRefusalReason(r);
        ++seen;
    }
    // Seeing more files than refused names means at least one seed was expected to open as Fine,
    // so an empty directory fails the test.
    EXPECT_GT(seen, int(refused.size()));
}

// The comparison on show and its title come back with the document; one
// that names an experiment the document does not hold is dropped alone.
TEST(LaboratoryDocument, KeepsTheComparisonOnShow)
{
    auto lab = freshLaboratory();
    const StandardEnvironment standard(5);
    RunHost quiet;
    for (int run = 0; run < 3; ++run) {
        generatePopulation(*lab, standard.env, {1, 2, 1}, quiet);
        runEpidemic(*lab, standard.env, {1, 2, 1}, quiet);
    }
    const auto reopened = [&](const std::vector<uint8_t>& bytes) {
        auto document = std::make_unique<LaboratoryDocument>();
        EXPECT_TRUE(decodeLaboratory(bytes, *document).ok());
        return document;
    };
    const std::vector<uint8_t> without = encodeLaboratory(*lab);
    // With no comparison set, the document brings back an empty position list.
    EXPECT_TRUE(reopened(without)->store.comparedPositions.empty());

    // The positions keep the order they were given, not a sorted order, and come back in that
    // order.
    lab->store.comparedPositions = {3, 1, 2};
    lab->store.comparisonTitle = "Immunit\x8E de groupe";
    const std::vector<uint8_t> with = encodeLaboratory(*lab);
    // The comparison adds 10 + 1 + 6 + 1 + 18 bytes: 6 for three two-byte positions, 18 for the
    // title's bytes, and the rest is the extension's own framing.
    EXPECT_EQ(with.size(), without.size() + 10 + 1 + 6 + 1 + 18);
    auto back = reopened(with);
    EXPECT_EQ(back->store.comparedPositions, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(back->store.comparisonTitle, "Immunit\x8E de groupe");

    // Positions 4 (not held) or 1 twice: the comparison goes, the document stays.
    for (const std::vector<int>& wrong : {std::vector<int>{3, 4}, std::vector<int>{1, 1}}) {
        lab->store.comparedPositions = wrong;
        auto dropped = reopened(encodeLaboratory(*lab));
        // An invalid list drops both the positions and the title, while decoding still succeeds
        // with all three experiments.
        EXPECT_TRUE(dropped->store.comparedPositions.empty());
        EXPECT_TRUE(dropped->store.comparisonTitle.empty());
        EXPECT_EQ(dropped->store.experimentCount, 3);
    }
}
