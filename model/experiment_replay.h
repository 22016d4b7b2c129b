#pragma once
// What running an experiment again exactly needs beside its header (agent,
// settings, introduction): the state of the random sequence when its
// population was generated and when its run started. A state is never 0
// (the generator never reaches 0), so 0 stands for "not recorded".

#include <cstdint>

namespace zym {

struct ExperimentReplay {
    uint32_t populationState = 0;  // before the population's first draw
    uint32_t runState = 0;         // before the run's first draw
    // The day count the run ended with; a replay gives as many days.
    uint16_t dayCount = 0;

    bool empty() const { return populationState == 0 && runState == 0; }
    bool complete() const { return populationState != 0 && runState != 0; }
    friend bool operator==(const ExperimentReplay&, const ExperimentReplay&) = default;
};

}  // namespace zym
