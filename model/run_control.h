#pragma once
// The requests that reach a run between its days: pause, stop and hide the
// particles. The window's commands change them only through these
// operations, from inside the run's event turns; the run reads them after
// every day and at every turn while paused. Event thread only.

namespace zym {

class RunControl {
public:
    bool paused() const { return paused_; }
    bool stopRequested() const { return stopRequested_; }
    // Particles are neither drawn nor erased.
    bool hideParticles() const { return hideParticles_; }

    // 'népi' during a run: pause it, or resume it.
    void togglePause() { paused_ = !paused_; }
    // The laboratory is closing: the run ends after its current day, also
    // when it is paused.
    void requestStop()
    {
        stopRequested_ = true;
        paused_ = false;
    }
    // Hides the field's particles, or draws them again.
    void toggleHideParticles() { hideParticles_ = !hideParticles_; }
    // A new laboratory draws its particles.
    void showParticles() { hideParticles_ = false; }

    // A run starts: running, with no stop pending.
    void runStarting()
    {
        paused_ = false;
        stopRequested_ = false;
    }
    // A run ended: nothing is left paused.
    void runEnded() { paused_ = false; }

private:
    bool paused_ = false;
    bool stopRequested_ = false;
    bool hideParticles_ = false;
};

}  // namespace zym
