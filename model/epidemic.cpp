#include "model/epidemic.h"

#include <cmath>

namespace zym {

int survivalThreshold(int denominator)
{
    if (denominator < 2) return 0;  // only a damaged document brings one: every contact infects
    return int(roundHalfAway(1000.0 * std::exp(std::log(1.0 - 1.0 / double(denominator)) / 5.0)));
}

bool togglePauseOrRun(Laboratory& lab, const Environment& env, const PopulationSettings& settings, RunHost& host)
{
    if (!lab.runActive) {
        runEpidemic(lab, env, settings, host);
        return true;
    }
    lab.runControl.togglePause();
    return false;
}

}  // namespace zym
