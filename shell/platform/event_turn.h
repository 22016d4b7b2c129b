#pragma once
// One turn given to the platform from inside a long operation: pending
// events are processed (commands may arrive re-entrantly), then the rest of
// the tick is spent waiting for more, so the caller keeps a steady pace of
// one step per tick while the window stays responsive.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace zym {

class EventTurn {
public:
    // About 60 ticks a second.
    static constexpr double kDefaultTickMs = 1000.0 / 60.0;

    explicit EventTurn(double tickMs = kDefaultTickMs) : tickMs_(tickMs) {}

    // 0 gives no wait at all (tests run at full speed).
    void setTickMs(double ms) { tickMs_ = ms; }
    double tickMs() const { return tickMs_; }
    // Steps a tick: 1 at the usual pace, more to go faster (a turn then
    // lasts a tick divided by it).
    void setStepsPerTick(int steps) { stepsPerTick_ = steps < 1 ? 1 : steps; }

    // Whether a tick has passed since the last frame was shown (the first is
    // due at once): a caller that shows only some of its steps shows one a
    // tick, and however long showing takes, the steps get a tick between
    // frames. Always due without ticks.
    bool frameDue() const;
    void frameShown() { frameClock_.start(); }

    // Every kind of event.
    void giveTurn() { turn(QEventLoop::AllEvents); }
    // Every kind of event, and back at once.
    void giveTurnWithoutWait() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    // No user input: drawing and window system events only.
    void giveQuietTurn() { turn(QEventLoop::ExcludeUserInputEvents); }

private:
    void turn(QEventLoop::ProcessEventsFlags flags);

    double tickMs_;
    int stepsPerTick_ = 1;
    QElapsedTimer clock_;
    QElapsedTimer frameClock_;
    double deadlineMs_ = 0.0;
};

}  // namespace zym
