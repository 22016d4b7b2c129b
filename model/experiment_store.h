#pragma once
// The chain of stored experiments and what opening one needs: finding an
// experiment by position, numbering, and whether there is room for another.
// Experiment k (1 = oldest) starts at E(1) = 11, E(k+1) = E(k) + dayCount(k)
// + 11; the walk never leaves the recorded slots.

#include <string>

#include "model/laboratory.h"

namespace zym {

// Highest number an experiment can carry; a label slot above it holds a comment.
constexpr int kMaxExperimentNumber = 64;

// Start of the experiment after the one at start, or start itself when the
// recorded day count would lead past the newest experiment's final slot.
int nextExperimentStart(const ExperimentStore& store, int start);

// Start of experiment k without changing currentStart. k is taken within
// 1..experimentCount.
int experimentStart(const Laboratory& lab, int k);
int experimentStart(const ExperimentStore& store, int k);

// The position k (1 = oldest) of the experiment whose day-0 slot is start;
// 0 when no stored experiment starts there.
int experimentPosition(const ExperimentStore& store, int start);

// The spread of experiment k (1 = oldest) when it has one that matches it:
// an averaged experiment (weight at least 2, the header's averaged count
// saying the same up to its cap) whose days are the experiment's. Null
// otherwise: a run, an average stored without one, or an entry left behind.
const ExperimentSpread* spreadAt(const ExperimentStore& store, int k);

// Gives experiment k this spread (an empty one removes it).
void setSpread(ExperimentStore& store, int k, ExperimentSpread spread);

// Experiment k is gone and the later ones moved down: so do their spreads.
void removeSpread(ExperimentStore& store, int k);

// The longest comment an experiment keeps, in MacRoman bytes; its label
// holds the first 10 of them.
constexpr int kMaxCommentLength = 200;
constexpr int kLabelLength = 10;

// The comment of experiment k (1 = oldest) that is longer than its label,
// when it still belongs to it: the label is a comment and holds its first
// 10 bytes. Null otherwise: no such comment, or one whose label was changed
// without it (by a build that knows only labels).
const std::string* commentAt(const ExperimentStore& store, int k);

// Gives experiment k this comment beside its label (an empty one removes
// it); bytes past the longest comment are dropped.
void setComment(ExperimentStore& store, int k, std::string comment);

// Experiment k is gone and the later ones moved down: so do their comments.
void removeComment(ExperimentStore& store, int k);

// What running experiment k (1 = oldest) again needs, when it still
// belongs to it: both states recorded, a run (not an average) whose day
// count is the one recorded. Null otherwise.
const ExperimentReplay* replayAt(const ExperimentStore& store, int k);

// Gives experiment k this replay state (an empty one removes it).
void setReplay(ExperimentStore& store, int k, ExperimentReplay replay);

// Experiment k is gone and the later ones moved down: so do their states.
void removeReplay(ExperimentStore& store, int k);

// Sets currentStart to the start of experiment k and returns it.
int locateExperiment(Laboratory& lab, int k);

// lastExperimentNumber <- the largest number carried by a stored experiment,
// at least 1; comment labels are skipped.
void refreshLastExperimentNumber(Laboratory& lab);

// The number for an experiment about to be opened: the largest in use plus
// one, or, once that would pass 64, the smallest of 1..64 that no stored
// experiment carries. Recomputes lastExperimentNumber first.
int nextExperimentNumber(Laboratory& lab);

// Whether a population generated now has an experiment with a free day slot
// to record into: the current one while it has no day yet, otherwise a new
// one, which needs fewer than 15 stored and room for a header and a day.
bool hasRoomForExperiment(const Laboratory& lab);

}  // namespace zym
