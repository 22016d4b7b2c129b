#pragma once
// What population generation and the epidemic run ask of the window around
// them, at fixed points: drawing, enabling, and a turn for the platform's
// events. Every operation defaults to nothing; with a host that does nothing
// the model computes exactly the same day series.

namespace zym {

class RunHost {
public:
    virtual ~RunHost() = default;

    // Whether the host shows the population: the window does; the batch and
    // repeated runs draw nothing. Generation and the run ask once each.
    // Without drawing they ask for no display operation but the day number,
    // and leave stale what only drawing reads: the
    // figures' body and outline regions (empty, the overlap removal not
    // made), their repaint marks and the particles' bounds (those of their
    // emission).
    // The series, the summaries and documents never read any of this.
    virtual bool draws() const { return false; }

    // --- population generation ---
    // Population editing ends and the epidemic commands come back (the
    // first step of every generation, also when the store is full).
    virtual void populationSettingsEnded() {}
    // A new experiment with this number was opened: list it first.
    virtual void experimentOpened(int /*number*/) {}
    // Clear the curve area, set the day counter to 0, paint the empty field.
    virtual void clearDisplays() {}
    // Every 50 figures: let the window show the growing population.
    virtual void populationTurn() {}
    // The population is placed: enable the view switch, the agent pop-up,
    // the epidemic and population commands.
    virtual void populationPlaced() {}

    // --- the run ---
    // Disable the population command, the agent pop-up and the view switch;
    // the epidemic button reads "Pause"; the count display starts afresh.
    virtual void runStarting() {}
    // Enable the population command and the view switch; the epidemic button
    // reads "Epidémie" again.
    virtual void runEnded() {}
    // One turn of event processing after a day; commands given meanwhile
    // (pause, hide particles, close) change the laboratory's flags.
    virtual void dayTurn() {}
    // One turn while paused.
    virtual void pauseTurn() {}

    // --- display operations ---
    virtual void paintIndividual(int /*i*/) {}
    virtual void eraseIndividual(int /*i*/) {}
    virtual void eraseParticle(int /*j*/) {}
    virtual void drawParticle(int /*j*/) {}
    virtual void showParticleCount() {}
    virtual void showDayNumber(int /*n*/) {}
    // Day `day` of the current experiment is recorded (0: none yet), at the
    // start of the next: the live curve shows the newest days up to it.
    virtual void dayRecorded(int /*day*/) {}
};

}  // namespace zym
