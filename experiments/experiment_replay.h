#pragma once
// An experiment run again exactly: its population generated again from the
// random state it was generated from, with its own settings, and its run
// started again from the state its run started from, with its own agent
// and introduction. What the window's "Rejouer l'expérience" and the batch
// tool's --replay do.

#include "model/epidemic.h"
#include "model/laboratory.h"

namespace zym {

enum class ReplayRefusal {
    None = 0,
    NoStoredState,      // made before states were kept, an average, a run continued or stopped
    AgentNotInCatalogue,  // no agent of the laboratory has its name and parameters any more
    NoRoom,             // the laboratory has no room for another experiment
};

// Why experiment k (1 = oldest) of `from` cannot be run again in `into`, or
// None. agentSlot (when given) receives the slot of the agent it ran with.
ReplayRefusal replayRefusal(const Laboratory& into, const ExperimentStore& from, int k, int* agentSlot = nullptr);

// Runs experiment k of `from` again in `into`, as a new population and its
// run: the agent it ran with becomes the selected one, and the new
// experiment records the same days (unless the host stops it). `from` may
// be into.store itself. The random sequence goes on afterwards from where
// it was before: a replay draws nothing from it. Returns the refusal, or
// None once the run ended.
ReplayRefusal replayExperiment(Laboratory& into, const ExperimentStore& from, int k, const Environment& env,
                               RunHost& host);

}  // namespace zym
