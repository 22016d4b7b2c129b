// zymotica-snapshots: drives the laboratory through a typical session and
// saves pictures of the window on the way (after start-up, with 1000 figures
// at mobility 3, in the middle of a "grippe" run and after it, its graph,
// and its comparison with a second run at 80 % coverage), with the measures
// that go with them: start-up time to a drawn window, the cost of a day with
// its drawing, resident memory. The window speaks the session's language,
// as the program does.
//
//   zymotica-snapshots OUTPUT_FOLDER [SEED]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPixmap>

#include <cstdio>
#include <cstring>

#include "shell/app/interface_language.h"
#include "shell/command_codes.h"
#include "shell/experiments/introduction_choice.h"
#include "shell/interface/interface_file.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/interface_translation.h"
#include "shell/platform/modal_services.h"
#include "shell/shell.h"

namespace {

class PrintedAlerts final : public zym::ModalServices {
public:
    void noteAlert(const QString& message, const QString& detail) override
    {
        std::fprintf(stderr, "alert: %s %s\n", qPrintable(message), qPrintable(detail));
    }
    // Snapshots save, open and print nothing.
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool pageSetupDialog(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }
    // The comparison compares with every other experiment offered.
    std::optional<std::vector<int>> chooseComparedExperiments(const QString&, const std::vector<ComparisonCandidate>& candidates,
                                                              const std::vector<int>&, int most) override
    {
        std::vector<int> all;
        for (const ComparisonCandidate& c : candidates)
            if (int(all.size()) < most) all.push_back(c.position);
        return all;
    }
};

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

void save(zym::Shell& shell, const QDir& folder, const char* name)
{
    QApplication::processEvents();
    if (zym::LaboratoryWindow* window = shell.laboratoryWindow()) {
        const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        window->grab().save(path);
        std::printf("picture: %s\n", qPrintable(path));
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();
    static const char kUsage[] = "usage: zymotica-snapshots OUTPUT_FOLDER [SEED]\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // A folder is never taken from an option: "--help" once made a folder of that name.
    if (argc < 2 || argc > 3 || argv[1][0] == '-' || (argc == 3 && argv[2][0] == '-')) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // In the session's language, as the program itself speaks.
    zym::installInterfaceLanguage(
        zym::sessionInterfaceLanguage([](const char* name) { return qEnvironmentVariable(name).toStdString(); }),
        zym::InterfaceFile::defaultFolder());
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());

    PrintedAlerts alerts;
    zym::Shell shell(zym::InterfaceFile::defaultFolder(), alerts);
    shell.startUp();
    QApplication::processEvents();
    zym::LaboratoryWindow* window = shell.laboratoryWindow();
    if (!window) return 1;
    window->repaint();
    std::printf("start-up to a drawn window: %.1f ms\n", double(clock.nsecsElapsed()) / 1e6);
    shell.random().setSeed(argc > 2 ? uint32_t(QByteArray(argv[2]).toUInt()) : 7u);
    save(shell, folder, "1-start");

    const auto command = [&](zym::FourCharCode code) { shell.dispatchCommand(code, shell.laboratoryWindow()); };
    command(zym::cmd::kMobilityDisplay);
    command(zym::cmd::kContagiousPeriodDisplay);
    command(zym::cmd::kInfectionProbabilityDisplay);
    command(zym::cmd::kNewPopulation);
    zym::setControlValue(window->control(zym::ui::kDensityPopUp), 5);
    zym::setControlValue(window->control(zym::ui::kCoverageSlider), 4);
    zym::setControlValue(window->control(zym::ui::kMobilityPopUp), 3);
    save(shell, folder, "2-settings");
    command(zym::cmd::kOk);
    save(shell, folder, "3-population");

    // Days at full speed first, to measure them; then one picture mid-run.
    shell.eventTurn().setTickMs(0);
    QElapsedTimer dayClock;
    int days = 0;
    int mostParticles = 0;
    double slowestDayMs = 0.0;
    double busiestDayMs = 0.0;
    bool savedMiddle = false;
    dayClock.start();
    shell.runTurnObserver = [&](bool) {
        const double ms = double(dayClock.nsecsElapsed()) / 1e6;
        const zym::Laboratory& lab = window->laboratory();
        ++days;
        slowestDayMs = std::max(slowestDayMs, ms);
        if (lab.particleCount() >= mostParticles) {
            mostParticles = lab.particleCount();
            busiestDayMs = ms;
        }
        if (!savedMiddle && lab.particleCount() > 400) {
            savedMiddle = true;
            save(shell, folder, "4-run");
        }
        dayClock.restart();
    };
    QElapsedTimer runClock;
    runClock.start();
    command(zym::cmd::kEpidemic);
    const double runMs = double(runClock.nsecsElapsed()) / 1e6;
    save(shell, folder, "5-after");
    std::printf("run: %d days in %.0f ms, %.2f ms a day with drawing and one event turn\n", days, runMs,
                runMs / std::max(days, 1));
    std::printf("busiest day: %d particles, %.2f ms; slowest day %.2f ms\n", mostParticles, busiestDayMs, slowestDayMs);
    std::printf("resident memory: %ld KB\n", residentKilobytes());

    // The run's graph; then a second population, 80 % vaccinated and
    // introduced by 5 infected individuals, run and compared with the first.
    shell.runTurnObserver = nullptr;
    command(zym::cmd::kGraphView);
    save(shell, folder, "8-graph");
    command(zym::cmd::kLaboratoryView);
    command(zym::cmd::kNewPopulation);
    zym::setControlValue(window->control(zym::ui::kCoverageSlider), 16);
    zym::showIntroductionChoice(window->control(zym::ui::kIntroductionPopUp), 5);
    command(zym::cmd::kOk);
    command(zym::cmd::kEpidemic);
    command(zym::cmd::kGraphView);
    command(zym::cmd::kCompareExperiments);
    save(shell, folder, "9-comparison");
    command(zym::cmd::kLaboratoryView);

    // The about window, and the menus' own window once the laboratory is closed.
    command(zym::cmd::kAbout);
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("a_propos") && w->isVisible())
            w->grab().save(folder.filePath(QStringLiteral("6-about.png")));
    window->close();
    QApplication::processEvents();
    if (QWidget* menus = shell.menuWindow()) menus->grab().save(folder.filePath(QStringLiteral("7-no-laboratory.png")));
    return 0;
}
