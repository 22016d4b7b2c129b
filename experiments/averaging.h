#pragma once
// Merging the experiments that were run with the same agent parameters and
// the same population settings into one averaged experiment: its days hold
// the weighted mean of the merged runs, its averaged count the number of
// runs it stands for, its spread the exact sums and the band behind them.

#include <functional>
#include <vector>

#include "model/laboratory.h"

namespace zym {

// Whether two stored experiments were run alike: the six agent parameters
// with the two spare slots after them, and the three population settings.
// The name, label, scale and scroll position do not count.
bool sameMergeKey(const ExperimentStore& store, int start1, int start2);

// How many runs an experiment stands for: its averaged count, 0 read as 1.
int experimentWeight(const ExperimentStore& store, int start);

struct MergeOutcome {
    std::vector<int> matches;  // positions of the merged experiments, oldest first
    int base = 0;              // position of the experiment that received the mean, before the deletions
    int basePosition = 0;      // its position after them
    unsigned totalWeight = 0;  // the runs the result stands for (stored capped at 65535)
};

// Merges around the current experiment (currentStart). The base is the
// longest matching experiment, the oldest among equals; it keeps its header
// and length, and shorter runs are carried to its end at their last recorded
// value. Day t becomes floor(sum of w x X(min(t, D - 1)) / sum of w) in each
// series, where an average that kept its spread brings its exact sums (and
// its exact weight) instead of w x its floored mean; the base keeps the new
// sums and the band (lowest and highest value of every run merged) as its
// spread. The other matches are then deleted oldest first; afterDeletion(item)
// is called after each one with the deleted experiment's list item, so the
// window can follow.
// An experiment with no recorded day takes no part: it never matches, and
// merging around it does nothing. With a single match the days are left as
// they are and an averaged count of 0 becomes 1.
MergeOutcome mergeExperiments(Laboratory& lab, const std::function<void(int item)>& afterDeletion = {});

}  // namespace zym
