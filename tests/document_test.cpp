#include "documents/laboratory_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "experiments/experiment_records.h"
#include "model/epidemic.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/standard_environment.h"

using namespace zym;

namespace {

std::unique_ptr<Laboratory> freshLaboratory()
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, {5, 0, 1});
    return lab;
}

void setWord(std::vector<uint8_t>& bytes, size_t at, uint16_t v)
{
    bytes[at] = uint8_t(v >> 8);
    bytes[at + 1] = uint8_t(v & 0xFF);
}

}  // namespace

TEST(LaboratoryDocument, AFreshLaboratoryIs278Bytes)
{
    const std::vector<uint8_t> bytes = encodeLaboratory(*freshLaboratory());
    ASSERT_EQ(bytes.size(), 278u);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x04);
    const std::vector<uint8_t> grippe(bytes.begin() + 2, bytes.begin() + 42);
    std::vector<uint8_t> expected{0x06, 'g', 'r', 'i', 'p', 'p', 'e'};
    expected.insert(expected.end(), 16, 0x20);
    expected.push_back(0x00);
    for (uint8_t b : {0x00, 0x28, 0x00, 0x32, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x05, 0x00, 0x19, 0, 0, 0, 0})
        expected.push_back(b);
    EXPECT_EQ(grippe, expected);
    EXPECT_EQ(bytes[2 + 4 * 40], 1);      // the divider: length 1,
    EXPECT_EQ(bytes[2 + 4 * 40 + 1], '~');  // named "~"
    EXPECT_EQ(bytes[202], 0x00);
    EXPECT_EQ(bytes[203], 0x01);  // one experiment
    EXPECT_EQ(bytes[204], 0x00);
    EXPECT_EQ(bytes[205], 0x0B);  // liveSlot 11
}

TEST(LaboratoryDocument, RoundTripsAgentsExperimentsAndComments)
{
    auto lab = freshLaboratory();
    // Two user agents after the divider.
    lab->agentTable[6] = makeBuiltInAgent("grippe B", 41, 50, 0, 15, 5, 25);
    lab->agentTable[7] = makeBuiltInAgent("rage lente", 27, 40, 90, 45, 5, 25);
    lab->agentCount = 6;
    const StandardEnvironment standard(11);
    RunHost quiet;
    for (int run = 0; run < 3; ++run) {
        lab->currentAgent = run == 1 ? 7 : 1;
        generatePopulation(*lab, standard.env, {1, 2, 1}, quiet);
        runEpidemic(*lab, standard.env, {1, 2, 1}, quiet);
    }
    locateExperiment(*lab, 2);
    storeExperimentComment(*lab, "un commentaire de trente signes");
    locateExperiment(*lab, 3);

    const std::vector<uint8_t> bytes = encodeLaboratory(*lab);
    // The seven blocks, then the comment longer than its label in its extension.
    const size_t blocks = size_t(52 + 40 * 6 + 6 * lab->store.liveSlot);
    EXPECT_EQ(bytes.size(), blocks + 10 + 2 + 3 + 31);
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
    const auto n = long(lab->store.liveSlot) + 1;
    EXPECT_TRUE(std::equal(lab->store.particles.begin(), lab->store.particles.begin() + n, back->store.particles.begin()));
    EXPECT_TRUE(std::equal(lab->store.uninfectedVaccinated.begin(), lab->store.uninfectedVaccinated.begin() + n,
                           back->store.uninfectedVaccinated.begin()));
    EXPECT_TRUE(std::equal(lab->store.uninfectedUnvaccinated.begin(), lab->store.uninfectedUnvaccinated.begin() + n,
                           back->store.uninfectedUnvaccinated.begin()));
    locateExperiment(*back, 2);
    EXPECT_EQ(experimentLabelText(*back), "un comment");
    EXPECT_EQ(experimentComment(back->store, 2), "un commentaire de trente signes");
    EXPECT_EQ(back->currentAgent, 1);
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
    constexpr size_t kRecords = 2, kCount = 202, kLive = 204, kParticles = 206;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        DocumentCheck check;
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
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = fresh;
        c.damage(bytes);
        auto document = std::make_unique<LaboratoryDocument>();
        document->agentCount = 99;
        const DocumentReading r = decodeLaboratory(bytes, *document);
        EXPECT_EQ(r.check, c.check) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(document->agentCount, 99) << c.what;
    }
    // Every shorter prefix is refused as cut short.
    for (size_t n = 0; n < fresh.size(); ++n) {
        auto document = std::make_unique<LaboratoryDocument>();
        EXPECT_EQ(decodeLaboratory(std::span(fresh.data(), n), *document).check, DocumentCheck::Truncated) << n;
    }
}

TEST(LaboratoryDocument, ReadsTheLargestStoreAndKnowsTheDividerByItsFirstCharacter)
{
    auto lab = freshLaboratory();
    // One experiment of 29989 days: liveSlot 30000.
    lab->store.liveSlot = ExperimentStore::kLastSlot;
    headerAt(lab->store, 11).dayCount() = ExperimentStore::kLastSlot - 11;
    lab->agentTable[5].setName("~ab");
    std::vector<uint8_t> bytes = encodeLaboratory(*lab);
    auto document = std::make_unique<LaboratoryDocument>();
    ASSERT_TRUE(decodeLaboratory(bytes, *document).ok());
    EXPECT_EQ(document->store.liveSlot, 30000);
    EXPECT_EQ(document->builtInAgentCount, 4);
    // Twelve agents: the table is full.
    lab->agentCount = 12;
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
        if (r.ok()) EXPECT_EQ(headerAt(document->store, 11).dayCount(), 2) << "the newest reaches liveSlot";
        else EXPECT_EQ(r.status, 8) << c.what;
    }
}
