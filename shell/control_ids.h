#pragma once
// The controls and menu items the code drives, by what they are. The
// signatures and numbers are the interface file's (a control is the widget
// named signature_number, a menu item counts from 1 with its dividers); the
// names say what each one is for.

namespace zym {

struct ControlId {
    const char* signature;
    int number;
};

struct MenuItemId {
    int menu;
    int item;
};

namespace ui {

// --- Laboratory window, population band ('labo') ---
inline constexpr ControlId kPopulationCaption{"labo", 100};   // laboratory view only
inline constexpr ControlId kNewPopulationButton{"labo", 101};  // 'npop', with kNewPopulationItem
inline constexpr ControlId kDensityPopUp{"labo", 102};        // density: 200 x value individuals
inline constexpr ControlId kDensityCaption{"labo", 103};
inline constexpr ControlId kCoverageSlider{"labo", 104};      // vaccination coverage in steps of 5 %
inline constexpr ControlId kCoverageLabel{"labo", 105};       // written by the slider's live action
inline constexpr ControlId kMobilityPopUp{"labo", 106};       // 1, 2 or 3; shown with the mobility display
inline constexpr ControlId kPopulationOkButton{"labo", 107};  // 'ok  ' of population editing
inline constexpr ControlId kIntroductionPopUp{"labo", 108};    // how a run introduces the epidemic
inline constexpr ControlId kIntroductionCaption{"labo", 109};  // over it; the mobility pop-up takes its place

// --- Laboratory window, field and counters ---
inline constexpr ControlId kFieldArea{"labo", 201};  // bounds give the geometry, at start-up only
inline constexpr ControlId kCurveArea{"labo", 202};
inline constexpr ControlId kGaugeArea{"labo", 203};
inline constexpr ControlId kViewSwitch{"labo", 204};  // 1 laboratory view, 2 graph view
inline constexpr ControlId kDayCaption{"labo", 205};
inline constexpr ControlId kParticleCaption{"labo", 206};
inline constexpr ControlId kDayCounter{"labo", 207};
inline constexpr ControlId kParticleCount{"labo", 208};
inline constexpr ControlId kRunNotice{"labo", 209};  // over the field: a run ended before its epidemic started
inline constexpr ControlId kLiveNumbers{"labo", 210};  // over the field's corner: infected so far, contagious now

// --- Laboratory window, agent panel ---
inline constexpr ControlId kAgentPopUp{"labo", 301};        // 'mvir'
inline constexpr ControlId kEpidemicButton{"labo", 303};    // 'népi': "Epidémie", "Pause", "Reprendre"
inline constexpr ControlId kEpidemicCaption{"labo", 304};   // enabled with the epidemic button
inline constexpr ControlId kTransmissibilityPaneButton{"labo", 310};  // editor pane 2, 'rvtr'
inline constexpr ControlId kPropagationPaneButton{"labo", 311};       // editor pane 0, 'rvpr'
inline constexpr ControlId kContagiousPeriodPaneButton{"labo", 312};  // editor pane 3, 'rvpc'
inline constexpr ControlId kInfectionPaneButton{"labo", 313};         // editor pane 1, 'rvpi'
inline constexpr ControlId kInfectionText{"labo", 314};               // 1/x, unvaccinated
inline constexpr ControlId kVaccinatedInfectionText{"labo", 315};     // 1/x, vaccinated
inline constexpr ControlId kTransmissibilityText{"labo", 316};        // in quarters
inline constexpr ControlId kContagiousPeriodBar{"labo", 317};         // from x = 395 + first day
inline constexpr ControlId kPropagationMarker{"labo", 318};           // 7 x 7 at the bar's end
inline constexpr ControlId kAgentOkButton{"labo", 320};               // 'ok  ' of agent editing
inline constexpr ControlId kPropagationBar{"labo", 321};
inline constexpr ControlId kAgentEditingCaption{"labo", 322};
inline constexpr ControlId kInfectionCaption{"labo", 323};
inline constexpr ControlId kContagiousPeriodCaption{"labo", 324};
inline constexpr ControlId kInfectionScale{"labo", 325};
inline constexpr ControlId kContagiousPeriodScale{"labo", 326};
inline constexpr ControlId kLegend{"labo", 400};        // laboratory view only
inline constexpr ControlId kViewChangeFrame{"labo", 500};  // shown and hidden again on the laboratory view

// --- Laboratory window, graph view ('graf') ---
inline constexpr ControlId kExperimentList{"graf", 100};    // 'mexp': one item per experiment, newest first
inline constexpr ControlId kGraphScroll{"graf", 101};       // scroll position 0..100
inline constexpr ControlId kExperimentCaption{"graf", 102};
inline constexpr ControlId kAveragedLabel{"graf", 103};     // "moyenne de N expériences"
inline constexpr ControlId kScaleCaption{"graf", 104};
inline constexpr ControlId kScaleText{"graf", 105};         // days per 100 columns
inline constexpr ControlId kDaysCaption{"graf", 106};
inline constexpr ControlId kCurrentPopulationMarker{"graf", 107};
inline constexpr ControlId kSummaryText{"graf", 108};       // the shown experiment in words, where the counters are
inline constexpr ControlId kRepetitionNote{"graf", 109};    // under the averaged count: how many repeated runs never started

// --- The auxiliary windows ---
inline constexpr ControlId kPromptMessage{"modi", 100};   // "modifications": «title» a été modifié!
inline constexpr ControlId kCommentField{"nome", 101};    // "lecture"
inline constexpr ControlId kCommentCaption{"nome", 102};

// --- The agent editor "propriétés" ('prop'); panes 0..3 are propagation,
// probability of infection, transmissibility and contagious period ---
inline constexpr ControlId kAgentNameField{"prop", 100};
inline constexpr ControlId kEditorPropagationPane{"prop", 200};
inline constexpr ControlId kEditorPropagationSlider{"prop", 201};  // propagation div 10
inline constexpr ControlId kEditorPropagationLine{"prop", 202};
inline constexpr ControlId kEditorPropagationMarker{"prop", 203};
inline constexpr ControlId kEditorTransmissibilityPane{"prop", 300};
inline constexpr ControlId kEditorTransmissibilitySlider{"prop", 320};  // in quarters
inline constexpr ControlId kEditorTransmissibilityText{"prop", 321};
// Figure k = 1..10 of the transmissibility pane.
constexpr ControlId editorTransmissibilityFigure(int k) { return ControlId{"prop", 300 + k}; }
inline constexpr ControlId kEditorContagiousPeriodPane{"prop", 400};
inline constexpr ControlId kEditorContagiousStartSlider{"prop", 401};  // first day, in steps of 15
inline constexpr ControlId kEditorContagiousEndSlider{"prop", 402};    // last day, in steps of 15
inline constexpr ControlId kEditorPeriodMiddle{"prop", 403};
inline constexpr ControlId kEditorPeriodSpan{"prop", 404};
inline constexpr ControlId kEditorPeriodStartEdge{"prop", 405};
inline constexpr ControlId kEditorPeriodEndEdge{"prop", 406};
inline constexpr ControlId kEditorPeriodLabel{"prop", 407};
inline constexpr ControlId kEditorInfectionPane{"prop", 500};
inline constexpr ControlId kEditorVaccinatedInfectionChoice{"prop", 501};
inline constexpr ControlId kEditorInfectionChoice{"prop", 502};

// --- Menus ---
inline constexpr int kApplicationMenu = 1;
inline constexpr int kFileMenu = 128;
inline constexpr int kLaboratoryMenu = 129;
inline constexpr int kPopulationMenu = 130;
inline constexpr int kExperimentsMenu = 131;
inline constexpr int kHelpMenu = 132;
inline constexpr int kViewMenu = 133;

inline constexpr MenuItemId kPreferencesItem{kApplicationMenu, 1};
inline constexpr MenuItemId kGuideItem{kHelpMenu, 1};
inline constexpr MenuItemId kAboutItem{kHelpMenu, 2};
inline constexpr MenuItemId kFullScreenItem{kViewMenu, 1};
inline constexpr MenuItemId kNewLaboratoryItem{kFileMenu, 1};
inline constexpr MenuItemId kOpenItem{kFileMenu, 2};
// The laboratories that come with the program, in a menu of their own.
inline constexpr MenuItemId kOpenExampleItem{kFileMenu, 3};
inline constexpr MenuItemId kSaveItem{kFileMenu, 5};
inline constexpr MenuItemId kSaveAsItem{kFileMenu, 6};
inline constexpr MenuItemId kPageSetupItem{kFileMenu, 7};
inline constexpr MenuItemId kPrintItem{kFileMenu, 8};
inline constexpr MenuItemId kCloseItem{kFileMenu, 10};
inline constexpr MenuItemId kQuitItem{kFileMenu, 11};
inline constexpr MenuItemId kRunItem{kLaboratoryMenu, 1};
inline constexpr MenuItemId kHideParticlesItem{kLaboratoryMenu, 3};
inline constexpr MenuItemId kLaboratoryViewItem{kLaboratoryMenu, 4};
inline constexpr MenuItemId kGraphViewItem{kLaboratoryMenu, 5};
inline constexpr MenuItemId kContagiousPeriodItem{kLaboratoryMenu, 7};
inline constexpr MenuItemId kInfectionProbabilityItem{kLaboratoryMenu, 8};
// After a divider (item 9): the speed of runs, one of them checked.
inline constexpr MenuItemId kNormalSpeedItem{kLaboratoryMenu, 10};
inline constexpr MenuItemId kFastSpeedItem{kLaboratoryMenu, 11};
inline constexpr MenuItemId kMaximumSpeedItem{kLaboratoryMenu, 12};
inline constexpr MenuItemId kNewPopulationItem{kPopulationMenu, 1};
inline constexpr MenuItemId kMobilityItem{kPopulationMenu, 3};
// After a divider (item 4): the epidemic repeated on many populations.
inline constexpr MenuItemId kRepeatItem{kPopulationMenu, 5};
// The shown experiment run again from the random states it kept.
inline constexpr MenuItemId kReplayItem{kPopulationMenu, 6};
inline constexpr MenuItemId kCommentItem{kExperimentsMenu, 1};
inline constexpr MenuItemId kDeleteExperimentItem{kExperimentsMenu, 2};
inline constexpr MenuItemId kMergeItem{kExperimentsMenu, 4};
inline constexpr MenuItemId kIncreaseScaleItem{kExperimentsMenu, 6};
inline constexpr MenuItemId kDecreaseScaleItem{kExperimentsMenu, 7};
// After a divider (item 8): the shown experiment exported as values and as an image.
inline constexpr MenuItemId kExportExperimentItem{kExperimentsMenu, 9};
inline constexpr MenuItemId kExportGraphItem{kExperimentsMenu, 10};
// After a divider (item 11): the shown experiment compared with others.
inline constexpr MenuItemId kCompareItem{kExperimentsMenu, 12};
inline constexpr MenuItemId kStopComparingItem{kExperimentsMenu, 13};

}  // namespace ui
}  // namespace zym
