// zymotica: the desktop epidemic laboratory.

#include <QApplication>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <QFile>

#include "documents/laboratory_document.h"
#include "files/bounded_reading.h"
#include "files/whole_file_writer.h"
#include "shell/app/command_line.h"
#include "shell/command_codes.h"
#include "shell/interface/interface_file.h"
#include "shell/laboratory_window.h"
#include "shell/platform/application_identity.h"
#include "shell/platform/display_check.h"
#include "shell/platform/interface_translation.h"
#include "shell/platform/modal_services.h"
#include "shell/preferences/preferences.h"
#include "shell/shell.h"

namespace {

// zymotica --report: nobody is there to answer, so alerts are kept for the
// one line on standard error and every dialog is cancelled.
class UnattendedModalServices final : public zym::ModalServices {
public:
    void noteAlert(const QString& message, const QString& detail) override
    {
        // One line: the detail's lines (the number, then why) follow one another.
        if (first.isEmpty())
            first = detail.isEmpty() ? message
                                     : message + QStringLiteral(" (") + QString(detail).replace(QLatin1Char('\n'), QStringLiteral(": ")) +
                                           QLatin1Char(')');
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool pageSetupDialog(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }
    QString first;
};

void fail(const QString& line) { std::fprintf(stderr, "zymotica: %s\n", qPrintable(line)); }

// Opens the document and prints the page of its newest experiment that was
// run into the PDF, as the laboratory view prints it; with positions to
// compare, shows the first compared with the others in the graph view and
// prints the comparison's page.
int printReport(const QString& pdf, const QString& document, const std::vector<int>& compare)
{
    UnattendedModalServices modal;
    zym::Shell shell(zym::InterfaceFile::defaultFolder(), modal);
    shell.startUp();
    if (!shell.laboratoryWindow()) {
        fail(modal.first.isEmpty() ? QStringLiteral("the interface file cannot be read") : modal.first);
        return 1;
    }
    // The document is checked first, so that the one line says why.
    const zym::FileReading file = zym::readRegularFile(QFile::encodeName(document).toStdString(), zym::kLargestReadableDocument);
    if (!file.ok()) {
        fail(QStringLiteral("%1: %2").arg(document, QString::fromLocal8Bit(file.error.reason)));
        return 1;
    }
    zym::LaboratoryDocument checked;
    if (const zym::DocumentReading reading = zym::decodeLaboratory(file.bytes, checked); !reading.ok()) {
        fail(QStringLiteral("%1: not a laboratory document: %2").arg(document, QString::fromStdString(zym::documentRefusalReason(reading))));
        return 1;
    }
    if (!shell.documents().openDocument(document) || !modal.first.isEmpty()) {
        fail(QStringLiteral("%1: not a laboratory document that can be read%2")
                 .arg(document, modal.first.isEmpty() ? QString() : QStringLiteral(": ") + modal.first));
        return 1;
    }
    zym::LaboratoryWindow* window = shell.laboratoryWindow();
    if (!compare.empty()) {
        shell.dispatchCommand(zym::cmd::kGraphView, window);
        const int count = window->laboratory().store.experimentCount;
        for (int k : compare)
            if (k > count) {
                fail(QStringLiteral("--compare %1: %2 holds %3 experiment%4 (1 = the oldest)")
                         .arg(k)
                         .arg(document)
                         .arg(count)
                         .arg(count == 1 ? QString() : QStringLiteral("s")));
                return 2;
            }
        if (!shell.experimentView().showComparison(compare.front(), std::vector<int>(compare.begin() + 1, compare.end()))) {
            fail(QStringLiteral("%1: the experiments cannot be compared").arg(document));
            return 1;
        }
    }
    // The newest experiment that was run: a population not run yet has no page.
    if (const QString nothing = shell.printing().nothingToPrint(); !nothing.isEmpty()) {
        fail(QStringLiteral("%1: %2").arg(document, nothing));
        return 1;
    }
    const QString failure = shell.printing().printToPdf(pdf, !compare.empty());
    if (!failure.isEmpty()) {
        fail(QStringLiteral("%1: the report cannot be written: %2").arg(pdf, failure));
        return 1;
    }
    return 0;
}

// --help and --version: standard output, written whole, or one line and status 1.
int printText(const std::string& text)
{
    zym::WholeFileWriter out(STDOUT_FILENO);
    out.write(text);
    if (out.commit()) return 0;
    std::fprintf(stderr, "zymotica: standard output: %s\n", out.error().reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The program's own arguments are read first; Qt gets only its own.
    zym::CommandLine commandLine = zym::readCommandLine(argc, argv);
    switch (commandLine.action) {
    case zym::CommandLine::Action::Refused:
        std::fprintf(stderr, "zymotica: %s\n", commandLine.error.c_str());
        return 2;
    case zym::CommandLine::Action::Help:
        return printText(zym::commandLineUsage());
    case zym::CommandLine::Action::Version:
        return printText("zymotica " ZYM_VERSION "\n");
    case zym::CommandLine::Action::Open:
    case zym::CommandLine::Action::Report:
        break;
    }
    const bool report = commandLine.action == zym::CommandLine::Action::Report;
    // The document a report reads is never the PDF it writes.
    if (report && zym::sameRegularFile(commandLine.pdf, commandLine.document)) {
        std::fprintf(stderr, "zymotica: --report '%s' is the document it prints; allowed: another file\n",
                     commandLine.pdf.c_str());
        return 2;
    }
    // A reader that goes away makes a write fail with a message, not end
    // the program.
    std::signal(SIGPIPE, SIG_IGN);
    if (report) {
        // A report needs no screen: with no display, draw offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !zym::displayAvailable())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Scripts read standard error: only this program's own line goes there.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
        });
    }

    if (!zym::displayAvailable()) {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty())
            std::fprintf(stderr, "zymotica: no display to open a window on (set DISPLAY, or start it under xvfb-run)\n");
        else
            std::fprintf(stderr, "zymotica: the display '%s' cannot be opened (set DISPLAY to a running X server, or "
                                 "start it under xvfb-run)\n", display.constData());
        return 1;
    }
    int qtArgc = int(commandLine.qtArguments.size()) - 1;
    QApplication app(qtArgc, commandLine.qtArguments.data());
    QApplication::setApplicationName(QStringLiteral("Zymotica"));
    QApplication::setQuitOnLastWindowClosed(false);
    zym::setApplicationIdentity();
    // French unless the session or --lang asks for another language; the
    // platform's dialogs (files, printing) speak the same.
    // --lang first, then the language chosen in the preferences (not for a
    // report: its page must not depend on this machine's settings), then
    // the session's.
    const std::optional<zym::InterfaceLanguage> preferred = report ? std::nullopt : zym::readPreferences().language;
    const zym::InterfaceLanguage language = commandLine.language.value_or(preferred.value_or(zym::sessionInterfaceLanguage(
        [](const char* name) { return qEnvironmentVariable(name).toStdString(); })));
    if (!zym::installInterfaceLanguage(language, zym::InterfaceFile::defaultFolder())) {
        std::fprintf(stderr, "zymotica: %s cannot be read; the interface stays in French\n",
                     qPrintable(zym::translationFileName(language)));
        zym::installInterfaceLanguage(zym::InterfaceLanguage::French, {});
    }

    if (report)
        return printReport(QFile::decodeName(commandLine.pdf.c_str()), QFile::decodeName(commandLine.document.c_str()),
                           commandLine.compare);

    zym::QtModalServices modal;
    zym::Shell shell(zym::InterfaceFile::defaultFolder(), modal);
    modal.documentPath = [&shell] { return shell.documents().documentPath(); };
    shell.keepWindowPlaceBetweenStarts(true);
    shell.startUp();
    if (commandLine.seed) shell.seedRandom(*commandLine.seed);
    // zymotica FILE: that laboratory document instead of an untitled one.
    if (commandLine.hasDocument) shell.documents().openDocument(QFile::decodeName(commandLine.document.c_str()));
    return shell.mainLoop();
}
