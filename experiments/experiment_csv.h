#pragma once
// Day series as comma-separated values: the batch tool's rows and the
// export of a stored experiment share this writer.

#include <ostream>
#include <string>
#include <string_view>

#include "model/laboratory.h"

namespace zym {

// The first columns of a day row: the run, the day and the three counts.
inline constexpr std::string_view kDayRowColumns = "run,day,particles,uninfected_unvaccinated,uninfected_vaccinated";

// The columns a band adds after the three counts.
inline constexpr std::string_view kBandColumns =
    "particles_min,particles_max,uninfected_unvaccinated_min,uninfected_unvaccinated_max,"
    "uninfected_vaccinated_min,uninfected_vaccinated_max";

// The columns every day row ends with, after the band when it has one:
// the individuals contagious that day (empty when not recorded).
inline constexpr std::string_view kDayRowEndColumns = "contagious";

// The column line of summary rows, one row per experiment.
inline constexpr std::string_view kSummaryColumns =
    "run,days,population,infected,attack_rate,peak_particles,peak_day,infected_unvaccinated,infected_vaccinated,"
    "peak_contagious,peak_contagious_day";

// The columns a study's rows start with, before the batch tool's day or
// summary columns: the shard, the agent and settings, the shard's seed.
inline constexpr std::string_view kStudyColumns = "shard,agent,density,coverage,mobility,seed";

// What each row of writeDayRows carries after the counts.
enum class RowBand {
    None,  // the three counts alone
    Of,    // the low and high of each count (dayRange): a run's own values,
           // an average's band; empty fields for an average stored without one
};

// The column line that precedes day rows with the band or without.
std::string dayRowColumnLine(RowBand band);

// One row per day firstDay..lastDay of the experiment whose day-0 slot is
// start: run,day and the three counts. Days outside the store are skipped.
void writeDayRows(std::ostream& out, const ExperimentStore& store, int start, int firstDay, int lastDay,
                  std::string_view run);
// The same rows for experiment k (1 = oldest) with the band columns after
// the counts (band Of), or without (None).
void writeDayRows(std::ostream& out, const ExperimentStore& store, int k, int firstDay, int lastDay,
                  std::string_view run, RowBand band);

struct ExperimentSummary;

// One summary row: run, then the summary's fields in the order of
// kSummaryColumns, the attack rate with four decimals.
void writeSummaryRow(std::ostream& out, const ExperimentSummary& summary, std::string_view run);

// The last day an export holds: the recorded days 0..D-1, and the final
// slot D too while it still belongs to the experiment (the newest one, not
// averaged). -1 for an experiment with no day.
int lastExportedDay(const ExperimentStore& store, int start);

// What the preamble names that the store does not hold as text (UTF-8,
// converted by the caller).
struct ExperimentTexts {
    std::string agentName;
    std::string label;
    std::string comment = {};  // the comment when it is longer than the label; empty otherwise
};

// A '#' preamble (agent name and parameters, settings, averaged count,
// label, and the comment when there is one), the column line and the
// experiment's rows, run "1"; an averaged experiment's rows and column line
// carry the band columns too.
void writeExperimentCsv(std::ostream& out, const ExperimentStore& store, int start, const ExperimentTexts& texts);

// A label or name without its code-0 padding.
std::string withoutPadding(std::string_view text);

// A text on one line: its control characters (line ends among them) become
// blanks. Bytes of 128 and more are left alone: they are letters in
// MacRoman and parts of characters in UTF-8.
std::string oneLine(std::string_view text);

// An agent name as it is written out: without its padding of zero bytes
// and of trailing blanks (names are padded to their 22 characters).
std::string agentNameText(std::string_view name);

}  // namespace zym
