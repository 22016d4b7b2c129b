#include "shell/experiments/experiment_view.h"

#include <QCoreApplication>
#include <QAbstractSlider>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

#include "documents/laboratory_document.h"
#include "experiments/averaging.h"
#include "experiments/comparison_graph.h"
#include "experiments/curve_graph.h"
#include "experiments/experiment_comparison.h"
#include "experiments/experiment_csv.h"
#include "experiments/experiment_records.h"
#include "experiments/experiment_statistics.h"
#include "experiments/experiment_summary.h"
#include "files/whole_file_writer.h"
#include "model/built_in_agents.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/field_rendering.h"
#include "shell/control_ids.h"
#include "shell/experiments/experiment_list.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/file_failure.h"
#include "shell/platform/form_scale.h"
#include "shell/platform/mac_roman.h"
#include "shell/platform/menus.h"
#include "shell/platform/modal_services.h"
#include "shell/shell.h"
#include "shell/widgets/port_widget.h"

namespace zym {

namespace {

// The laboratory-view elements the graph view hides, and the graph view's own.
constexpr ControlId kLaboratoryViewOnly[] = {ui::kPopulationCaption, ui::kNewPopulationButton,
                                             ui::kPopulationOkButton, ui::kLegend};
constexpr ControlId kGraphViewOnly[] = {ui::kExperimentList, ui::kGraphScroll, ui::kScaleCaption,
                                        ui::kDaysCaption,    ui::kCurrentPopulationMarker, ui::kExperimentCaption,
                                        ui::kSummaryText,    ui::kRepetitionNote};
// The run's counters, whose place the summary takes in the graph view.
constexpr ControlId kCounters[] = {ui::kDayCaption, ui::kDayCounter, ui::kParticleCaption, ui::kParticleCount};
// The summary's text size when it fits, and the smallest it is shrunk to.
constexpr qreal kSummaryPointSize = 8;
constexpr qreal kSmallestSummaryPointSize = 6;

QString shownText(const std::string& bytes) { return unicodeFromMacRoman(withoutPadding(bytes)); }

// The mark of a run whose epidemic never started: an empty ring, struck
// through; the other items get a blank of its size, so that the labels line up.
QIcon notStartedIcon(bool marked)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    if (marked) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x8a, 0x80, 0x70), 1.5));
        painter.drawEllipse(QRectF(2, 2, 8, 8));
        painter.drawLine(QPointF(1, 11), QPointF(11, 1));
    }
    return QIcon(pixmap);
}

}  // namespace

LaboratoryWindow* ExperimentView::window() const { return shell_.laboratoryWindow(); }

Rect ExperimentView::graphArea() const
{
    const Rect& field = shell_.geometry().fieldRect;
    return Rect{field.top, CurveGraph::kGraphLeft, field.bottom, CurveGraph::kGraphRight + 1};
}

void ExperimentView::showCoverageLabel(QWidget* slider, QWidget* label)
{
    setControlText(label, QStringLiteral("%1%").arg(controlValue(slider) * 5));
}

void ExperimentView::switchView(ViewChoice choice)
{
    LaboratoryWindow* w = window();
    if (!w) return;
    QWidget* viewSwitch = w->control(ui::kViewSwitch);
    Laboratory& lab = w->laboratory();
    if (!shell_.enabling().allows(ui::kViewSwitch)) {
        // The switch shows the view that is on.
        setControlValue(viewSwitch, lab.graphViewActive ? 2 : 1);
        return;
    }
    if (choice != ViewChoice::AsSwitched) setControlValue(viewSwitch, choice == ViewChoice::Graph ? 2 : 1);
    const int value = controlValue(viewSwitch);

    if (value == 1 && lab.graphViewActive) {
        for (const ControlId& id : kGraphViewOnly) hideControl(w->control(id));
        leaveGraphView();
        for (const ControlId& id : kLaboratoryViewOnly) showControl(w->control(id));
        for (const ControlId& id : kCounters) showControl(w->control(id));
        showControl(w->control(ui::kViewChangeFrame));
        hideControl(w->control(ui::kViewChangeFrame));
        if (lab.populationDiscarded) lab.individualCount = 0;
        // The counters are the field's again: its population's last day, or
        // nothing on an empty field.
        showCounters(!lab.populationDiscarded);
        repaintLaboratoryAreas();
        w->applyRunNotice();
        w->applyLiveNumbers();
        w->flushPort();
    } else if (value == 2 && !lab.graphViewActive) {
        hideControl(w->control(ui::kLegend));
        for (const ControlId& id : {ui::kPopulationCaption, ui::kNewPopulationButton, ui::kPopulationOkButton})
            hideControl(w->control(id));
        showControl(w->control(ui::kExperimentCaption));
        showControl(w->control(ui::kDaysCaption));
        for (const ControlId& id : kCounters) hideControl(w->control(id));
        showControl(w->control(ui::kSummaryText));
        if (!lab.populationDiscarded) showControl(w->control(ui::kCurrentPopulationMarker));
        showControl(w->control(ui::kExperimentList));
        showControl(w->control(ui::kGraphScroll));
        enterGraphView();
        w->applyRunNotice();
        w->applyLiveNumbers();
    }
}

void ExperimentView::enterGraphView()
{
    LaboratoryWindow* w = window();
    Laboratory& lab = w->laboratory();
    savedSettings_ = w->populationSettings();
    locateExperiment(lab, lab.store.experimentCount);
    showExperimentSettings();

    showControl(w->control(ui::kScaleCaption));
    showControl(w->control(ui::kScaleText));
    paintGraphBand();
    QWidget* list = w->control(ui::kExperimentList);
    setControlValue(list, 1);
    CurveGraph& graph = w->curveGraph();
    graph.state.graphDrawing = false;
    // On before the first drawing: a comparison kept from the last visit shows at once.
    lab.graphViewActive = true;
    drawShownExperiment();
    if (!openedComparison_.empty() && openedInto_ == w) {
        const std::vector<int> opened = std::exchange(openedComparison_, {});
        showComparison(opened.front(), std::vector<int>(opened.begin() + 1, opened.end()));
    }
}

void ExperimentView::comparisonOpened(const std::vector<int>& positions, const std::string& title)
{
    openedComparison_ = positions;
    openedInto_ = window();
    if (LaboratoryWindow* w = window()) w->curveGraph().comparisonTitle = title;
}

void ExperimentView::leaveGraphView()
{
    LaboratoryWindow* w = window();
    Laboratory& lab = w->laboratory();
    CurveGraph& graph = w->curveGraph();
    if (const ExperimentHeader h = currentHeader(lab.store); h.valid()) {
        h.scroll() = uint16_t(controlValue(w->control(ui::kGraphScroll)));
        h.scale() = graph.state.graphScale;
    }
    locateExperiment(lab, lab.store.experimentCount);

    // The agent pop-up and panel are the selected agent's again.
    lab.graphViewActive = false;
    if (auto* agents = qobject_cast<QComboBox*>(w->control(ui::kAgentPopUp))) agents->setPlaceholderText(QString());
    setControlValue(w->control(ui::kAgentPopUp), lab.currentAgent);
    shell_.agentPanel().refresh();

    w->showPopulationSettings(savedSettings_);
    lab.individualCount = int16_t(savedSettings_.density * 200);

    hideControl(w->control(ui::kAveragedLabel));
    hideControl(w->control(ui::kScaleText));
}

void ExperimentView::showExperimentSettings()
{
    LaboratoryWindow* w = window();
    Laboratory& lab = w->laboratory();
    const ConstExperimentHeader h = currentHeader(std::as_const(lab.store));
    if (!h.valid()) return;

    // The experiment's agent, read from its header: shown, never selected.
    // The pop-up names it with no item chosen, since the catalogue may no
    // longer hold an agent like it.
    const InfectiousAgent agent = experimentAgent(lab.store, h.start());
    if (auto* agents = qobject_cast<QComboBox*>(w->control(ui::kAgentPopUp))) {
        agents->setPlaceholderText(unicodeFromMacRoman(shownAgentName(agent)));
        agents->setCurrentIndex(-1);
    }
    shell_.agentPanel().show(agent);

    const int e = h.start();
    lab.individualCount = int16_t(std::min<int>(lab.store.uninfectedVaccinated[size_t(e)] +
                                                    lab.store.uninfectedUnvaccinated[size_t(e)],
                                                Laboratory::kMaxIndividuals));
    w->showPopulationSettings(PopulationSettings{int16_t(std::lround(lab.individualCount / 200.0)),
                                                 int16_t(h.coverage()), int16_t(h.mobility()),
                                                 int16_t(h.introduction())});

    // What a repetition came to is said while its average is shown.
    hideControl(w->control(ui::kRepetitionNote));
    QWidget* averaged = w->control(ui::kAveragedLabel);
    if (h.averagedCount() < 2) {
        hideControl(averaged);
    } else {
        setControlText(averaged, QCoreApplication::translate("ExperimentView", "moyenne de %1 expériences").arg(h.averagedCount()));
        showControl(averaged);
    }
}

void ExperimentView::drawShownExperiment()
{
    LaboratoryWindow* w = window();
    CurveGraph& graph = w->curveGraph();
    const ExperimentStore& store = w->laboratory().store;
    // The shown experiment is never one of those compared with it.
    graph.comparison.keepValid(experimentPosition(store, store.currentStart), store.experimentCount);
    const ConstExperimentHeader h = currentHeader(std::as_const(w->laboratory().store));
    graph.state.graphScroll = int16_t(h.valid() ? std::clamp<int>(h.scroll(), 0, 100) : 100);
    graph.state.graphScale = h.valid() ? CurveGraph::shownScale(h.scale()) : 1;
    graph.showScaleLabel();
    setControlValue(w->control(ui::kGraphScroll), graph.state.graphScroll);
    graph.drawExperimentGraph(graph.state.graphScroll, 0);
    showSummary();
    w->flushPort();
}

void ExperimentView::showSummary()
{
    LaboratoryWindow* w = window();
    const ExperimentStore& store = w->laboratory().store;
    std::string text = noDaySummaryText(), whole = text;
    if (const std::optional<ExperimentSummary> summary = summarizeExperiment(store, store.currentStart)) {
        whole = text = summaryLines(*summary);
        // An average says how far apart its runs were: in the graph's key,
        // where there is room, and in the tip.
        if (const std::optional<ExperimentNumbers> numbers =
                experimentNumbers(store, experimentPosition(store, store.currentStart));
            numbers && numbers->runs >= 2)
            whole += '\n' + averageSummaryLines(*numbers);
    }
    QWidget* label = w->control(ui::kSummaryText);
    if (!label) return;
    label->setToolTip(unicodeFromMacRoman(whole));
    const QString shown = unicodeFromMacRoman(text);
    // Large counts make long lines, and a run that never started has a line
    // more: the text gets smaller rather than cut.
    // Measured as the window shows it, at its scale.
    const double scale = contentScale(label);
    QFont font = label->font();
    qreal chosen = kSmallestSummaryPointSize;
    const QStringList lines = shown.split(QLatin1Char('\n'));
    for (qreal size = kSummaryPointSize; size >= kSmallestSummaryPointSize; size -= 0.5) {
        chosen = size;
        font.setPointSizeF(size * scale);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= label->contentsRect().width() &&
            metrics.lineSpacing() * int(lines.size()) <= label->contentsRect().height())
            break;
    }
    font.setPointSizeF(chosen);
    setBaseFont(label, font);
    setControlText(label, shown);
}

void ExperimentView::showCounters(bool shown)
{
    LaboratoryWindow* w = window();
    QWidget* dayCounter = w->control(ui::kDayCounter);
    QWidget* particleCount = w->control(ui::kParticleCount);
    if (!shown) {
        setControlText(dayCounter, QString());
        setControlText(particleCount, QString());
        return;
    }
    // An experiment not run yet is at day 0, with no particle.
    const ExperimentStore& store = w->laboratory().store;
    const int last = lastExportedDay(store, store.currentStart);
    setControlText(dayCounter, QString::number(std::max(last, 0)));
    const int start = store.currentStart;
    const FinalDay* kept = finalDayAt(store, experimentPosition(store, start));
    setControlText(particleCount,
                   QString::number(last < 0 ? 0 : experimentDayValue(store, start, kept, DaySeries::Particles, last)));
}

void ExperimentView::showListedExperiment()
{
    LaboratoryWindow* w = window();
    if (!w || !w->laboratory().graphViewActive) return;
    Laboratory& lab = w->laboratory();
    const int item = controlValue(w->control(ui::kExperimentList));
    if (item < 1 || item > lab.store.experimentCount) return;
    QWidget* marker = w->control(ui::kCurrentPopulationMarker);
    if (item == 1 && !lab.populationDiscarded) showControl(marker);
    else hideControl(marker);

    if (const ExperimentHeader h = currentHeader(lab.store); h.valid())
        h.scroll() = uint16_t(w->curveGraph().state.graphScroll);
    locateExperiment(lab, lab.store.experimentCount - item + 1);
    showExperimentSettings();
    drawShownExperiment();
}

void ExperimentView::deleteListedExperiment()
{
    LaboratoryWindow* w = window();
    if (!w || !w->laboratory().graphViewActive) return;
    const int item = std::clamp(controlValue(w->control(ui::kExperimentList)), 0, 255);
    if (deleteExperiment(w->laboratory(), item)) experimentDeleted(item);
}

void ExperimentView::experimentDeleted(int item)
{
    LaboratoryWindow* w = window();
    Laboratory& lab = w->laboratory();
    if (item == 1) hideControl(w->control(ui::kCurrentPopulationMarker));
    // The list item counted the experiments before the deletion.
    w->curveGraph().comparison.experimentRemoved(lab.store.experimentCount - item + 2);
    QWidget* list = w->control(ui::kExperimentList);
    PopUpMenu(qobject_cast<QComboBox*>(list)).deleteItem(item);
    setControlValue(list, 0);
    const int shown = item == 1 ? 1 : item - 1;
    setControlValue(list, shown);
    locateExperiment(lab, lab.store.experimentCount - (item == 1 ? 2 : item) + 2);
    // A newest experiment owns its final day again.
    markExperimentsNotStarted();
    showExperimentSettings();
    drawShownExperiment();
}

void ExperimentView::mergeShownExperiment()
{
    LaboratoryWindow* w = window();
    if (!w || !w->laboratory().graphViewActive) return;
    Laboratory& lab = w->laboratory();
    const MergeOutcome outcome = mergeExperiments(lab, [this](int item) { experimentDeleted(item); });
    ExperimentComparison& comparison = w->curveGraph().comparison;
    if (outcome.matches.size() > 1 &&
        std::ranges::find(comparison.others(), outcome.basePosition) != comparison.others().end()) {
        // What was compared is now part of an average: it leaves the comparison.
        comparison.forget(outcome.basePosition);
        drawShownExperiment();
    }
    // An average is not a run: whether its runs started is in its curves.
    markExperimentsNotStarted();
    if (outcome.matches.size() == 1) {
        // Nothing deleted: the shown experiment now says it stands for one run.
        showExperimentSettings();
        drawShownExperiment();
    }
}

void ExperimentView::markExperimentsNotStarted()
{
    LaboratoryWindow* w = window();
    if (!w) return;
    auto* list = qobject_cast<QComboBox*>(w->control(ui::kExperimentList));
    if (!list) return;
    const ExperimentStore& store = w->laboratory().store;
    const QIcon mark = notStartedIcon(true), blank = notStartedIcon(false);
    const QString tip = unicodeFromMacRoman(notStartedText());
    // Item i shows experiment count - i + 1, newest first.
    for (int i = 0; i < list->count() && i < store.experimentCount; ++i) {
        const int start = experimentStart(store, store.experimentCount - i);
        const std::optional<ExperimentSummary> summary = summarizeExperiment(store, start);
        const bool notStarted = summary && summary->notStarted();
        setListedMark(list, i + 1, notStarted ? mark : blank, notStarted ? tip : QString());
    }
}

void ExperimentView::increaseScale()
{
    if (LaboratoryWindow* w = window(); w && w->laboratory().graphViewActive) {
        w->curveGraph().increaseScale();
        w->flushPort();
    }
}

void ExperimentView::decreaseScale()
{
    if (LaboratoryWindow* w = window(); w && w->laboratory().graphViewActive) {
        w->curveGraph().decreaseScale();
        w->flushPort();
    }
}

void ExperimentView::beginCommentEditing()
{
    LaboratoryWindow* w = window();
    if (!w) return;
    const ExperimentStore& store = w->laboratory().store;
    const std::string comment = experimentComment(store, experimentPosition(store, store.currentStart));
    setControlText(shell_.auxiliaryControl(ui::kCommentField), unicodeFromMacRoman(comment));
    if (QWidget* lecture = shell_.lectureWindow()) {
        // Until OK stores the comment, the rest of the application waits.
        lecture->setWindowModality(Qt::ApplicationModal);
        if (!lecture->isVisible()) shell_.placeOverFront(lecture);
        lecture->show();
        lecture->activateWindow();
        if (auto* field = qobject_cast<QLineEdit*>(shell_.auxiliaryControl(ui::kCommentField))) {
            field->selectAll();
            field->setFocus();
        }
    }
    shell_.state.editMode = EditMode::CommentEditing;
}

void ExperimentView::confirmComment()
{
    LaboratoryWindow* w = window();
    if (!w) return;
    const QString typed = controlText(shell_.auxiliaryControl(ui::kCommentField)).left(kMaxCommentLength);
    const std::optional<std::string> bytes = macRomanFromUnicode(typed);
    if (!bytes) {
        // Stored in no other form: the user changes the text and confirms again.
        QString unstorable;
        for (const char32_t c : typed.toUcs4()) {
            unstorable = QString::fromUcs4(&c, 1);
            if (!macRomanFromUnicode(unstorable)) break;
        }
        shell_.showNotice(
            QCoreApplication::translate("ExperimentView", "Le commentaire ne peut pas être enregistré : le caractère « %1 » n’est pas pris en charge.")
                .arg(unstorable),
            QCoreApplication::translate("ExperimentView", "Remplacez ou supprimez ce caractère, puis cliquez à nouveau sur OK."));
        return;
    }
    if (QWidget* lecture = shell_.lectureWindow()) lecture->hide();
    // Stored: nothing is left to confirm, and a later OK cannot write this
    // text over another experiment's label.
    shell_.state.editMode = EditMode::None;
    Laboratory& lab = w->laboratory();
    lab.laboratoryModified = true;
    storeExperimentComment(lab, *bytes);
    QWidget* list = w->control(ui::kExperimentList);
    setListedComment(qobject_cast<QComboBox*>(list), controlValue(list), typed);
    // A comparison's legend names the experiment by its comment.
    if (w->curveGraph().comparison.active()) drawShownExperiment();
}

std::vector<uint8_t> ExperimentView::encodedLaboratory()
{
    LaboratoryWindow* w = window();
    if (!w) return {};
    Laboratory& lab = w->laboratory();
    // The graph view's controls show the experiment's settings; the
    // laboratory's own are the ones kept for its return.
    lab.introductionChoice = lab.graphViewActive ? savedSettings_.introduction : w->populationSettings().introduction;
    // The comparison on show, the shown experiment first: in the laboratory
    // view the graph view opens on the newest.
    const CurveGraph& graph = w->curveGraph();
    lab.store.comparedPositions.clear();
    if (graph.comparison.active()) {
        lab.store.comparedPositions.push_back(lab.graphViewActive ? experimentPosition(lab.store, lab.store.currentStart)
                                                                  : lab.store.experimentCount);
        for (int k : graph.comparison.others()) lab.store.comparedPositions.push_back(k);
    } else if (!lab.graphViewActive && openedInto_ == w) {
        lab.store.comparedPositions = openedComparison_;
    }
    lab.store.comparisonTitle = graph.comparisonTitle;
    return encodeLaboratory(lab);
}

QString ExperimentView::askExportFile(const QString& title, const QString& suffix, const QString& filter)
{
    LaboratoryWindow* w = window();
    const QString label = shownText(experimentLabelText(w->laboratory())).trimmed();
    // The document's name without its suffix, then the experiment's.
    QString proposed = QString::fromStdString(shell_.state.laboratoryTitle);
    if (proposed.endsWith(DocumentFlows::kSuffix, Qt::CaseInsensitive)) proposed.chop(DocumentFlows::kSuffix.size());
    if (proposed.isEmpty()) proposed = untitledTitle();
    proposed += QStringLiteral(" - ") + (label.isEmpty() ? QCoreApplication::translate("ExperimentView", "expérience") : label);
    proposed.replace(QLatin1Char('/'), QLatin1Char('-'));
    return shell_.modal().saveFileName(title, proposed + suffix, filter);
}

void ExperimentView::saveWhole(const QString& path, const QString& failureLabel, const QByteArray& bytes)
{
    // Written beside the file and put in its place only when whole.
    const WholeFileWrite written =
        writeWholeFile(QFile::encodeName(path).toStdString(),
                       std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
                       {.waitForReader = false});
    if (!written.ok())
        shell_.showErrorAlert(failureLabel, -written.error.number, fileFailureText(path, written.error.reason));
}

void ExperimentView::exportShownExperiment()
{
    LaboratoryWindow* w = window();
    if (!w || !w->laboratory().graphViewActive) return;
    const QString path = askExportFile(QCoreApplication::translate("ExperimentView", "Exporter l’expérience"), QStringLiteral(".csv"),
                                       QCoreApplication::translate("ExperimentView", "Valeurs séparées par des virgules (*.csv)"));
    if (path.isEmpty()) return;

    const Laboratory& lab = w->laboratory();
    ExperimentTexts texts;
    texts.agentName = unicodeFromMacRoman(withoutPadding(experimentAgentName(lab))).toStdString();
    texts.label = unicodeFromMacRoman(withoutPadding(experimentLabelText(lab))).toStdString();
    if (const std::string* comment = commentAt(lab.store, experimentPosition(lab.store, lab.store.currentStart)))
        texts.comment = unicodeFromMacRoman(*comment).toStdString();
    std::ostringstream out;
    writeExperimentCsv(out, lab.store, lab.store.currentStart, texts);
    saveWhole(path, errorTitle("exportCsv"), QByteArray::fromStdString(out.str()));
}

void ExperimentView::exportGraphImage()
{
    LaboratoryWindow* w = window();
    if (!w || !w->laboratory().graphViewActive) return;
    const QString path = askExportFile(QCoreApplication::translate("ExperimentView", "Exporter le graphique"), QStringLiteral(".png"),
                                       QCoreApplication::translate("ExperimentView", "Image PNG (*.png)"));
    if (path.isEmpty()) return;

    // The graph as the window shows it, at the window's scale.
    const Rect area = graphArea();
    const QImage image = w->port()->image().copy(
        scaledRect(QRect(area.left, area.top, area.width(), area.height()), w->canvas().scale()));
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        shell_.showErrorAlert(errorTitle("exportPng"), 0);
        return;
    }
    saveWhole(path, errorTitle("exportPng"), png);
}

void ExperimentView::compareExperiments()
{
    LaboratoryWindow* w = window();
    if (!w || !w->laboratory().graphViewActive) return;
    Laboratory& lab = w->laboratory();
    CurveGraph& graph = w->curveGraph();
    const int shown = experimentPosition(lab.store, lab.store.currentStart);
    if (shown < 1) return;

    // Every other experiment with a day to draw, newest first as the list has them.
    std::vector<ModalServices::ComparisonCandidate> candidates;
    for (int k = lab.store.experimentCount; k >= 1; --k) {
        if (k == shown) continue;
        const std::vector<ComparedCurve> curve = comparedCurves(lab, k, {});
        if (curve.empty() || curve.front().lastDay < 0) continue;
        candidates.push_back({k, shownText(curve.front().name),
                              unicodeFromMacRoman(curve.front().details + '\n' + curve.front().summary)});
    }
    if (candidates.empty()) {
        shell_.showNotice(QCoreApplication::translate("ExperimentView", "Aucune autre expérience n’a de jour enregistré."),
                          QCoreApplication::translate("ExperimentView", "Lancez une épidémie sur une nouvelle population, puis comparez."));
        return;
    }
    const std::optional<ModalServices::ComparisonChoice> choice = shell_.modal().chooseComparison(
        shownText(comparisonName(lab, shown)), candidates, graph.comparison.others(), ExperimentComparison::kMostCompared,
        unicodeFromMacRoman(graph.comparisonTitle));
    // The dialog waited for the user: go on only if the graph view is still open on this laboratory.
    if (!choice || window() != w || !lab.graphViewActive) return;
    const std::optional<std::vector<int>> chosen = choice->positions;
    // A title MacRoman cannot hold keeps the one before.
    if (const std::optional<std::string> title = macRomanFromUnicode(choice->title); title && *title != graph.comparisonTitle) {
        graph.comparisonTitle = *title;
        lab.laboratoryModified = true;
    }

    // The comparison is drawn whole, fitted to the longest.
    compareShownWith(*chosen);
}

void ExperimentView::compareShownWith(const std::vector<int>& others)
{
    LaboratoryWindow* w = window();
    Laboratory& lab = w->laboratory();
    CurveGraph& graph = w->curveGraph();
    graph.comparison.compareWith(others, experimentPosition(lab.store, lab.store.currentStart), lab.store.experimentCount);
    drawShownExperiment();
}

bool ExperimentView::showComparison(int k, const std::vector<int>& others)
{
    LaboratoryWindow* w = window();
    if (!w || !w->laboratory().graphViewActive) return false;
    const int count = w->laboratory().store.experimentCount;
    for (int position : others)
        if (position < 1 || position > count) return false;
    if (k < 1 || k > count) return false;
    setControlValue(w->control(ui::kExperimentList), count - k + 1);
    showListedExperiment();
    compareShownWith(others);
    return true;
}

void ExperimentView::stopComparing()
{
    LaboratoryWindow* w = window();
    if (!w || !w->curveGraph().comparison.active()) return;
    w->curveGraph().comparison.clear();
    if (w->laboratory().graphViewActive) drawShownExperiment();
}

void ExperimentView::paintGraphBand()
{
    LaboratoryWindow* w = window();
    const ScreenGeometry& g = shell_.geometry();
    const Rect band{g.fieldRect.top - 2, g.fieldRect.left - 2, g.fieldRect.bottom + 2, g.curveRect.right + 2};
    w->canvas().setForeColour(curveBackground);
    w->canvas().paintRect(band);
    w->canvas().setForeColour(LaboratoryWindow::kAreaFrameColour);
    w->canvas().frameRect(band);
}

void ExperimentView::repaintGraphView()
{
    LaboratoryWindow* w = window();
    if (!w || !w->laboratory().graphViewActive) return;
    CurveGraph& graph = w->curveGraph();
    // A drawing in progress draws the rest itself.
    if (graph.state.graphDrawing) return;
    paintGraphBand();
    graph.drawExperimentGraph(graph.state.graphScroll, 0);
}

void ExperimentView::repaintLaboratoryAreas()
{
    // The graph drew over the field, the curve and the space between them:
    // the laboratory view comes back with its frames, its field and the live
    // curve of the newest experiment.
    LaboratoryWindow* w = window();
    Laboratory& lab = w->laboratory();
    w->repaintAreaFrames();
    w->fieldRenderer().repaintField();
    const ScreenGeometry& g = shell_.geometry();
    PortCanvas& canvas = w->canvas();
    canvas.setForeColour(curveBackground);
    canvas.paintRect(g.curveRect);
    const ConstExperimentHeader h = currentHeader(std::as_const(lab.store));
    if (!h.valid() || lab.individualCount <= 0) return;
    // A run's last day drew the columns up to the day before its final slot.
    w->curveGraph().drawLiveCurve(lab.store.liveSlot - h.start() - 1);
}

}  // namespace zym
