// The same runs repeated in the window ('répé', with its progress window
// and its turns given to the platform) and by the batch tool's loop alone:
// seconds for each on the real clock, and whether their averages are the
// same bytes. Run it offscreen or on a display:
//   QT_QPA_PLATFORM=offscreen build/bench/repetition_bench [runs] [seeds]
//   DISPLAY=:0 build/bench/repetition_bench

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "experiments/experiment_csv.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "shell/command_codes.h"
#include "shell/control_ids.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/modal_services.h"
#include "shell/shell.h"
#include "tools/batch/batch.h"

using namespace zym;

namespace {

// Answers the shell's dialogs without showing any: alerts are ignored, file, page and print
// dialogs come back empty or cancelled, and every number asked for is runs, which is how the
// repetition command gets its count.
class AskedRuns final : public ModalServices {
public:
    int runs = 100;
    void noteAlert(const QString&, const QString&) override {}
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool pageSetupDialog(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }
    std::optional<int> askNumber(const QString&, const QString&, int, int, int, const QString&) override { return runs; }
};

// QElapsedTimer counts nanoseconds; this turns them into seconds.
double seconds(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char* argv[])
{
    // The number of runs asked for never reaches the user's settings.
    QTemporaryDir settings;
    // Set before the QApplication is built, so the configuration folder the application uses is
    // the temporary one for the whole bench.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    AskedRuns dialogs;
    // The first argument replaces the 100 runs, the second the 3 seeds.
    if (argc > 1) dialogs.runs = std::atoi(argv[1]);
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 3;
    Shell shell(QStringLiteral(ZYM_INTERFACE_FOLDER), dialogs);
    shell.startUp();

    batch::Options options;  // grippe, 1000 individuals, no vaccination
    options.settings.mobility = 3;
    // The batch loop repeats as many runs as the window is asked for, so both average the same
    // number.
    options.runs = dialogs.runs;
    options.average = true;
    std::printf("%d runs of grippe, 1000 individuals, mobility 3\n", options.runs);
    std::printf("%6s %10s %10s %8s %6s %9s\n", "seed", "window s", "batch s", "ratio", "same", "infected");
    double windowTotal = 0, batchTotal = 0;
    for (uint32_t seed = 1; seed <= uint32_t(seeds); ++seed) {
        // The flag is cleared first, so the previous laboratory closes as an unmodified one before
        // a new one is opened for the next seed.
        if (shell.laboratoryWindow()) {
            shell.laboratoryWindow()->laboratory().laboratoryModified = false;
            shell.closeLaboratory();
        }
        shell.dispatchCommand(cmd::kNewLaboratory, shell.menuWindow());
        LaboratoryWindow* w = shell.laboratoryWindow();
        if (!w) return 1;
        w->show();
        // The window's run gets the same seed as runBatch below, after the new laboratory is open
        // and before the repetition starts.
        shell.seedRandom(seed);
        setControlValue(w->control(ui::kMobilityPopUp), 3);
        QElapsedTimer clock;
        clock.start();
        // The time covers the whole command, its progress window and the turns it gives the
        // platform included.
        shell.dispatchCommand(cmd::kRepeatEpidemic, w);
        const double inWindow = seconds(clock);

        std::ostringstream rows;
        clock.start();
        batch::runBatch(options, seed, rows);
        const double alone = seconds(clock);

        const ExperimentStore& s = w->laboratory().store;
        // The average is read as the store's last experiment and written in the batch tool's
        // day-row format with the same header line.
        const int e = experimentStart(s, s.experimentCount);
        const ConstExperimentHeader h = headerAt(s, e);
        std::ostringstream average;
        average << "# averaged " << h.averagedCount() << '\n';
        writeDayRows(average, s, e, 0, h.dayCount() - 1, "avg");
        const std::string batchRows = rows.str();
        // Only the batch output from its "# averaged " line on is compared with the window's
        // average.
        const bool same = batchRows.substr(batchRows.find("# averaged ")) == average.str();
        const int last = e + h.dayCount() - 1;
        // Infected is uninfected on the first day minus uninfected on the last, both groups
        // together: 1000 at the start and 250 at the end gives 750.
        const int infected = s.uninfectedUnvaccinated[size_t(e)] + s.uninfectedVaccinated[size_t(e)] -
                             s.uninfectedUnvaccinated[size_t(last)] - s.uninfectedVaccinated[size_t(last)];
        std::printf("%6u %10.2f %10.2f %8.2f %6s %9d\n", seed, inWindow, alone, inWindow / alone, same ? "yes" : "NO",
                    infected);
        windowTotal += inWindow;
        batchTotal += alone;
    }
    std::printf("%6s %10.2f %10.2f %8.2f\n", "all", windowTotal, batchTotal, windowTotal / batchTotal);
    // Cleared again so the laboratory still open at exit counts as unmodified.
    if (shell.laboratoryWindow()) shell.laboratoryWindow()->laboratory().laboratoryModified = false;
    return 0;
}
