// Comments longer than a label: kept beside it, by position, through
// deletions, merges, new experiments and documents; the label keeps their
// first 10 characters for the builds that know only labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "documents/laboratory_document.h"
#include "experiments/averaging.h"
#include "experiments/experiment_records.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"

using namespace zym;

namespace {

std::unique_ptr<Laboratory> emptyLaboratory()
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, {1, 0, 1});
    return lab;
}

// Appends an experiment of `days` days in a population of 200, run with
// transmissibility `key` and numbered by its position, as a new population
// opens one; returns its position.
int appendExperiment(Laboratory& lab, int days, int key = 40)
{
    ExperimentStore& s = lab.store;
    s.currentStart = int16_t(experimentStart(s, s.experimentCount));
    if (s.liveSlot > s.currentStart) {
        s.experimentCount++;
        s.liveSlot = int16_t(s.liveSlot + ExperimentStore::kHeaderSlots);
    }
    s.currentStart = s.liveSlot;
    const int e = s.currentStart;
    const ExperimentHeader h = headerAt(s, e);
    h.number() = uint16_t(s.experimentCount);
    for (int i = 2; i <= ExperimentHeader::kLabelWords; ++i) h.labelWord(i) = 0;
    for (int p = 0; p < ExperimentHeader::kParameters; ++p) h.parameter(HeaderParameter(p)) = uint16_t(p == 0 ? key : 5);
    h.density() = 1;
    h.coverage() = 0;
    h.mobility() = 1;
    h.averagedCount() = 0;
    for (int t = 0; t <= days; ++t) {
        s.particles[size_t(e + t)] = uint16_t(t % 7 + key % 3);
        s.uninfectedUnvaccinated[size_t(e + t)] = uint16_t(200 - t);
        s.uninfectedVaccinated[size_t(e + t)] = 0;
    }
    s.liveSlot = int16_t(e + days);
    h.dayCount() = uint16_t(days);
    setSpread(s, s.experimentCount, {});
    setComment(s, s.experimentCount, {});
    return s.experimentCount;
}

void comment(Laboratory& lab, int k, const std::string& text)
{
    locateExperiment(lab, k);
    storeExperimentComment(lab, text);
}

// Every experiment's comment as shown, oldest first.
std::vector<std::string> shownComments(const ExperimentStore& s)
{
    std::vector<std::string> shown;
    for (int k = 1; k <= s.experimentCount; ++k) shown.push_back(experimentComment(s, k));
    return shown;
}

std::string labelBytes(const ExperimentStore& s, int k)
{
    const ConstExperimentHeader h = headerAt(s, experimentStart(s, k));
    std::string bytes;
    for (int i = 1; i <= ExperimentHeader::kLabelWords; ++i) {
        bytes += char(h.labelWord(i) & 0xFF);
        bytes += char(h.labelWord(i) >> 8);
    }
    return bytes;
}

// 200 MacRoman characters, accented letters and every byte above 127 among them.
std::string longestComment()
{
    std::string text = "Couverture 50 %, 20 ex\x8E" "cutions, 5 infect\x8Es ; ";
    for (int b = 0x80; text.size() < size_t(kMaxCommentLength); b = b == 0xFF ? 0x80 : b + 1) text += char(b);
    return text;
}

const std::string kOfficeComment = "Couverture 50 %, 20 ex\x8E" "cutions, 5 infect\x8Es";

std::vector<uint8_t> readAndWriteAgain(const std::vector<uint8_t>& bytes, LaboratoryDocument& document)
{
    EXPECT_TRUE(decodeLaboratory(bytes, document).ok());
    auto read = emptyLaboratory();
    installDocument(*read, document);
    return encodeLaboratory(*read);
}

// Where block 7 ends: the document of the same laboratory without extensions.
size_t blocksEnd(const Laboratory& lab)
{
    return size_t(52 + 40 * lab.agentCount + 6 * lab.store.liveSlot);
}

std::string tagAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return at + 4 <= bytes.size() ? std::string(bytes.begin() + long(at), bytes.begin() + long(at + 4)) : std::string();
}

uint32_t lengthAt(const std::vector<uint8_t>& bytes, size_t chunk)
{
    uint32_t v = 0;
    for (size_t i = chunk + 6; i < chunk + 10; ++i) v = v << 8 | bytes[i];
    return v;
}

}  // namespace

TEST(ExperimentComment, KeepsUpTo200CharactersBesideTheTenOfTheLabel)
{
    auto lab = emptyLaboratory();
    appendExperiment(*lab, 5);
    struct Case {
        const char* what;
        std::string typed;
        std::string label;  // the ten label bytes
        std::string shown;  // experimentComment
        bool besideLabel;   // a comment is kept beside the label
    } cases[] = {
        {"a sentence", kOfficeComment, "Couverture", kOfficeComment, true},
        {"the longest", longestComment(), "Couverture", longestComment(), true},
        {"longer than the longest", longestComment() + "XYZ", "Couverture", longestComment(), true},
        {"eleven characters", "abcdefghijk", "abcdefghij", "abcdefghijk", true},
        {"exactly a label", "abcdefghij", "abcdefghij", "abcdefghij", false},
        {"short", "essai\x8E", std::string("essai\x8E\0\0\0\0", 10), "essai\x8E", false},
        {"empty: a number again", "", std::string(10, '\0'), "no.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Over a long comment each time, so that a shorter one is seen to replace it.
        comment(*lab, 1, std::string(150, 'q'));
        comment(*lab, 1, c.typed);
        EXPECT_EQ(labelBytes(lab->store, 1), c.label);
        EXPECT_EQ(experimentComment(lab->store, 1), c.shown);
        EXPECT_EQ(commentAt(lab->store, 1) != nullptr, c.besideLabel);
    }
    // A number is shown as the list shows it.
    appendExperiment(*lab, 3);
    EXPECT_EQ(experimentComment(lab->store, 2), "no.2");
}

TEST(ExperimentComment, FollowsItsExperimentThroughDeletionsMergesAndNewExperiments)
{
    auto lab = emptyLaboratory();
    // Runs 1, 3 and 5 alike; 2 and 4 with another agent.
    for (int key : {40, 39, 40, 38, 40}) appendExperiment(*lab, 4 + lab->store.experimentCount, key);
    comment(*lab, 1, "la premi\x8Are s\x8Erie de cinq");
    comment(*lab, 2, "une autre souche, plus lente");
    comment(*lab, 3, "court");
    comment(*lab, 4, "la quatri\x8Ame, sans vaccin du tout");
    EXPECT_EQ(shownComments(lab->store),
              (std::vector<std::string>{"la premi\x8Are s\x8Erie de cinq", "une autre souche, plus lente", "court",
                                        "la quatri\x8Ame, sans vaccin du tout", "no.5"}));

    // Deleting the second moves the later comments down with their experiments.
    locateExperiment(*lab, 2);
    ASSERT_TRUE(deleteExperiment(*lab, 4));
    EXPECT_EQ(shownComments(lab->store), (std::vector<std::string>{"la premi\x8Are s\x8Erie de cinq", "court",
                                                                   "la quatri\x8Ame, sans vaccin du tout", "no.5"}));

    // Merging the three alike: the longest (the newest) is the base and keeps
    // its label, so its comment; the merged ones take theirs with them.
    locateExperiment(*lab, 1);
    const MergeOutcome merged = mergeExperiments(*lab);
    ASSERT_EQ(merged.matches.size(), 3u);
    EXPECT_EQ(shownComments(lab->store), (std::vector<std::string>{"la quatri\x8Ame, sans vaccin du tout", "no.5"}));
    comment(*lab, 2, "la moyenne des trois essais");
    EXPECT_EQ(shownComments(lab->store),
              (std::vector<std::string>{"la quatri\x8Ame, sans vaccin du tout", "la moyenne des trois essais"}));

    // The average deleted, a new experiment takes its position without its comment.
    locateExperiment(*lab, 2);
    ASSERT_TRUE(deleteExperiment(*lab, 1));
    appendExperiment(*lab, 6);
    EXPECT_EQ(shownComments(lab->store), (std::vector<std::string>{"la quatri\x8Ame, sans vaccin du tout", "no.2"}));
    EXPECT_EQ(commentAt(lab->store, 2), nullptr);

    // A reset forgets them all.
    resetLaboratory(*lab, {1, 0, 1});
    EXPECT_TRUE(lab->store.comments.empty());
}

TEST(ExperimentComment, ALabelChangedWithoutItsCommentDropsTheComment)
{
    auto lab = emptyLaboratory();
    appendExperiment(*lab, 5);
    appendExperiment(*lab, 5);
    comment(*lab, 1, kOfficeComment);
    comment(*lab, 2, "une deuxi\x8Ame s\x8Erie, plus dense");
    // A build that knows only labels writes a new label over experiment 1's.
    const ExperimentHeader h = headerAt(lab->store, experimentStart(*lab, 1));
    h.labelWord(5) = uint16_t('r' | 'E' << 8);
    EXPECT_EQ(commentAt(lab->store, 1), nullptr);
    EXPECT_EQ(experimentComment(lab->store, 1), "CouverturE") << "the label as it is";
    h.labelWord(5) = uint16_t('r' | 'e' << 8);
    ASSERT_NE(commentAt(lab->store, 1), nullptr) << "the label is the comment's start again";

    // The same in a document: the label edited in place, the extension left
    // after the blocks as it was.
    std::vector<uint8_t> bytes = encodeLaboratory(*lab);
    const size_t vaccinated = 46 + 40 * size_t(lab->agentCount) + 2 * size_t(lab->store.liveSlot + 1);
    const size_t word5 = vaccinated + 2 * size_t(experimentStart(*lab, 1) - 8);
    bytes[word5] = 'X';  // the high byte of label word 5: the tenth character
    auto document = std::make_unique<LaboratoryDocument>();
    ASSERT_TRUE(decodeLaboratory(bytes, *document).ok());
    EXPECT_EQ(commentAt(document->store, 1), nullptr);
    EXPECT_EQ(experimentComment(document->store, 1), "CouverturX");
    EXPECT_EQ(experimentComment(document->store, 2), "une deuxi\x8Ame s\x8Erie, plus dense") << "the other kept";
}

TEST(ExperimentComment, TravelsAfterTheBandsWhereOlderReadersLeaveIt)
{
    auto lab = emptyLaboratory();
    appendExperiment(*lab, 9, 39);
    appendExperiment(*lab, 8);
    appendExperiment(*lab, 12);
    const int average = mergeExperiments(*lab).basePosition;  // around the newest: 2 and 3 merged
    appendExperiment(*lab, 7, 37);
    comment(*lab, 1, longestComment());
    comment(*lab, average, kOfficeComment);
    comment(*lab, 3, "court");
    const std::vector<std::string> shown = shownComments(lab->store);
    ASSERT_EQ(shown[0], longestComment());
    ASSERT_NE(spreadAt(lab->store, average), nullptr);

    const std::vector<uint8_t> bytes = encodeLaboratory(*lab);
    const size_t end7 = blocksEnd(*lab);
    ASSERT_EQ(tagAt(bytes, end7), "SPRD") << "the bands first, where builds that know them look";
    const size_t second = end7 + 10 + lengthAt(bytes, end7);
    ASSERT_EQ(tagAt(bytes, second), "CMNT");
    EXPECT_EQ(second + 10 + lengthAt(bytes, second), bytes.size());

    // Saved and opened: the same comments, and the same bytes written again.
    auto document = std::make_unique<LaboratoryDocument>();
    EXPECT_EQ(readAndWriteAgain(bytes, *document), bytes);
    EXPECT_EQ(shownComments(document->store), shown);
    EXPECT_NE(spreadAt(document->store, average), nullptr);

    // What older builds read: the seven blocks alone give each label, the
    // first 10 characters; a build that knows the bands reads them right
    // after block 7 and stops there.
    const struct {
        const char* what;
        size_t end;
        bool bands;
    } readers[] = {{"the seven blocks", end7, false}, {"blocks and bands", second, true}};
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.what);
        ASSERT_TRUE(decodeLaboratory(std::span(bytes.data(), reader.end), *document).ok());
        EXPECT_TRUE(document->store.comments.empty());
        EXPECT_EQ(spreadAt(document->store, average) != nullptr, reader.bands);
        EXPECT_EQ(experimentComment(document->store, 1), "Couverture");
        EXPECT_EQ(experimentComment(document->store, average), "Couverture");
        EXPECT_EQ(experimentComment(document->store, 3), "court");
    }

    // Without an average the comments come first after the blocks, where
    // the builds that know the bands find a tag not theirs and stop.
    locateExperiment(*lab, average);
    ASSERT_TRUE(deleteExperiment(*lab, lab->store.experimentCount - average + 1));
    const std::vector<uint8_t> commentsOnly = encodeLaboratory(*lab);
    EXPECT_EQ(tagAt(commentsOnly, blocksEnd(*lab)), "CMNT");
    EXPECT_EQ(readAndWriteAgain(commentsOnly, *document), commentsOnly);
    EXPECT_EQ(experimentComment(document->store, 1), longestComment());
}

TEST(ExperimentComment, EachExtensionIsReadOnItsOwn)
{
    auto lab = emptyLaboratory();
    appendExperiment(*lab, 8);
    appendExperiment(*lab, 9);
    const int average = mergeExperiments(*lab).basePosition;
    appendExperiment(*lab, 5, 38);
    comment(*lab, average, kOfficeComment);
    comment(*lab, 2, "la deuxi\x8Ame, une autre souche");
    const std::vector<uint8_t> good = encodeLaboratory(*lab);
    const size_t bands = blocksEnd(*lab);
    const size_t comments = bands + 10 + lengthAt(good, bands);
    const size_t entry = comments + 12;  // after the count: position, length, bytes
    const size_t secondEntry = entry + 3 + kOfficeComment.size();
    auto put = [](std::vector<uint8_t>& b, size_t i, uint64_t v, int n) {
        for (int k = 0; k < n; ++k) b[i + size_t(k)] = uint8_t(v >> (8 * (n - 1 - k)));
    };
    const std::vector<uint8_t> bandsChunk(good.begin() + long(bands), good.begin() + long(comments));
    const std::vector<uint8_t> commentsChunk(good.begin() + long(comments), good.end());
    std::vector<uint8_t> blocks(good.begin(), good.begin() + long(bands));
    auto joined = [&](std::initializer_list<std::vector<uint8_t>> chunks) {
        std::vector<uint8_t> b = blocks;
        for (const auto& c : chunks) b.insert(b.end(), c.begin(), c.end());
        return b;
    };
    const std::vector<uint8_t> unknown{'N', 'O', 'T', 'E', 0, 1, 0, 0, 0, 3, 'a', 'b', 'c'};

    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> bytes;
        bool bandsKept, commentsKept;
    } cases[] = {
        {"both", [&] { return good; }, true, true},
        {"comments: a later version", [&] { auto b = good; put(b, comments + 4, 2, 2); return b; }, true, false},
        {"comments: cut short", [&] { auto b = good; b.resize(b.size() - 1); return b; }, true, false},
        {"comments: a body longer than its entries",
         [&] { auto b = good; b.push_back(0); put(b, comments + 6, lengthAt(b, comments) + 1, 4); return b; }, true, false},
        {"comments: more entries than experiments", [&] { auto b = good; put(b, comments + 10, 4, 2); return b; }, true, false},
        {"comments: no such experiment", [&] { auto b = good; put(b, secondEntry, 4, 2); return b; }, true, false},
        {"comments: positions out of order", [&] { auto b = good; put(b, secondEntry, 1, 2); return b; }, true, false},
        {"comments: one no longer than a label", [&] { auto b = good; put(b, entry + 2, 10, 1); return b; }, true, false},
        {"bands: damaged", [&] { auto b = good; put(b, bands + 12, 3, 2); return b; }, false, true},
        {"bands: a later version", [&] { auto b = good; put(b, bands + 4, 2, 2); return b; }, false, true},
        {"bands after the comments", [&] { return joined({commentsChunk, bandsChunk}); }, true, true},
        {"an unknown extension first", [&] { return joined({unknown, bandsChunk, commentsChunk}); }, true, true},
        {"the comments twice: the first counts",
         [&] {
             auto second = commentsChunk;
             put(second, 12 + 3, 'X', 1);
             return joined({bandsChunk, commentsChunk, second});
         },
         true, true},
        {"a tail that is no extension", [&] { auto b = good; b.insert(b.end(), {'C', 'M', 'N', 'T', 0, 1, 0xFF}); return b; },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = std::make_unique<LaboratoryDocument>();
        ASSERT_TRUE(decodeLaboratory(c.bytes(), *document).ok()) << "never a refusal";
        EXPECT_EQ(spreadAt(document->store, average) != nullptr, c.bandsKept);
        EXPECT_EQ(experimentComment(document->store, average), c.commentsKept ? kOfficeComment : "Couverture");
        EXPECT_EQ(experimentComment(document->store, 2),
                  c.commentsKept ? "la deuxi\x8Ame, une autre souche" : "la deuxi\x8Am");
    }
}
