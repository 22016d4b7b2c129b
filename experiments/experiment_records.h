#pragma once
// Operations on stored experiments that the user asks for: labels and
// comments, deletion. Finding and numbering experiments is the store's
// (model/experiment_store.h).

#include <string>
#include <string_view>

#include "model/experiment_store.h"
#include "model/laboratory.h"

namespace zym {

// "no." and the number, or the 10 comment bytes (zero bytes included), of
// the current experiment.
std::string experimentLabelText(const Laboratory& lab);

// The 22 bytes of the agent name in the current experiment's header, zero
// bytes included.
std::string experimentAgentName(const Laboratory& lab);

// The agent experiment start ran with, as its header records it: name (up
// to its first zero byte) and parameters. Built for showing; no laboratory
// agent is selected or changed.
InfectiousAgent experimentAgent(const ExperimentStore& store, int start);
// The same for the current experiment.
InfectiousAgent experimentAgent(const Laboratory& lab);

// The whole comment of experiment k (1 = oldest) as it is shown: the
// comment kept beside its label when it has one, its label otherwise ("no."
// and the number, or the up to 10 comment bytes without their zero bytes).
// MacRoman bytes.
std::string experimentComment(const ExperimentStore& store, int k);

// Whether the experiment whose day-0 slot is start recorded a day: a
// population not run yet has none, and nothing to draw or print.
bool experimentHasDays(const ExperimentStore& store, int start);

// The position (1 = oldest) of the newest experiment that recorded a day;
// 0 when none has.
int newestExperimentWithDays(const ExperimentStore& store);

// Stores the first 10 bytes of labelText (padded with zero bytes) as the
// current experiment's label, and up to 200 bytes of a longer text as its
// comment beside the label; a text of 10 bytes or fewer leaves no comment
// beside the label.
void storeExperimentComment(Laboratory& lab, std::string_view labelText);

// Removes the current experiment (the one at currentStart), whose list item
// is item (1 = newest), and moves every later slot down. Does nothing when
// item is not a list item or when it is the only experiment.
// Returns whether the store changed.
bool deleteExperiment(Laboratory& lab, int item);

}  // namespace zym
