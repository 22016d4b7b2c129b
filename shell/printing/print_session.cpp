#include "shell/printing/print_session.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>
#include <span>

#include "experiments/curve_graph.h"
#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_summary.h"
#include "files/whole_file_writer.h"
#include "model/built_in_agents.h"
#include "model/experiment_header.h"
#include "printing/comparison_page.h"
#include "printing/page_scaling.h"
#include "shell/control_ids.h"
#include "shell/experiments/introduction_choice.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/file_failure.h"
#include "shell/platform/mac_roman.h"
#include "shell/platform/modal_services.h"
#include "shell/platform/painter_canvas.h"
#include "shell/shell.h"

namespace zym {

namespace {

// Qt reports that a printing step failed, not why: one status for all.
constexpr int kPrintStepFailed = -1;

}  // namespace

PrintSession::PrintSession(Shell& shell) : shell_(shell) {}

PrintSession::~PrintSession() = default;

void PrintSession::createDefaultPageFormat()
{
    pageFormat_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The report is wider than high: across the page it fills the sheet.
    pageFormat_->setPageOrientation(QPageLayout::Landscape);
}

void PrintSession::preparePrinter(QPrinter& printer)
{
    // The print settings: new for each print, on the one page format.
    if (!pageFormat_) createDefaultPageFormat();
    printer.setPageLayout(pageFormat_->pageLayout());
    printer.setDocName(QString::fromStdString(shell_.state.laboratoryTitle));
    printer.setCreator(QStringLiteral("Zymotica"));
}

void PrintSession::pageSetup()
{
    if (!pageFormat_) createDefaultPageFormat();
    shell_.modal().pageSetupDialog(*pageFormat_);
}

ReportInputs PrintSession::reportInputs() const
{
    ReportInputs in;
    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w) return in;
    const Laboratory& lab = w->laboratory();
    // Everything from the current experiment itself: its agent and its
    // settings as it was run, whatever the controls hold now.
    const ConstExperimentHeader h = currentHeader(lab.store);
    if (!h.valid()) return in;
    const auto p = h.parameters();
    in.agent.transmissibility = p[0];
    in.agent.propagation = p[1];
    in.agent.contagiousStart = p[2];
    in.agent.contagiousLength = p[3];
    in.agent.infectionDenominator = p[4];
    in.agent.vaccinatedInfectionDenominator = p[5];
    in.agent.setName(agentNameText(experimentAgentName(lab)));
    in.agentName = shownAgentName(in.agent);
    // The current experiment's label, as its item in the experiment list reads.
    in.experimentTitle = withoutPadding(experimentLabelText(lab));
    // A comment longer than the label is printed whole under the report.
    if (const std::string* comment = commentAt(lab.store, experimentPosition(lab.store, lab.store.currentStart)))
        in.comment = *comment;
    in.averagedCount = h.averagedCount();
    const int population = lab.store.uninfectedVaccinated[size_t(h.start())] + lab.store.uninfectedUnvaccinated[size_t(h.start())];
    in.densityValue = int(std::lround(population / 200.0));
    in.coverageValue = h.coverage();
    // The pop-up's items name the mobility in full ("mobilité forte"); the
    // report writes the word itself around the item's own.
    if (auto* mobility = qobject_cast<QComboBox*>(w->control(ui::kMobilityPopUp)))
        if (const std::optional<std::string> item = macRomanFromUnicode(mobility->itemText(h.mobility() - 1)))
            in.mobilityText = mobilityWord(*item);
    in.introduction = int(h.introduction());
    if (const std::optional<ExperimentSummary> summary = summarizeExperiment(lab.store, lab.store.currentStart))
        in.summary = summaryLine(*summary);
    in.showContagiousPeriod = shell_.state.showContagiousPeriod;
    in.showInfectionProbability = shell_.state.showInfectionProbability;
    in.showMobility = shell_.state.showMobility;
    return in;
}

int PrintSession::printedExperimentStart() const
{
    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w) return 0;
    const ExperimentStore& store = w->laboratory().store;
    // The graph view prints what it shows; the laboratory view its newest
    // experiment that was run, not a population waiting for its run.
    if (w->laboratory().graphViewActive) return experimentHasDays(store, store.currentStart) ? store.currentStart : 0;
    const int k = newestExperimentWithDays(store);
    return k > 0 ? experimentStart(store, k) : 0;
}

QString PrintSession::nothingToPrint() const
{
    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w || comparisonShown() || printedExperimentStart() > 0) return {};
    if (w->laboratory().graphViewActive)
        return QCoreApplication::translate("PrintSession", "L’expérience affichée n’a aucun jour enregistré : il n’y a rien à imprimer.");
    return QCoreApplication::translate("PrintSession", "Aucune expérience n’a de jour enregistré : il n’y a rien à imprimer.");
}

bool PrintSession::comparisonShown() const
{
    LaboratoryWindow* w = shell_.laboratoryWindow();
    return w && w->laboratory().graphViewActive && (comparisonPage_ || w->curveGraph().comparison.active());
}

void PrintSession::printReport()
{
    failures_.clear();
    fileFailure_.clear();
    if (!shell_.laboratoryWindow()) return;
    if (const QString nothing = nothingToPrint(); !nothing.isEmpty()) {
        shell_.showNotice(nothing, QCoreApplication::translate("PrintSession", "Lancez une épidémie, puis imprimez."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer: the dialog can only print to a file; propose one
        // beside the document, named after it.
        const QString document = shell_.documents().documentPath();
        QString base = QFileInfo(document.isEmpty() ? printer.docName() : document).completeBaseName();
        if (base.isEmpty()) base = QStringLiteral("laboratoire");
        const QDir folder = document.isEmpty() ? QDir::home() : QFileInfo(document).absoluteDir();
        printer.setOutputFileName(folder.filePath(base + QStringLiteral(".pdf")));
    }
    if (!shell_.modal().printDialog(printer)) return;  // cancelled: nothing at all

    // A printer prints; a file destination writes the same page as a PDF,
    // so that a machine with no printer still prints somewhere.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid())
        failures_.record("getCurrentPinter", kPrintStepFailed);
    else
        printWhole(printer, false);

    if (failures_.takeUnshown())
        shell_.showErrorAlert(QString::fromStdString(failures_.message()), failures_.status(),
                              fileFailure_.empty() ? QString() : fileFailureText(printer.outputFileName(), fileFailure_));
}

QString PrintSession::printToPdf(const QString& path, bool comparisonPage)
{
    comparisonPage_ = comparisonPage;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{comparisonPage_};
    failures_.clear();
    fileFailure_.clear();
    if (!shell_.laboratoryWindow()) return errorTitle(QCoreApplication::translate("PrintSession", "fenêtre"));
    if (const QString nothing = nothingToPrint(); !nothing.isEmpty()) return nothing;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printWhole(printer, true);
    if (!failures_.failed()) return {};
    const QString step = QStringLiteral("%1 %2").arg(QString::fromStdString(failures_.message())).arg(failures_.status());
    return fileFailure_.empty() ? step : QString::fromLocal8Bit(fileFailure_) + QStringLiteral(" (") + step + QLatin1Char(')');
}

void PrintSession::printWhole(QPrinter& printer, bool waitForReader)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        printPage(printer, printer.pageLayout(), printer.resolution());
        return;
    }
    // The PDF is made in memory and written whole or not at all: a print
    // that fails, on a full disk too, leaves the old file as it was and no
    // half-written page behind. The file is checked first and made only
    // once the page is drawn: no temporary file waits beside it meanwhile.
    const std::string path = QFile::encodeName(printer.outputFileName()).toStdString();
    if (const FileError refusal = WholeFileWriter::check(path); refusal.failed()) {
        failures_.record("beginDoc", -refusal.number);
        fileFailure_ = refusal.reason;
        return;
    }
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        printPage(writer, printer.pageLayout(), writer.resolution());
    }
    if (failures_.failed()) return;
    WholeFileWriter file(path, {.waitForReader = waitForReader});
    if (file.failed()) {
        failures_.record("beginDoc", -file.error().number);
        fileFailure_ = file.error().reason;
        return;
    }
    if (!file.write(std::span(reinterpret_cast<const uint8_t*>(pdf.constData()), size_t(pdf.size()))) || !file.commit()) {
        failures_.record("endDoc", -file.error().number);
        fileFailure_ = file.error().reason;
    }
}

void PrintSession::printPage(QPagedPaintDevice& device, const QPageLayout& layout, int dotsPerInch)
{
    LaboratoryWindow* w = shell_.laboratoryWindow();
    if (!w) return;

    // The printable area in points, its origin at the top left. The page is
    // wider than high: a sheet higher than wide gets it turned a quarter,
    // its top along the sheet's left edge, and is filled as one across.
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    const bool turned = printable.height() > printable.width();
    PageRect page{0, 0, turned ? printable.width() : printable.height(), turned ? printable.height() : printable.width()};
    if (!(page.right > 0 && page.bottom > 0)) failures_.record("getAdjPageRect", kPrintStepFailed);

    // The laboratory's width across the printable width: w x 1.026 window
    // pixels, the height in proportion.
    PageResolution resolution{72, 72};
    const double scale = scalePageToContent(printedContentWidth(shell_.geometry()), page, resolution);
    if (!(scale > 0)) failures_.record("setAdjPageRect", kPrintStepFailed);

    QPainter painter;
    if (!painter.begin(&device)) failures_.record("beginDoc", kPrintStepFailed);
    if (painter.isActive() && scale > 0) {
        // Device dots per window pixel: the printer's dots per inch over the
        // window pixels that now make an inch of the page.
        const double dots = dotsPerInch / resolution.horizontal;
        if (turned) {
            painter.translate(0, printable.height() * dotsPerInch / 72.0);
            painter.rotate(-90);
        }
        painter.scale(dots, dots);
        painter.setClipRect(QRectF(0, 0, page.right, page.bottom));
        PainterCanvas canvas(painter);

        CurveGraph& graph = w->curveGraph();
        if (comparisonShown()) {
            // The handout: the experiments compared, as the graph view compares them.
            ComparisonPage comparison;
            comparison.curves = graph.comparedCurves();
            comparison.title = graph.comparisonTitle;
            drawComparisonPage(canvas, w->laboratory().store, comparison);
            if (!painter.end()) failures_.record("endDoc", kPrintStepFailed);
            return;
        }
        // The printed experiment's graph, drawn as the graph view draws it
        // (from the laboratory view, at its own scale and position); the
        // window's own graph state, canvas and current experiment come back
        // untouched.
        Laboratory& lab = w->laboratory();
        const int printed = printedExperimentStart();
        const GraphState saved = graph.state;
        const int savedStart = lab.store.currentStart;
        const int16_t savedCount = lab.individualCount;
        if (printed > 0 && !lab.graphViewActive) {
            const ConstExperimentHeader h = headerAt(std::as_const(lab.store), printed);
            lab.store.currentStart = int16_t(printed);
            lab.individualCount = int16_t(std::min<int>(lab.store.uninfectedVaccinated[size_t(printed)] +
                                                            lab.store.uninfectedUnvaccinated[size_t(printed)],
                                                        Laboratory::kMaxIndividuals));
            graph.state.graphScroll = int16_t(std::clamp<int>(h.scroll(), 0, 100));
            graph.state.graphScale = CurveGraph::shownScale(h.scale());
        }
        Canvas& windowCanvas = graph.canvas();
        GraphControls* controls = graph.controls();
        graph.setCanvas(canvas);
        graph.setControls(nullptr);
        graph.drawExperimentGraph(graph.state.graphScroll, 0);
        ReportInputs inputs = reportInputs();
        inputs.daysPerColumn = graph.state.daysPerColumn;
        inputs.pageBottom = int(page.bottom);
        graph.state = saved;
        graph.setCanvas(windowCanvas);
        graph.setControls(controls);
        lab.store.currentStart = savedStart;
        lab.individualCount = savedCount;

        drawReport(canvas, inputs);
    }
    if (painter.isActive() && !painter.end()) failures_.record("endDoc", kPrintStepFailed);
}

}  // namespace zym
