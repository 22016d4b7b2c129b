// The cost of a day with its drawing at the heaviest load: 1000 individuals
// at mobility 3 and about 1000 particles in flight, the figures, particles,
// gauge and live curve painted into an image the size of the laboratory
// window's port, as the window paints them. The event turn is left out: the
// window gives it between days whatever the day costs. The argument is the
// window's scale in percent: the image grows with it and every window pixel
// is painted as a block.

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <memory>

#include "bench/day_clock.h"
#include "experiments/curve_graph.h"
#include "model/epidemic_run.h"
#include "model/field_rendering.h"
#include "model/standard_environment.h"
#include "shell/platform/port_canvas.h"

using namespace zym;

namespace {

constexpr PopulationSettings kSettings{5, 0, 3};

class DrawingHost final : public RunHost {
public:
    DayClock clock;

    DrawingHost(Laboratory& lab, const ScreenGeometry& geometry, QImage& image, int threshold, double scale)
        : clock(lab, threshold), canvas_(image), renderer_(lab, geometry, canvas_, [] { return 3; }),
          curve_(lab, geometry, canvas_)
    {
        canvas_.setScale(scale);
    }

    bool draws() const override { return true; }

    void start()
    {
        renderer_.repaintField();
        canvas_.takeDirty();
        clock.start();
    }

    void paintIndividual(int i) override { renderer_.paintIndividual(i); }
    void eraseIndividual(int i) override { renderer_.eraseIndividual(i); }
    void eraseParticle(int j) override { renderer_.eraseParticle(j); }
    void drawParticle(int j) override { renderer_.drawParticle(j); }
    void showParticleCount() override { renderer_.showParticleCount(); }
    void showDayNumber(int n) override { renderer_.showDayNumber(n); }
    void dayRecorded(int day) override { curve_.drawLiveCurve(day); }
    void runStarting() override { renderer_.resetCountThrottle(); }
    void dayTurn() override
    {
        // What the window hands to the screen after each day.
        benchmark::DoNotOptimize(canvas_.takeDirty());
        clock.dayEnded();
    }

private:
    PortCanvas canvas_;
    FieldRenderer renderer_;
    CurveGraph curve_;
};

// The heaviest days of a "grippe" whose particles fly 100 pixels: the days
// that end with 900 or more particles in flight.
void HeaviestDaysDrawn(benchmark::State& state)
{
    const double scale = double(state.range(0)) / 100.0;
    const int side = int(std::lround(1010 * scale));
    QImage image(side, side, QImage::Format_RGB32);
    StandardEnvironment standard;
    const Environment& env = standard.env;
    const ScreenGeometry& geometry = standard.geometry;
    long days = 0;
    for (auto _ : state) {
        standard.random.setSeed(25);  // every iteration runs the same epidemic
        auto lab = std::make_unique<Laboratory>();
        resetLaboratory(*lab, kSettings);
        lab->selectedAgent().propagation = 100;
        RunHost none;
        generatePopulation(*lab, env, kSettings, none);
        DrawingHost host(*lab, geometry, image, 900, scale);
        host.start();
        runEpidemicWith(*lab, env, kSettings, host, SweepMethod::Accelerated);
        state.SetIterationTime(host.clock.seconds);
        days += host.clock.days;
    }
    state.counters["days"] = benchmark::Counter(double(days), benchmark::Counter::kIsRate);
    state.counters["per_day"] = benchmark::Counter(double(days), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(HeaviestDaysDrawn)->Arg(100)->Arg(150)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
