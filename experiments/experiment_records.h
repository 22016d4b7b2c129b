#pragma once
// Operations on stored experiments: finding one by position, numbering,
// labels and comments, deletion. Experiment k (1 = oldest) starts at
// E(1) = 11, E(k+1) = E(k) + dayCount(k) + 11.

#include <string>
#include <string_view>

#include "model/laboratory.h"

namespace zym {

// Highest number an experiment can carry; a label slot above it holds a comment.
constexpr int kMaxExperimentNumber = 64;

// Sets currentStart to the start of experiment k and returns it. k is taken
// within 1..experimentCount, and the walk never leaves the recorded slots.
int locateExperiment(Laboratory& lab, int k);

// Start of experiment k without changing currentStart.
int experimentStart(const Laboratory& lab, int k);

// lastExperimentNumber <- the largest number carried by a stored experiment,
// at least 1; comment labels are skipped.
void refreshLastExperimentNumber(Laboratory& lab);

// The number for an experiment about to be opened: the largest in use plus
// one, or, once that would pass 64, the smallest of 1..64 that no stored
// experiment carries. Recomputes lastExperimentNumber first.
int nextExperimentNumber(Laboratory& lab);

// "no." and the number, or the 10 comment bytes (zero bytes included), of
// the current experiment.
std::string experimentLabelText(const Laboratory& lab);

// Stores the first 10 bytes of labelText (padded with zero bytes) as the
// current experiment's label.
void storeExperimentComment(Laboratory& lab, std::string_view labelText);

// Removes the current experiment (the one at currentStart), whose list item
// is item (1 = newest), and moves every later slot down. Does nothing when
// item is not a list item or when it is the only experiment.
// Returns whether the store changed.
bool deleteExperiment(Laboratory& lab, int item);

}  // namespace zym
