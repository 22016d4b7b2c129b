// The graph view's heavy operations: drawing a 30000-day experiment into an
// image the size of the laboratory window's port, at each of the four
// scales, the same for three experiments compared, and merging 15
// experiments of 2000 days. Scrolling with the thumb redraws the whole graph
// at every move, so a drawing must keep up with the mouse.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <vector>

#include "experiments/averaging.h"
#include "experiments/curve_graph.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/screen_geometry.h"
#include "shell/platform/port_canvas.h"

using namespace zym;

namespace {

// A laboratory whose store holds experiments of `days` days each, with an
// epidemic-like course: the unvaccinated fall, the particles rise and fall.
std::unique_ptr<Laboratory> storeOf(int experiments, int days)
{
    auto lab = std::make_unique<Laboratory>();
    resetLaboratory(*lab, {5, 4, 1});
    ExperimentStore& s = lab->store;
    for (int k = 0; k < experiments; ++k) {
        if (k > 0) {
            s.experimentCount++;
            s.liveSlot = int16_t(s.liveSlot + ExperimentStore::kHeaderSlots);
            s.currentStart = s.liveSlot;
        }
        const int e = s.currentStart;
        const ExperimentHeader h = headerAt(s, e);
        for (int p = 0; p < 6; ++p) h.parameter(HeaderParameter(p)) = uint16_t(10 + p);
        h.density() = 5;
        h.coverage() = 4;
        h.mobility() = 1;
        h.scale() = 1;
        h.scroll() = 100;
        for (int t = 0; t <= days && e + t <= ExperimentStore::kLastSlot; ++t) {
            const int infected = std::min(800, t * (k + 3) / 5);
            s.uninfectedVaccinated[size_t(e + t)] = 200;
            s.uninfectedUnvaccinated[size_t(e + t)] = uint16_t(800 - infected);
            s.particles[size_t(e + t)] = uint16_t((t * 37 + k) % 700);
        }
        s.liveSlot = int16_t(std::min(e + days, ExperimentStore::kLastSlot));
        h.dayCount() = uint16_t(s.liveSlot - e);
    }
    lab->individualCount = 1000;
    return lab;
}

// Draws the current experiment at the benchmark's scale, as the thumb moves:
// another position each time; compared with `others` when there are any.
void drawAsTheThumbMoves(benchmark::State& state, Laboratory& lab, const std::vector<int>& others = {})
{
    const ScreenGeometry geometry = standardScreenGeometry();
    QImage image(1016, 760, QImage::Format_RGB32);
    PortCanvas canvas(image);
    CurveGraph graph(lab, geometry, canvas);
    graph.state.graphScale = uint8_t(state.range(0));
    graph.comparison.compareWith(others, experimentPosition(lab.store, lab.store.currentStart), lab.store.experimentCount);
    int position = 0;
    for (auto _ : state) {
        graph.drawExperimentGraph(position, 0);
        position = (position + 7) % 101;
        benchmark::DoNotOptimize(canvas.takeDirty());
    }
    state.SetLabel("scale " + std::to_string(state.range(0)));
}

void BM_DrawExperimentGraph(benchmark::State& state)
{
    auto lab = storeOf(1, ExperimentStore::kLastSlot - ExperimentStore::kFirstStart);
    drawAsTheThumbMoves(state, *lab);
}
BENCHMARK(BM_DrawExperimentGraph)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The same drawing for an average of 15 runs of 1980 days that kept its
// band: every column also paints its boundaries' band and the particles'
// ribbon.
void BM_DrawAveragedGraphWithItsBand(benchmark::State& state)
{
    auto lab = storeOf(ExperimentStore::kMaxExperiments, 1980);
    locateExperiment(*lab, lab->store.experimentCount);
    mergeExperiments(*lab);
    locateExperiment(*lab, 1);
    if (!spreadAt(lab->store, 1)) state.SkipWithError("no band kept");
    drawAsTheThumbMoves(state, *lab);
}
BENCHMARK(BM_DrawAveragedGraphWithItsBand)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// Three experiments of 9000 days compared, as the graph view compares them:
// the shown one's areas, the two others' outlines, the legend placed where it
// hides the fewest columns.
void BM_DrawComparisonOfThree(benchmark::State& state)
{
    auto lab = storeOf(3, 9000);
    locateExperiment(*lab, 3);
    lab->graphViewActive = true;
    drawAsTheThumbMoves(state, *lab, {1, 2});
}
BENCHMARK(BM_DrawComparisonOfThree)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_MergeFifteenExperiments(benchmark::State& state)
{
    const auto fresh = storeOf(ExperimentStore::kMaxExperiments, 1980);
    for (auto _ : state) {
        state.PauseTiming();
        auto lab = std::make_unique<Laboratory>(*fresh);
        locateExperiment(*lab, lab->store.experimentCount);
        state.ResumeTiming();
        const MergeOutcome outcome = mergeExperiments(*lab);
        benchmark::DoNotOptimize(outcome.totalWeight);
        if (lab->store.experimentCount != 1) state.SkipWithError("not merged into one");
    }
}
BENCHMARK(BM_MergeFifteenExperiments)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The day labels are drawn with the application's fonts.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
