#pragma once
// A started shell over the real interface file, with alerts recorded
// instead of shown.

#include <QCoreApplication>
#include <QEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "shell/command_codes.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/modal_services.h"
#include "shell/shell.h"
#include "shell/widgets/port_widget.h"

namespace zym::test {

class RecordedAlerts final : public ModalServices {
public:
    void noteAlert(const QString& message, const QString& detail) override { alerts.emplace_back(message, detail); }
    // Answers the next save dialog with saveAnswer (empty: cancelled) and
    // keeps the name it proposed.
    QString saveFileName(const QString&, const QString& proposedName, const QString&) override
    {
        proposedNames.push_back(proposedName);
        return saveAnswer;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return openAnswer; }
    // Page setup: printed with the layout asked for, or cancelled.
    bool pageSetupDialog(QPrinter& pageFormat) override;
    // Print: into printAnswer as a PDF, or cancelled when it is empty; the
    // file the dialog proposed is kept.
    bool printDialog(QPrinter& printer) override;
    // "Comparer avec…": compareAnswer (none: cancelled), after keeping what was offered.
    std::optional<std::vector<int>> chooseComparedExperiments(const QString&, const std::vector<ComparisonCandidate>& candidates,
                                                              const std::vector<int>& chosen, int) override
    {
        compareOffered = candidates;
        compareTickedBefore = chosen;
        return compareAnswer;
    }
    // The same with the page's title: titleAnswer when there is one, the
    // title offered (kept) otherwise.
    std::optional<ComparisonChoice> chooseComparison(const QString& shown, const std::vector<ComparisonCandidate>& candidates,
                                                     const std::vector<int>& chosen, int most,
                                                     const QString& title) override
    {
        offeredTitle = title;
        std::optional<std::vector<int>> positions = chooseComparedExperiments(shown, candidates, chosen, most);
        if (!positions) return std::nullopt;
        return ComparisonChoice{std::move(*positions), titleAnswer.value_or(title)};
    }
    std::optional<QString> titleAnswer;
    QString offeredTitle;
    // A number asked for: numberAnswer (none: cancelled); the value offered is kept.
    std::optional<int> askNumber(const QString&, const QString& question, int value, int, int, const QString&) override
    {
        numberQuestions.push_back(question);
        offeredNumbers.push_back(value);
        return numberAnswer;
    }
    std::vector<std::pair<QString, QString>> alerts;
    QString openAnswer;
    QString saveAnswer;
    std::vector<QString> proposedNames;
    bool pageSetupAccepted = true;
    std::optional<QPageLayout> pageSetupLayout;
    QString printAnswer;
    QString proposedPrintFile;
    std::optional<std::vector<int>> compareAnswer;
    std::vector<ComparisonCandidate> compareOffered;
    std::vector<int> compareTickedBefore;
    std::optional<int> numberAnswer;
    std::vector<QString> numberQuestions;
    std::vector<int> offeredNumbers;
    int pageSetupDialogs = 0;
    int printDialogs = 0;
    const QPrinter* lastPageFormat = nullptr;
};

inline bool RecordedAlerts::pageSetupDialog(QPrinter& pageFormat)
{
    ++pageSetupDialogs;
    lastPageFormat = &pageFormat;
    if (!pageSetupAccepted) return false;
    if (pageSetupLayout) pageFormat.setPageLayout(*pageSetupLayout);
    return true;
}

inline bool RecordedAlerts::printDialog(QPrinter& printer)
{
    ++printDialogs;
    proposedPrintFile = printer.outputFileName();
    if (printAnswer.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printAnswer);
    return true;
}

// A close from the window's title bar, as the window manager sends it: the
// platform drops it while a modal window blocks this one.
inline void closeFromTitleBar(QWidget* window)
{
    if (QWindow* handle = window ? window->windowHandle() : nullptr)
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(handle);
}

inline QString realInterfaceFolder() { return QStringLiteral(ZYM_INTERFACE_FOLDER); }

// The three day series of a run in the window equal those of the core alone.
inline void expectSameSeries(const Laboratory& window, const Laboratory& alone)
{
    ASSERT_EQ(window.store.liveSlot, alone.store.liveSlot);
    ASSERT_GT(window.store.liveSlot, window.store.currentStart) << "the run recorded days";
    const auto n = size_t(window.store.liveSlot) + 1;
    EXPECT_TRUE(std::equal(window.store.particles.begin(), window.store.particles.begin() + long(n),
                           alone.store.particles.begin()));
    EXPECT_TRUE(std::equal(window.store.uninfectedUnvaccinated.begin(),
                           window.store.uninfectedUnvaccinated.begin() + long(n),
                           alone.store.uninfectedUnvaccinated.begin()));
    EXPECT_TRUE(std::equal(window.store.uninfectedVaccinated.begin(),
                           window.store.uninfectedVaccinated.begin() + long(n),
                           alone.store.uninfectedVaccinated.begin()));
}

class ShellTest : public ::testing::Test {
protected:
    void start(const QString& folder = realInterfaceFolder())
    {
        shell = std::make_unique<Shell>(folder, alerts);
        shell->startUp();
        // The save-changes prompt is answered with promptReply (none: it waits).
        shell->documents().promptTurnObserver = [this] {
            ++promptTurns;
            if (promptReply) shell->dispatchCommand(promptReply, shell->modificationsWindow());
        };
        shell->eventTurn().setTickMs(0);
        shell->random().setSeed(20240611);
    }
    void TearDown() override
    {
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    LaboratoryWindow* lab() const { return shell->laboratoryWindow(); }
    QWidget* labo(int n) const { return lab() ? lab()->control(ControlId{"labo", n}) : nullptr; }
    // A command as the laboratory window's controls and menus send it.
    void command(FourCharCode code) { shell->dispatchCommand(code, lab()); }

    RecordedAlerts alerts;
    std::unique_ptr<Shell> shell;
    FourCharCode promptReply = cmd::kPromptDiscard;
    int promptTurns = 0;
};

}  // namespace zym::test
