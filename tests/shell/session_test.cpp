// Random sessions on the real window: whatever a user can do leaves the
// program alive and the laboratory whole. ZYM_SESSION_SEEDS=first-last and
// ZYM_SESSION_STEPS=n run a longer campaign (see docs/DEVELOPING.md).

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "session_driver.h"
#include "shell/platform/interface_translation.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

struct Campaign {
    uint32_t first;
    uint32_t last;
    int steps;
};

Campaign campaignFromEnvironment(Campaign fallback)
{
    if (const char* seeds = std::getenv("ZYM_SESSION_SEEDS")) {
        const std::string s(seeds);
        const size_t dash = s.find('-');
        fallback.first = uint32_t(std::stoul(s.substr(0, dash)));
        fallback.last = dash == std::string::npos ? fallback.first : uint32_t(std::stoul(s.substr(dash + 1)));
    }
    if (const char* steps = std::getenv("ZYM_SESSION_STEPS")) fallback.steps = std::stoi(steps);
    return fallback;
}

void expectWholeSession(uint32_t seed, int steps, SessionOptions options = {})
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const SessionResult r = runSession(seed, steps, realInterfaceFolder(), work.path(), options);
    EXPECT_GE(r.steps, steps);
    if (std::getenv("ZYM_SESSION_PRINT")) std::cout << describeSession(seed, r, int(r.log.size()));
    std::cout << "seed " << seed << ": " << r.steps << " steps, " << r.restarts << " restarts, longest run "
              << r.longestRun << " days, " << r.deepest << " steps deep, " << r.failures.size() << " broken\n";
    const char* lines = std::getenv("ZYM_SESSION_LOG_LINES");
    EXPECT_TRUE(r.failures.empty()) << describeSession(seed, r, lines ? std::atoi(lines) : 40);
}

TEST(RandomSession, SeedsLeaveTheLaboratoryWhole)
{
    const Campaign c = campaignFromEnvironment({1, 4, 300});
    for (uint32_t seed = c.first; seed <= c.last; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectWholeSession(seed, c.steps);
    }
}

// Seeds that broke the laboratory before what they found was mended, with
// the steps they took to break it, played as the driver played when they
// were found. A seed sharing a session with another plays it once, to the
// furthest step.
TEST(RandomSession, SeedsThatOnceBrokeItStayWhole)
{
    struct Found {
        uint32_t seed;
        int steps;
        const char* what;
        bool titleBarsUnderModal = false;
    } found[] = {
        {1, 255, "closing during population editing left the next laboratory in population editing"},
        {1, 430, "a stored comment left comment editing on with the editor gone"},
        {1, 490, "a save from the graph view wrote the shown experiment's agent over the current one"},
        {1, 30, "a run counted its days in the header only at its end: the chain ran short of liveSlot"},
        {1, 90, "days a run recorded after a save left the laboratory unmodified, lost on close"},
        {15, 800, "a population refused for a full laboratory freed the agent of the experiment it runs on in"},
        {5, 280, "merging an experiment alone changed its weight without modifying the laboratory"},
        {1, 1060, "a reused experiment's header kept the settings of the population it replaced"},
        {1, 745, "a damaged document counting more than its population was read"},
        {17, 1085, "a run going on after a refused population recorded the settings asked for in vain"},
        {2, 40, "the title bar's close, while the prompt of Fermer waited, took the window away whatever the answer",
         true},
    };
    std::map<std::pair<bool, uint32_t>, int> sessions;
    for (const Found& f : found) {
        int& steps = sessions[{f.titleBarsUnderModal, f.seed}];
        steps = std::max(steps, f.steps);
    }
    for (const auto& [session, steps] : sessions) {
        SCOPED_TRACE("seed " + std::to_string(session.second));
        expectWholeSession(session.second, steps, {.titleBarsUnderModal = session.first});
    }
}

// A window shown larger plays as one at scale 1 does.
TEST(RandomSession, SeedsLeaveTheLaboratoryWholeAtAnotherScale)
{
    expectWholeSession(41, 200, {.scale = 1.5});
}

// The same sessions in English: every title the driver expects is looked
// up through the translation the window speaks.
TEST(RandomSession, SeedsLeaveTheLaboratoryWholeInEnglish)
{
    ASSERT_TRUE(installInterfaceLanguage(InterfaceLanguage::English, QStringLiteral(ZYM_TRANSLATIONS_FOLDER)));
    for (uint32_t seed = 31; seed <= 33; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectWholeSession(seed, 300);
    }
    removeInterfaceTranslation();
}

TEST(RandomSession, ASeedReplaysExactly)
{
    QTemporaryDir a, b;
    const SessionResult first = runSession(11, 200, realInterfaceFolder(), a.path());
    const SessionResult second = runSession(11, 200, realInterfaceFolder(), b.path());
    EXPECT_EQ(first.log, second.log);
}

}  // namespace
}  // namespace zym::test
