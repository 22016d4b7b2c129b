#pragma once
// Times each day of a run from one day turn to the next, and keeps the days
// that end with at least `threshold` particles in flight.

#include <chrono>

#include "model/laboratory.h"

namespace zym {

class DayClock {
public:
    DayClock(const Laboratory& lab, int threshold) : lab_(lab), threshold_(threshold) {}
    void start() { last_ = Clock::now(); }
    // Called from the host's day turn.
    void dayEnded()
    {
        const auto now = Clock::now();
        if (lab_.particleCount() >= threshold_) {
            seconds += std::chrono::duration<double>(now - last_).count();
            ++days;
        }
        last_ = Clock::now();
    }
    double seconds = 0;
    long days = 0;

private:
    using Clock = std::chrono::steady_clock;
    const Laboratory& lab_;
    int threshold_;
    Clock::time_point last_;
};

}  // namespace zym
