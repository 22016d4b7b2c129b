/*
 * Checks the laboratory model's plain-data rules: the state resetLaboratory leaves, the 11-slot
 * header that precedes each experiment in the store's three parallel series, the 40-byte agent
 * record, and how an individual's health state follows from its counters. Header slots are counted
 * back from currentStart: name words in uninfectedUnvaccinated, agent parameters and the day count
 * in particles, and the settings in uninfectedVaccinated.
 */
#include "model/laboratory.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zym;

namespace {

// The default {5, 0, 1} is density, coverage and mobility in that order, as the header checks
// below read them back.
std::unique_ptr<Laboratory> freshLaboratory(PopulationSettings settings = {5, 0, 1})
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, settings);
    return lab;
}

}  // namespace

TEST(Laboratory, ResetGivesTheInitialState)
{
    auto lab = freshLaboratory();
    const ExperimentStore& s = lab->store;
    EXPECT_EQ(lab->agentCount, 4);
    EXPECT_EQ(lab->builtInAgentCount, 4);
    EXPECT_EQ(lab->currentAgent, 1);
    EXPECT_EQ(lab->selectedAgent().nameText(), "grippe");
    EXPECT_EQ(s.experimentCount, 1);
    EXPECT_EQ(s.lastExperimentNumber, 1);
    EXPECT_EQ(s.currentStart, 11);
    EXPECT_EQ(s.liveSlot, 11);
    EXPECT_EQ(lab->individualCount, 0);
    // Slot 10 is currentStart - 1, the header's day count, and uninfectedVaccinated slot 7 is
    // currentStart - 4, the experiment number.
    EXPECT_EQ(s.particles[10], 0);
    EXPECT_EQ(s.particles[1], 100);
    EXPECT_EQ(s.uninfectedVaccinated[7], 1);
    EXPECT_TRUE(lab->populationDiscarded);
    EXPECT_FALSE(lab->runActive || lab->runControl.hideParticles() || lab->graphViewActive || lab->laboratoryModified);
    // The divider record: "~" and every parameter 0.
    EXPECT_EQ(lab->agentTable[5].nameText(), "~");
    // Byte 24 is the high byte of the first big-endian parameter word of the record.
    EXPECT_EQ(encodeAgent(lab->agentTable[5])[24], 0);
}

TEST(Laboratory, ResetAtProgramStartWritesAnEmptyHeader)
{
    Laboratory lab;  // currentAgent 0: no agent installed yet
    resetLaboratory(lab, {3, 4, 2});
    const ExperimentStore& s = lab.store;
    // With no agent selected when the header is written, the name words and the six parameter
    // slots (2 to 7) are zero, yet the settings still reach slots 8 to 10.
    for (int back = 4; back <= 9; ++back) EXPECT_EQ(s.particles[size_t(11 - back)], 0) << back;
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(s.uninfectedUnvaccinated[size_t(11 - i)], 0) << i;
    EXPECT_EQ(s.uninfectedVaccinated[8], 3);
    EXPECT_EQ(s.uninfectedVaccinated[9], 4);
    EXPECT_EQ(s.uninfectedVaccinated[10], 2);
}

TEST(Laboratory, HeaderRecordsAgentNameWordsAndSettings)
{
    auto lab = freshLaboratory();
    ExperimentStore& s = lab->store;
    lab->currentAgent = 3;  // "rage"
    // The header's day count, particles[e - 1], then reads 7: liveSlot 18 minus currentStart 11.
    s.liveSlot = 11 + 7;    // seven days recorded so far
    writeExperimentHeader(*lab, {2, 13, 3});
    const int e = s.currentStart;
    // Each name word packs two characters, the first in the low byte, and the nine words after
    // "rage" are zero.
    EXPECT_EQ(s.uninfectedUnvaccinated[size_t(e - 1)], 'r' | 'a' << 8);
    EXPECT_EQ(s.uninfectedUnvaccinated[size_t(e - 2)], 'g' | 'e' << 8);
    for (int i = 3; i <= 11; ++i) EXPECT_EQ(s.uninfectedUnvaccinated[size_t(e - i)], 0) << i;
    const InfectiousAgent& rage = lab->agentTable[3];
    // Writing the header leaves zeros, not blanks, in the 18 characters after the current agent's
    // name in its table entry.
    for (int p = 4; p < 22; ++p) EXPECT_EQ(rage.name[size_t(p)], 0) << p;
    const uint16_t parameters[6] = {27, 40, 45, 45, 5, 25};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(s.particles[size_t(e - 9 + k)], parameters[k]);
    EXPECT_EQ(s.particles[size_t(e - 3)], 0);
    EXPECT_EQ(s.particles[size_t(e - 2)], 0);
    EXPECT_EQ(s.particles[size_t(e - 1)], 7);
    EXPECT_EQ(s.uninfectedVaccinated[size_t(e - 3)], 2);
    EXPECT_EQ(s.uninfectedVaccinated[size_t(e - 2)], 13);
    EXPECT_EQ(s.uninfectedVaccinated[size_t(e - 1)], 3);
    // The other agents keep their blank padding.
    EXPECT_EQ(lab->agentTable[1].name[21], ' ');
}

TEST(Laboratory, FullLengthNameFillsEveryNameWordAndStaysUnchanged)
{
    auto lab = freshLaboratory();
    lab->agentTable[6] = lab->agentTable[1];
    lab->agentTable[6].setName("abcdefghijklmnopqrstuv");
    lab->currentAgent = 6;
    const InfectiousAgent before = lab->agentTable[6];
    writeExperimentHeader(*lab, {5, 0, 1});
    EXPECT_EQ(lab->agentTable[6], before);
    // Word i holds name characters 2i - 2 and 2i - 1: word 1 is 'a' | 'b' << 8, word 11 is 'u' |
    // 'v' << 8.
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(lab->store.uninfectedUnvaccinated[size_t(11 - i)], uint16_t(('a' + 2 * i - 2) | ('a' + 2 * i - 1) << 8));
}

TEST(InfectiousAgentRecord, EncodesFortyBigEndianBytesAndBack)
{
    auto lab = freshLaboratory();
    const AgentBytes grippe = encodeAgent(lab->agentTable[1]);
    // Byte 0 is the name length (6), bytes 1 to 22 the name padded with blanks, byte 23 the
    // padding byte, then eight 16-bit words, high byte first.
    const AgentBytes expected = {0x06, 'g',  'r',  'i',  'p',  'p',  'e',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                                 ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  0x00, 0x00, 0x28, 0x00, 0x32,
                                 0x00, 0x00, 0x00, 0x0F, 0x00, 0x05, 0x00, 0x19, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(grippe, expected);

    InfectiousAgent odd;
    odd.setName("\x8E\xC7z");
    odd.padding = 0xAB;
    odd.transmissibility = -2;
    odd.propagation = 0x1234;
    odd.reserved1 = -32768;
    odd.reserved2 = 32767;
    const AgentBytes bytes = encodeAgent(odd);
    EXPECT_EQ(bytes[23], 0xAB);
    EXPECT_EQ(bytes[24], 0xFF);
    EXPECT_EQ(bytes[25], 0xFE);
    EXPECT_EQ(bytes[26], 0x12);
    EXPECT_EQ(bytes[27], 0x34);
    EXPECT_EQ(decodeAgent(bytes), odd);
}

TEST(HealthStateOfAnIndividual, IsDerivedFromItsCounters)
{
    // A zero latency counter still counts as Latent; only a counter below zero gives Contagious,
    // or Removed once contagiousLeft is zero.
    struct Case {
        bool infected;
        int16_t latencyLeft, contagiousLeft;
        HealthState expected;
    } cases[] = {
        {false, 0, 0, HealthState::Susceptible},
        {true, 3, 0, HealthState::Latent},
        {true, 0, 0, HealthState::Latent},
        {true, -1, 4, HealthState::Contagious},
        {true, -1, 0, HealthState::Removed},
    };
    for (const Case& c : cases) {
        Individual i;
        i.infected = c.infected;
        i.latencyLeft = c.latencyLeft;
        i.contagiousLeft = c.contagiousLeft;
        EXPECT_EQ(healthState(i), c.expected);
    }
}
