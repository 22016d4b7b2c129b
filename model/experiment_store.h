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
// The values experiment k (1 = oldest) ended on, kept when the next
// experiment's header took its final slot, while they still belong to it: a
// run (not an average) whose day count is the kept day. Null otherwise.
const FinalDay* finalDayAt(const ExperimentStore& store, int k);

// Keeps what experiment k's final slot holds as its final day, before the
// next experiment's header takes that slot; an experiment without a day or
// an average keeps nothing.
void keepFinalDay(ExperimentStore& store, int k);

// Gives experiment k this final day (an empty one removes it).
void setFinalDay(ExperimentStore& store, int k, FinalDay day);

// Experiment k is gone and the later ones moved down: so do their final days.
void removeFinalDay(ExperimentStore& store, int k);

// The value of a series on a day of the experiment whose day-0 slot is
// start: the slot itself, but on the final day the value kept for it when
// there is one (kept = finalDayAt of that experiment, or null).
int experimentDayValue(const ExperimentStore& store, int start, const FinalDay* kept, DaySeries series, int day);

// The individuals contagious on each day of experiment k (1 = oldest), from
// day 0 on: days 0..D of a run, at least 0..D-1 of an average. Null for an
// experiment recorded without them (an older document).
const std::vector<uint16_t>* contagiousAt(const ExperimentStore& store, int k);

// Gives experiment k these counts (empty ones remove them).
void setContagious(ExperimentStore& store, int k, std::vector<uint16_t> counts);

// Experiment k is gone and the later ones moved down: so do their counts.
void removeContagious(ExperimentStore& store, int k);

// Records the individuals contagious now as the newest experiment's count
// for the day the store is at (liveSlot - currentStart).
void recordContagious(ExperimentStore& store, int count);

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
