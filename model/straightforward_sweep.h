#pragma once
// The contact sweep as the rules state it: every individual tests every
// particle slot, and every slot is looked at for its move. Slow (up to a
// million point-in-region tests a day), and the reference the accelerated
// sweep is checked against.

#include "model/contact_sweep.h"
#include "model/run_rules.h"

namespace zym {

class StraightforwardSweep final : public ContactSweep {
public:
    explicit StraightforwardSweep(RunRules& rules) : rules_(rules) {}

    void touchParticles(int i) override;
    void moveParticles(int limit) override;

private:
    RunRules& rules_;
};

}  // namespace zym
