#include "shell/platform/event_turn.h"

#include <QCoreApplication>
#include <QTimer>

#include <cmath>

namespace zym {

bool EventTurn::frameDue() const
{
    return tickMs_ <= 0.0 || !frameClock_.isValid() || double(frameClock_.nsecsElapsed()) / 1e6 >= tickMs_;
}

void EventTurn::turn(QEventLoop::ProcessEventsFlags flags)
{
    QCoreApplication::processEvents(flags);
    if (tickMs_ <= 0.0) return;

    if (!clock_.isValid()) clock_.start();
    const double now = double(clock_.nsecsElapsed()) / 1e6;
    // The next turn follows the previous one; after a long pause (or a slow
    // step) the pace starts afresh instead of hurrying to catch up.
    deadlineMs_ += tickMs_ / stepsPerTick_;
    if (deadlineMs_ < now) deadlineMs_ = now;
    const int waitMs = int(std::lround(deadlineMs_ - now));
    if (waitMs <= 0) return;

    QEventLoop wait;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
    timer.start(waitMs);
    wait.exec(flags);
}

}  // namespace zym
