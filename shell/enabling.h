#pragma once
// The laboratory's enabling rules: which commands, controls and check marks
// are available as the laboratory moves between its states. Each operation
// acts on the open laboratory window's controls (none when no laboratory is
// open) and on the shared menus.

namespace zym {

class LaboratoryWindow;
class Shell;

class EnablingRules {
public:
    explicit EnablingRules(Shell& shell) : shell_(shell) {}

    // The epidemic commands: the epidemic button and its caption, and the
    // run item.
    void enableEpidemicCommands();
    void disableEpidemicCommands();
    // The population command: the new population button and item.
    void enablePopulationCommand();
    void disablePopulationCommand();
    // 'npop': population editing with the settings enabled, OK the default.
    void beginPopulationSettings();
    void endPopulationSettings();
    // 'visa': hide or show the particles; the check mark follows.
    void toggleHideParticles();
    // 'afmb': show or hide the mobility pop-up; the check mark follows.
    void toggleMobilityDisplay();
    // A population is being placed: the epidemic commands and the agent
    // pop-up come back (also when nothing could be placed).
    void populationSettingsEnded();
    // The population is placed.
    void populationPlaced();
    // No room for another experiment: the population command, the view
    // switch, the run and the agent pop-up come back as they were before
    // 'npop' (the agent stays that of the experiment a population ran in).
    void populationRefused();
    // A run starts: only the epidemic button stays, titled "Pause".
    void runStarting();
    // A run ended.
    void runEnded();
    // A laboratory window was created, or the laboratory was closed.
    void laboratoryOpened();
    void laboratoryClosed();

private:
    LaboratoryWindow* window() const;

    Shell& shell_;
};

}  // namespace zym
