#include "shell/printing/print_session.h"

#include <QCoreApplication>
#include <QBuffer>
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

// A control's text as MacRoman bytes, with what MacRoman cannot hold
// replaced rather than the whole text lost.
std::string macRomanText(const QWidget* control)
{
    const QString text = controlText(control);
    if (auto bytes = macRomanFromUnicode(text)) return *bytes;
    std::string out;
    for (const QChar c : text) out += macRomanFromUnicode(QString(c)).value_or("?");
    return out;
}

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
    in.agent = lab.selectedAgent();
    in.agentName = macRomanText(w->control(ui::kAgentPopUp));
    if (in.agentName.empty()) in.agentName = in.agent.nameText();
    // The current experiment's label, as its item in the experiment list
    // reads; the list's selection is the graph view's and would name an
    // older experiment in the laboratory view.
    in.experimentTitle = withoutPadding(experimentLabelText(lab));
    // A comment longer than the label is printed whole under the report.
    if (const std::string* comment = commentAt(lab.store, experimentPosition(lab.store, lab.store.currentStart)))
        in.comment = *comment;
    const ConstExperimentHeader h = headerAt(lab.store, lab.store.currentStart);
    in.averagedCount = h.valid() ? h.averagedCount() : 1;
    in.densityValue = controlValue(w->control(ui::kDensityPopUp));
    in.coverageValue = controlValue(w->control(ui::kCoverageSlider));
    // The pop-up's items name the mobility in full ("mobilité forte"); the
    // report writes the word itself around the item's own.
    in.mobilityText = mobilityWord(macRomanText(w->control(ui::kMobilityPopUp)));
    in.introduction = introductionChoice(w->control(ui::kIntroductionPopUp));
    if (const std::optional<ExperimentSummary> summary = summarizeExperiment(lab.store, lab.store.currentStart))
        in.summary = summaryLine(*summary);
    in.showContagiousPeriod = shell_.state.showContagiousPeriod;
    in.showInfectionProbability = shell_.state.showInfectionProbability;
    in.showMobility = shell_.state.showMobility;
    return in;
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
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    const QString title = printer.docName();
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer: the dialog can only print to a file; propose one.
        QString base = QFileInfo(title).completeBaseName();
        if (base.isEmpty()) base = QStringLiteral("laboratoire");
        printer.setOutputFileName(QDir::home().filePath(base + QStringLiteral(".pdf")));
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

    // The printable area in points, its origin at the top left.
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    PageRect page{0, 0, printable.height(), printable.width()};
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
        painter.scale(dots, dots);
        painter.setClipRect(QRectF(0, 0, page.right, page.bottom));
        PainterCanvas canvas(painter);

        CurveGraph& graph = w->curveGraph();
        if (comparisonShown()) {
            // The handout: the experiments compared, as the graph view compares them.
            ComparisonPage comparison;
            comparison.curves = graph.comparedCurves();
            comparison.daysPerColumn = comparisonDaysPerColumn(graph.state.graphScale);
            comparison.position = graph.state.graphScroll;
            drawComparisonPage(canvas, w->laboratory().store, comparison);
            if (!painter.end()) failures_.record("endDoc", kPrintStepFailed);
            return;
        }
        // The shown experiment's graph, drawn as the graph view draws it;
        // the window's own graph state and canvas come back untouched.
        const GraphState saved = graph.state;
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

        drawReport(canvas, inputs);
    }
    if (painter.isActive() && !painter.end()) failures_.record("endDoc", kPrintStepFailed);
}

}  // namespace zym
