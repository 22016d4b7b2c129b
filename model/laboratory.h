#pragma once
// The whole simulation state behind a laboratory window: the agent table, the
// experiment store, the population, the particles in flight and the run state.
// Fixed-capacity tables are indexed from 1 (slot 0 is never used); reaching a
// capacity makes an operation do nothing more.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/basic_types.h"
#include "model/experiment_replay.h"
#include "model/experiment_spread.h"
#include "model/infectious_agent.h"
#include "model/region.h"
#include "model/run_control.h"

namespace zym {

// What the population controls hold: 200 x density individuals, coverage/20
// of them vaccinated, mobility 1 (nobody moves), 2 or 3; and how a run
// introduces the epidemic: 0 releases one particle at a random point, K > 0
// infects K unvaccinated individuals at day 0.
struct PopulationSettings {
    int16_t density = 0;
    int16_t coverage = 0;
    int16_t mobility = 1;
    int16_t introduction = 0;
    friend bool operator==(const PopulationSettings&, const PopulationSettings&) = default;
};

// The values each setting can hold, for every reader and writer of them.
inline constexpr ValueRange kDensityRange{0, 5};
inline constexpr ValueRange kCoverageRange{0, 20};
inline constexpr ValueRange kMobilityRange{1, 3};
inline constexpr ValueRange kIntroductionRange{0, 1000};

// Three parallel day series of unsigned 16-bit slots 0..30000. Experiments are
// blocks: an 11-slot header E-11..E-1, then day slots E..E+dayCount. The
// final day slot of an experiment is the first header slot of the next one.
struct ExperimentStore {
    static constexpr int kLastSlot = 30000;
    static constexpr int kHeaderSlots = 11;
    static constexpr int kFirstStart = 11;
    static constexpr int kMaxExperiments = 15;
    using Series = std::array<uint16_t, kLastSlot + 1>;

    Series particles{};
    Series uninfectedUnvaccinated{};
    Series uninfectedVaccinated{};
    // The spreads of averaged experiments by position (index 0 = experiment
    // 1); missing or empty entries are experiments without one. Only
    // spreadAt (experiments/experiment_summary.h) tells whether one holds.
    std::vector<ExperimentSpread> spreads;
    // The comments longer than a label, by position like the spreads:
    // MacRoman, whose first 10 bytes the label holds. Missing or empty
    // entries are experiments whose label says it all. Only commentAt
    // (model/experiment_store.h) tells whether one still belongs.
    std::vector<std::string> comments;
    // What running each experiment again needs, by position like the
    // spreads; missing or empty entries are experiments that cannot be run
    // again (made before it was kept, averaged, or a run continued or
    // stopped). Only replayAt (model/experiment_store.h) tells whether one
    // holds.
    std::vector<ExperimentReplay> replays;
    // The values each experiment ended on, by position like the spreads,
    // kept when the next experiment's header takes its final slot: an
    // experiment's days stay what they were once it ends. Only finalDayAt
    // (model/experiment_store.h) tells whether one holds.
    std::vector<FinalDay> finalDays;
    // How many individuals were contagious on each day 0..D of each
    // experiment, by position like the spreads; only contagiousAt
    // (model/experiment_store.h) tells whether one holds.
    std::vector<std::vector<uint16_t>> contagious;
    // The comparison a document keeps: the experiments compared, the one
    // on show first, by position; and its page's title (MacRoman, empty:
    // the page's own). What the window compares is its curve graph's; it
    // writes them here before saving and reads them after opening.
    std::vector<int> comparedPositions;
    std::string comparisonTitle;

    int16_t experimentCount = 1;       // 1..15
    int16_t lastExperimentNumber = 1;  // largest experiment number in use
    int16_t liveSlot = kFirstStart;    // slot of the current day, 0..30000
    int16_t currentStart = kFirstStart;  // day-0 slot E of the current experiment
};

struct Individual {
    int16_t row = 0;       // vertical origin of the figure; grows with the index
    double x = 0.0;        // horizontal position; the figure is drawn at round(x) + 6
    double dx = 0.0;       // daily step of a mobile individual, +3 or -3
    // Body and outline are what drawing reads: a host that draws nothing
    // (RunHost::draws) gets them empty, and repaint marks not kept up.
    Region bodyRegion;     // painted in the state colour
    Region outlineRegion;  // painted in the outline colour, used to erase
    Region contactRegion;  // the outline grown by 2, before overlap removal
    RgbColour skinColour;
    bool vaccinated = false;
    bool infected = false;  // never cleared while the population lives
    bool mobile = false;
    bool needsRepaint = false;
    int16_t emissionBudget = 0;  // quarter particles left to emit
    int16_t latencyLeft = 0;     // days until contagious; -1 once the contagious period started
    int16_t contagiousLeft = 0;  // contagious days left
};

enum class HealthState { Susceptible, Latent, Contagious, Removed };

inline HealthState healthState(const Individual& i)
{
    if (i.contagiousLeft > 0) return HealthState::Contagious;
    if (!i.infected) return HealthState::Susceptible;
    return i.latencyLeft >= 0 ? HealthState::Latent : HealthState::Removed;
}

struct Particle {
    double x = 0.0;   // left edge of the 6 x 6 oval
    double y = 0.0;   // top edge of the oval
    double dx = 0.0;  // step per move
    double dy = 0.0;
    Rect bounds;      // where it was last drawn; without drawing, where it was emitted
    int16_t distance = 0;  // pixels travelled, 5 per move
    // Moved today: kept by the straightforward sweep; the accelerated one
    // keeps its own table and leaves this as the last move or emission set it.
    bool movedToday = false;
};

struct Laboratory {
    static constexpr int kAgentSlots = 13;
    static constexpr int kMaxAgents = 12;
    static constexpr int kBuiltInAgents = 4;
    static constexpr int kMaxIndividuals = 1000;
    static constexpr int kMaxParticles = 1000;

    // Agents: slots 1..builtInAgentCount built in, then the divider "~", then
    // the user's agents; the highest used slot is agentCount + 1.
    std::array<InfectiousAgent, kAgentSlots + 1> agentTable{};
    uint16_t agentCount = 0;
    int16_t builtInAgentCount = 0;
    int32_t currentAgent = 0;  // 0 only before the first reset

    ExperimentStore store;

    int16_t individualCount = 0;
    std::array<Individual, kMaxIndividuals + 1> individualTable{};
    std::array<Particle, kMaxParticles + 1> particleTable{};

    // Run state.
    int16_t activeInfections = 0;
    int16_t introducedInfections = 0;  // the individuals the last run infected at its start
    int16_t unvaccinatedThreshold = 0;
    int16_t vaccinatedThreshold = 0;
    uint16_t dayNumber = 0;
    bool runActive = false;
    RunControl runControl;  // pause, stop and hide particles, as the window asks
    bool populationDiscarded = true;
    bool graphViewActive = false;
    // The introduction the window offers for the next run, as a document
    // keeps it (0: one particle).
    int16_t introductionChoice = 0;

    // Changed since the laboratory was created, read or written. It lives
    // here because a new laboratory always starts unmodified.
    bool laboratoryModified = false;

    // The number of particles in flight.
    int particleCount() const { return store.particles[size_t(store.liveSlot)]; }
    const InfectiousAgent& selectedAgent() const { return agentTable[size_t(currentAgent)]; }
    InfectiousAgent& selectedAgent() { return agentTable[size_t(currentAgent)]; }
};

// What a reset asks of the window around the laboratory. The core enables and
// draws nothing itself; the shell does it at these points.
class ResetHost {
public:
    virtual ~ResetHost() = default;
    // The built-in agents are installed: disable the change and remove items
    // of the agent menu and refresh the agent panel.
    virtual void builtInAgentsInstalled() {}
    // The reset's data steps are done: set up the field and show the mobility
    // pop-up if the user asked for it.
    virtual void resetFinished() {}
};

// Fills slots 1..5 with the four built-in agents and the divider; 4 agents,
// agent 1 selected.
void installBuiltInAgents(Laboratory& lab);

// Copies the selected agent and the population settings into the header of
// the experiment that starts at currentStart, and zeroes the selected
// agent's name bytes after its length.
void writeExperimentHeader(Laboratory& lab, const PopulationSettings& settings);

// Gives the laboratory its initial state: one experiment numbered 1 with no
// day, no population, the built-in agents.
void resetLaboratory(Laboratory& lab, const PopulationSettings& settings, ResetHost* host = nullptr);

}  // namespace zym
