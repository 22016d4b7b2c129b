// Random sessions on the real window: whatever a user can do leaves the
// program alive and the laboratory whole. ZYM_SESSION_SEEDS=first-last and
// ZYM_SESSION_STEPS=n run a longer campaign (see the README).

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "session_driver.h"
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

void expectWholeSession(uint32_t seed, int steps)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const SessionResult r = runSession(seed, steps, realInterfaceFolder(), work.path());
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

TEST(RandomSession, ASeedReplaysExactly)
{
    QTemporaryDir a, b;
    const SessionResult first = runSession(11, 200, realInterfaceFolder(), a.path());
    const SessionResult second = runSession(11, 200, realInterfaceFolder(), b.path());
    EXPECT_EQ(first.log, second.log);
}

}  // namespace
}  // namespace zym::test
