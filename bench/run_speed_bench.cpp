// Days a second of a whole run in the real window at each speed: 1000
// individuals at mobility 3, drawn, on the real clock. Run it offscreen or
// on a display:
//   QT_QPA_PLATFORM=offscreen build/bench/run_speed_bench
//   DISPLAY=:0 build/bench/run_speed_bench

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

#include "model/laboratory.h"
#include "shell/command_codes.h"
#include "shell/control_ids.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/modal_services.h"
#include "shell/shell.h"

using namespace zym;

namespace {

// Answers every modal request at once: alerts are dropped, both file pickers return an empty name,
// and the page setup and print dialogs return false, so no step of the bench waits on a person.
class NoDialogs final : public ModalServices {
public:
    void noteAlert(const QString&, const QString&) override {}
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool pageSetupDialog(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }
};

}  // namespace

int main(int argc, char* argv[])
{
    // The bench's speed choice never reaches the user's settings.
    QTemporaryDir settings;
    // Set before the QApplication is built, so settings read or written afterwards land in the
    // temporary folder, which QTemporaryDir removes when main returns.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    NoDialogs dialogs;
    Shell shell(QStringLiteral(ZYM_INTERFACE_FOLDER), dialogs);
    shell.startUp();
    const struct {
        FourCharCode code;
        const char* name;
    } speeds[] = {{cmd::kNormalSpeed, "normale"}, {cmd::kFastSpeed, "rapide"}, {cmd::kMaximumSpeed, "maximale"}};
    // One row per speed follows, in these columns; days/s is the day count divided by the measured
    // seconds.
    std::printf("%-10s %8s %8s %10s %8s\n", "speed", "days", "seconds", "days/s", "frames");
    for (const auto& speed : speeds) {
        // From the second speed on, the previous laboratory is still open; it is marked unmodified
        // just before closing so the close finds no changes to keep.
        if (shell.laboratoryWindow()) {
            shell.laboratoryWindow()->laboratory().laboratoryModified = false;
            shell.closeLaboratory();
        }
        // No laboratory window is open at this point, so the command goes to the menu window.
        shell.dispatchCommand(cmd::kNewLaboratory, shell.menuWindow());
        LaboratoryWindow* w = shell.laboratoryWindow();
        if (!w) return 1;
        // The speed is chosen on the new window before its population is built and run.
        shell.dispatchCommand(speed.code, w);
        // A seed whose epidemic takes the whole population, every time.
        shell.seedRandom(2);
        shell.dispatchCommand(cmd::kNewPopulation, w);
        // Density 5 gives 200 × 5 = 1000 individuals by the population rule checkDocumentMeaning
        // applies; kOk then takes these three control values.
        setControlValue(w->control(ui::kDensityPopUp), 5);
        setControlValue(w->control(ui::kCoverageSlider), 0);
        setControlValue(w->control(ui::kMobilityPopUp), 3);
        shell.dispatchCommand(cmd::kOk, w);
        int frames = 0;
        // Counts each call as one frame and ignores its flag. It captures this iteration's counter
        // by reference, so it is cleared right after the run, before the counter goes out of
        // scope.
        shell.runTurnObserver = [&](bool) { ++frames; };
        QElapsedTimer clock;
        clock.start();
        // Only this dispatch is timed; the days and frames are read once it has returned.
        shell.dispatchCommand(cmd::kEpidemic, w);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        shell.runTurnObserver = nullptr;
        const ExperimentStore& store = w->laboratory().store;
        // The newest experiment owns the slots from its start up to the newest slot, the same span
        // decodeLaboratory gives it when it sets its day count to liveSlot − currentStart.
        const int days = store.liveSlot - store.currentStart;
        std::printf("%-10s %8d %8.2f %10.0f %8d\n", speed.name, days, seconds, days / seconds, frames);
    }
    // The window left open by the last run is put back to the normal speed before the program
    // ends.
    shell.dispatchCommand(cmd::kNormalSpeed, shell.laboratoryWindow());
    return 0;
}
