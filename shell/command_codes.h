#pragma once
// The command codes the shell dispatches.

#include "shell/platform/four_char_code.h"

namespace zym::cmd {

// Window command table.
inline constexpr FourCharCode kIncreaseScale = fourCharCode("aech");
inline constexpr FourCharCode kDecreaseScale = fourCharCode("dech");
inline constexpr FourCharCode kApplyViewSwitch = fourCharCode("comm");
inline constexpr FourCharCode kLaboratoryView = fourCharCode("labo");
inline constexpr FourCharCode kGraphView = fourCharCode("graf");
inline constexpr FourCharCode kShowListedExperiment = fourCharCode("mexp");
inline constexpr FourCharCode kDeleteExperiment = fourCharCode("sexp");
inline constexpr FourCharCode kMergeExperiments = fourCharCode("fexp");
inline constexpr FourCharCode kCommentExperiment = fourCharCode("rexp");
inline constexpr FourCharCode kAgentMenu = fourCharCode("mvir");
inline constexpr FourCharCode kNewPopulation = fourCharCode("npop");
inline constexpr FourCharCode kEpidemic = fourCharCode("n\x8Epi");  // 'népi'
inline constexpr FourCharCode kHideParticles = fourCharCode("visa");
inline constexpr FourCharCode kOk = fourCharCode("ok  ");
// Many populations and epidemics in a row, averaged into one experiment.
inline constexpr FourCharCode kRepeatEpidemic = fourCharCode("r\x8Ep\x8E");  // 'répé'
// The shown experiment's population generated again and run again, as it was.
inline constexpr FourCharCode kReplayExperiment = fourCharCode("rejo");
// The graph view's exports.
inline constexpr FourCharCode kExportExperiment = fourCharCode("xcsv");
inline constexpr FourCharCode kExportGraph = fourCharCode("xpng");
// The shown experiment compared with others on one graph, and no longer.
inline constexpr FourCharCode kCompareExperiments = fourCharCode("cmpr");
inline constexpr FourCharCode kStopComparing = fourCharCode("ncmp");
// The laboratory window on the whole screen, and back.
inline constexpr FourCharCode kFullScreen = fourCharCode("plec");

// Application command table.
inline constexpr FourCharCode kAbout = fourCharCode("abou");
inline constexpr FourCharCode kPreferences = fourCharCode("pref");
inline constexpr FourCharCode kGuide = fourCharCode("aide");
inline constexpr FourCharCode kContagiousPeriodDisplay = fourCharCode("afpc");
inline constexpr FourCharCode kInfectionProbabilityDisplay = fourCharCode("afpi");
inline constexpr FourCharCode kMobilityDisplay = fourCharCode("afmb");
// The pace of runs: one day a tick, four, or as fast as the machine goes.
inline constexpr FourCharCode kNormalSpeed = fourCharCode("vnor");
inline constexpr FourCharCode kFastSpeed = fourCharCode("vrap");
inline constexpr FourCharCode kMaximumSpeed = fourCharCode("vmax");
inline constexpr FourCharCode kNewLaboratory = fourCharCode("new ");
inline constexpr FourCharCode kOpen = fourCharCode("open");
inline constexpr FourCharCode kSave = fourCharCode("save");
inline constexpr FourCharCode kSaveAs = fourCharCode("svas");
inline constexpr FourCharCode kPromptCancel = fourCharCode("not!");
inline constexpr FourCharCode kPromptDiscard = fourCharCode("rvrt");
inline constexpr FourCharCode kPageSetup = fourCharCode("page");
inline constexpr FourCharCode kPrint = fourCharCode("prnt");
inline constexpr FourCharCode kPropagationPane = fourCharCode("rvpr");
inline constexpr FourCharCode kInfectionPane = fourCharCode("rvpi");
inline constexpr FourCharCode kTransmissibilityPane = fourCharCode("rvtr");
inline constexpr FourCharCode kContagiousPeriodPane = fourCharCode("rvpc");

// The platform's own commands, for what neither table handles.
inline constexpr FourCharCode kQuit = fourCharCode("quit");
inline constexpr FourCharCode kClose = fourCharCode("clos");

}  // namespace zym::cmd
