/*
 * Builds and drives the laboratory window around a loaded form. The form sits centred on a stage
 * that rescales it to the largest fitting scale. The port image under its controls takes every
 * drawing through a PortCanvas, and a LaboratoryHost relays the model's callbacks back here. The
 * field renderer and curve graph are made on first use, once the shell's geometry exists.
 * Generation, runs and replays hold a BusyScope: dispose only hides the window while one is open,
 * and leaveBusy deletes it when the last one ends. Each long operation therefore rechecks
 * disposed_ and the shell's current window before touching it again.
 */
#include "shell/laboratory_window.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "experiments/curve_graph.h"
#include "experiments/experiment_replay.h"
#include "experiments/experiment_summary.h"
#include "model/epidemic.h"
#include "model/experiment_header.h"
#include "model/experiment_store.h"
#include "model/field_rendering.h"
#include "shell/experiments/experiment_view.h"
#include "shell/experiments/introduction_choice.h"
#include "shell/laboratory_host.h"
#include "shell/platform/controls.h"
#include "shell/platform/form_scale.h"
#include "shell/platform/mac_roman.h"
#include "shell/platform/pictures.h"
#include "shell/shell.h"
#include "shell/widgets/port_widget.h"

namespace zym {

namespace {

// The window's content: the form, centred, on the window's colour.
class Stage : public QWidget {
public:
    // The background is filled from the palette the constructor copies from the form, so the
    // margins around the centred form take the window's colour.
    explicit Stage(std::function<void()> resized) : resized_(std::move(resized)) { setAutoFillBackground(true); }

protected:
    // Every resize of the stage reruns the window's fitScale.
    void resizeEvent(QResizeEvent*) override { resized_(); }

private:
    std::function<void()> resized_;
};

}  // namespace

LaboratoryWindow::LaboratoryWindow(Shell& shell, QWidget* form)
    : shell_(shell), form_(form), laboratory_(std::make_unique<Laboratory>())
{
    // Closing never deletes the window; dispose and leaveBusy decide when it goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(form->windowTitle());
    // The form is laid out for one size; the window takes any size and
    // scales it.
    form->setMinimumSize(0, 0);
    form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    port_ = form->findChild<ZymPort*>();
    if (!port_) {
        // A form without its port still gets one, under every control.
        port_ = new ZymPort(form);
        port_->setObjectName(QStringLiteral("port"));
        port_->setGeometry(form->rect());
        port_->lower();
    }
    // The scaler is made from the form before the stage exists, because the stage's callback reads
    // it on every resize.
    scaler_ = std::make_unique<FormScaler>(form);
    auto* stage = new Stage([this] { fitScale(); });
    stage->setPalette(form->palette());
    stage_ = stage;
    form->setParent(stage);
    setCentralWidget(stage);
    form->show();
    stage->resize(form->size());
    canvas_ = std::make_unique<PortCanvas>(port_->image());
    host_ = std::make_unique<LaboratoryHost>(shell, *this);
    // Escape leaves full screen, and does nothing else then.
    leaveFullScreen_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Enabled only while full screen, by changeEvent, so at other times Escape reaches the form's
    // controls.
    leaveFullScreen_->setEnabled(false);
    connect(leaveFullScreen_, &QShortcut::activated, this, [this] {
        if (isFullScreen()) toggleFullScreen();
    });
}

double LaboratoryWindow::scale() const { return scaler_->scale(); }

QSize LaboratoryWindow::baseSize() const { return scaler_->baseSize(); }

QSize LaboratoryWindow::windowSizeAt(double s) const
{
    const QSize base = scaler_->baseSize();
    // Each edge is scaled by scaledEdge. The menu bar's hinted height is added to the height only
    // when the window has a menu widget.
    const int bar = menuBar() && menuWidget() ? menuBar()->sizeHint().height() : 0;
    return QSize(scaledEdge(base.width(), s), scaledEdge(base.height(), s) + bar);
}

void LaboratoryWindow::fitScale()
{
    const QSize base = scaler_->baseSize();
    const QSize room = stage_->size();
    if (base.isEmpty() || room.isEmpty()) return;
    // The smaller ratio keeps the whole form inside the room, and it never goes below
    // kSmallestScale. For example, a 600×400 base in a 1200×600 room gives min(2.0, 1.5) = 1.5.
    const double s = std::max(kSmallestScale, std::min(double(room.width()) / base.width(),
                                                       double(room.height()) / base.height()));
    // Only a new scale costs a full repaint of the port; a resize at the same scale only recentres
    // the form.
    if (s != scaler_->scale()) {
        scaler_->setScale(s);
        canvas_->setScale(s);
        repaintPort();
    }
    // Centred in the room, with each offset clamped at 0, so a form larger than the room at the
    // smallest scale stays anchored at the top left.
    form_->move(std::max(0, (room.width() - form_->width()) / 2), std::max(0, (room.height() - form_->height()) / 2));
}

void LaboratoryWindow::repaintPort()
{
    // Nothing is drawn before the screen geometry is known.
    if (!fieldRenderer_ && !curveGraph_) {
        port_->image().fill(form_->palette().color(QPalette::Window));
        port_->update();
        return;
    }
    paintEmptyPort();
    Laboratory& lab = *laboratory_;
    ExperimentView& view = shell_.experimentView();
    if (lab.graphViewActive) {
        view.repaintGraphView();
    } else {
        view.repaintLaboratoryAreas();
        fieldRenderer().repaintGauge();
        // The particles redrawn are the laboratory's count capped at kMaxParticles, and none when
        // no day is live.
        const int particles = lab.store.liveSlot >= 0 && lab.store.liveSlot <= ExperimentStore::kLastSlot
                                  ? std::min<int>(lab.particleCount(), Laboratory::kMaxParticles)
                                  : 0;
        // Particles are numbered from 1, and redrawn only during a run whose run control does not
        // hide them.
        if (lab.runActive && !lab.runControl.hideParticles())
            for (int j = 1; j <= particles; ++j) fieldRenderer().drawParticle(j);
    }
    // Dirty rectangles from this full repaint are dropped, since the whole port is updated at once
    // just below.
    canvas_->takeDirty();
    port_->update();
}

void LaboratoryWindow::toggleFullScreen()
{
    // Leaving full screen goes back to the window as it was, maximised or not.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void LaboratoryWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        leaveFullScreen_->setEnabled(isFullScreen());
        // The menu's check mark follows; a window still being made (its
        // laboratory not reset yet) is enabled once it is ready.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Only a change of the full-screen bit counts; a plain maximise or minimise does not
        // reapply the enabling.
        const bool changed = bool(change->oldState() & Qt::WindowFullScreen) != isFullScreen();
        if (changed && !disposed_ && laboratory_->currentAgent != 0) shell_.enabling().apply();
    }
    QMainWindow::changeEvent(event);
}

LaboratoryWindow::~LaboratoryWindow() = default;

void LaboratoryWindow::flushPort()
{
    // Only the area drawn since the last flush is updated, converted from the model's
    // top-left-bottom-right Rect to a QRect.
    const Rect dirty = canvas_->takeDirty();
    if (!dirty.empty()) port_->update(QRect(dirty.left, dirty.top, dirty.width(), dirty.height()));
}

void LaboratoryWindow::paintEmptyPort()
{
    QImage& image = port_->image();
    image.fill(form_->palette().color(QPalette::Window));
    const ScreenGeometry& g = shell_.geometry();
    // The areas' own frames, then their contents as a new laboratory shows them.
    repaintAreaFrames();
    canvas_->setForeColour(fieldBackground);
    canvas_->paintRect(g.fieldRect);
    canvas_->setForeColour(curveBackground);
    canvas_->paintRect(g.curveRect);
    // The gauge's rectangle starts one row below gaugeTop and keeps gaugeRect's other edges;
    // repaintAreaFrames frames the same rectangle.
    const Rect gauge{g.gaugeTop + 1, g.gaugeRect.left, g.gaugeRect.bottom, g.gaugeRect.right};
    // Each 8-bit channel times 257 spans the 16-bit range: 255 becomes 65535, and 0 stays 0.
    canvas_->setForeColour(RgbColour{uint16_t(qRed(gaugeTrackColour()) * 257), uint16_t(qGreen(gaugeTrackColour()) * 257),
                                     uint16_t(qBlue(gaugeTrackColour()) * 257)});
    canvas_->paintRect(gauge);
    canvas_->takeDirty();
    port_->update();
}

void LaboratoryWindow::repaintAreaFrames()
{
    const ScreenGeometry& g = shell_.geometry();
    // The graph view draws over the areas, their frames and what lies between
    // them: the window's colour comes back over all of it, the areas' own
    // contents are repainted by their owners.
    const QColor window = form_->palette().color(QPalette::Window);
    canvas_->setForeColour(RgbColour{uint16_t(window.red() * 257), uint16_t(window.green() * 257),
                                     uint16_t(window.blue() * 257)});
    // One rectangle, two pixels out, covers the field's rows from the field's left edge to the
    // curve's right edge. It clears both frames and the gap between them.
    canvas_->paintRect(Rect{g.fieldRect.top - 2, g.fieldRect.left - 2, g.fieldRect.bottom + 2, g.curveRect.right + 2});
    const auto frame = [&](const Rect& r) {
        canvas_->setForeColour(kAreaFrameColour);
        canvas_->frameRect(r);
    };
    frame(g.fieldRect.inset(-2));
    frame(g.curveRect.inset(-2));
    const Rect gauge{g.gaugeTop + 1, g.gaugeRect.left, g.gaugeRect.bottom, g.gaugeRect.right};
    frame(gauge.inset(-1));
}

// Controls are keyed by controlName(id), and a later store for the same id replaces the earlier
// one.
void LaboratoryWindow::storeControl(ControlId id, QWidget* control) { controls_[controlName(id)] = control; }

QWidget* LaboratoryWindow::control(ControlId id) const
{
    const auto it = controls_.find(controlName(id));
    // The QPointer reads null once its control is destroyed, which looks the same as a control
    // that was never stored.
    return it == controls_.end() ? nullptr : it->second.data();
}

int LaboratoryWindow::mobilitySetting() const { return controlValue(control(ui::kMobilityPopUp)); }

PopulationSettings LaboratoryWindow::populationSettings() const
{
    PopulationSettings s;
    s.density = int16_t(controlValue(control(ui::kDensityPopUp)));
    s.coverage = int16_t(controlValue(control(ui::kCoverageSlider)));
    s.mobility = int16_t(mobilitySetting());
    s.introduction = int16_t(introductionChoice(control(ui::kIntroductionPopUp)));
    return s;
}

void LaboratoryWindow::showPopulationSettings(const PopulationSettings& settings)
{
    setControlValue(control(ui::kDensityPopUp), settings.density);
    setControlValue(control(ui::kCoverageSlider), settings.coverage);
    // The coverage label is redrawn from the slider just set.
    ExperimentView::showCoverageLabel(control(ui::kCoverageSlider), control(ui::kCoverageLabel));
    setControlValue(control(ui::kMobilityPopUp), settings.mobility);
    showIntroductionChoice(control(ui::kIntroductionPopUp), settings.introduction);
}

void LaboratoryWindow::applyMobilityDisplay()
{
    // The mobility pop-up, when shown, stands where the introduction's caption is.
    if (shell_.state.showMobility) {
        hideControl(control(ui::kIntroductionCaption));
        showControl(control(ui::kMobilityPopUp));
    } else {
        hideControl(control(ui::kMobilityPopUp));
        showControl(control(ui::kIntroductionCaption));
    }
}

FieldRenderer& LaboratoryWindow::fieldRenderer()
{
    // Made on first use: the geometry is derived after the first window.
    if (!fieldRenderer_)
        fieldRenderer_ = std::make_unique<FieldRenderer>(
            *laboratory_, shell_.geometry(), *canvas_, [this] { return mobilitySetting(); }, host_.get());
    return *fieldRenderer_;
}

CurveGraph& LaboratoryWindow::curveGraph()
{
    // The same deferral as fieldRenderer: the geometry is read only when the graph is first
    // needed.
    if (!curveGraph_) curveGraph_ = std::make_unique<CurveGraph>(*laboratory_, shell_.geometry(), *canvas_, host_.get());
    return *curveGraph_;
}

void LaboratoryWindow::generatePopulation()
{
    // The scope keeps the window alive through the generation even if it is closed meanwhile.
    BusyScope busy(*this);
    setRunNotice(QString());
    const Environment env = shell_.environment();
    const bool placed = zym::generatePopulation(*laboratory_, env, populationSettings(), *host_);
    // The experiment before a new one no longer owns its final day.
    if (!disposed_ && shell_.laboratoryWindow() == this) shell_.experimentView().markExperimentsNotStarted();
    flushPort();
    if (!placed && !disposed_ && shell_.laboratoryWindow() == this) {
        // Back where the user was before asking, with the way to the
        // experiments open, then told why. A population left on the field
        // shows its own settings again: a run that goes on records them.
        if (!laboratory_->populationDiscarded)
            showPopulationSettings(currentHeader(std::as_const(laboratory_->store)).settings());
        shell_.enabling().apply();
        showLaboratoryFull();
    }
}

void LaboratoryWindow::replayShownExperiment()
{
    Laboratory& lab = *laboratory_;
    // The shown experiment keeps its position when the view changes.
    const int k = experimentPosition(lab.store, lab.store.currentStart);
    int agentSlot = 0;
    // Besides the refusal, the call yields through agentSlot the agent slot the replay will use.
    const ReplayRefusal refusal = replayRefusal(lab, lab.store, k, &agentSlot);
    if (refusal == ReplayRefusal::NoRoom) {
        showLaboratoryFull();
        return;
    }
    if (refusal != ReplayRefusal::None) {
        const QString message = QCoreApplication::translate("LaboratoryWindow", "Cette expérience ne peut pas être rejouée.");
        shell_.showNotice(
            message, refusal == ReplayRefusal::NoStoredState
                         ? QCoreApplication::translate(
                               "LaboratoryWindow",
                               "Le laboratoire n’a pas gardé ses tirages : elle a été faite par une version plus "
                               "ancienne, c’est une moyenne, ou son épidémie a été arrêtée ou prolongée.")
                         : QCoreApplication::translate("LaboratoryWindow",
                                                       "Aucun agent du laboratoire n’a plus le nom et les "
                                                       "paramètres de celui de cette expérience."));
        return;
    }
    const PopulationSettings settings = headerAt(std::as_const(lab.store), lab.store.currentStart).settings();
    // Switching to the laboratory view may leave the graph view on or dispose the window; either
    // case ends the replay without a run.
    if (lab.graphViewActive) shell_.experimentView().switchView(ExperimentView::ViewChoice::Laboratory);
    if (lab.graphViewActive || disposed_) return;

    // The laboratory as the experiment was made: its agent and its
    // settings, which a run that goes on records again.
    lab.currentAgent = agentSlot;
    setControlValue(control(ui::kAgentPopUp), agentSlot);
    shell_.agentPanel().refresh();
    showPopulationSettings(settings);

    // The busy scope opens only here, after the checks and the view switch, around the replay
    // itself.
    BusyScope busy(*this);
    setRunNotice(QString());
    const Environment env = shell_.environment();
    const ReplayRefusal ran = replayExperiment(lab, lab.store, k, env, *host_);
    if (disposed_ || shell_.laboratoryWindow() != this) return;
    shell_.experimentView().markExperimentsNotStarted();
    flushPort();
    // A replay that ran gets the same end-of-run notice as an ordinary run; a refused one only
    // reapplies the enabling.
    if (ran == ReplayRefusal::None) runEnded();
    else shell_.enabling().apply();
}

void LaboratoryWindow::showLaboratoryFull()
{
    // The store keeps its limits; the user learns why nothing happened and
    // what makes room.
    const QString makeRoom = QCoreApplication::translate(
        "LaboratoryWindow",
        "Supprimez ou fusionnez des expériences dans la vue des expériences pour faire de la place, puis générez "
        "à nouveau la population.");
    // There are two causes: the count of experiments at its maximum, or otherwise no days left to
    // hold another. The same advice follows both.
    if (laboratory_->store.experimentCount >= ExperimentStore::kMaxExperiments)
        shell_.showNotice(QCoreApplication::translate("LaboratoryWindow", "Le laboratoire contient déjà ses %1 expériences.")
                              .arg(ExperimentStore::kMaxExperiments),
                          makeRoom);
    else
        shell_.showNotice(QCoreApplication::translate("LaboratoryWindow", "Le laboratoire n’a plus de place pour une nouvelle expérience : ses "
                                         "expériences occupent tous les jours qu’il peut garder."),
                          makeRoom);
}

void LaboratoryWindow::togglePauseOrRun()
{
    BusyScope busy(*this);
    if (!laboratory_->runActive) setRunNotice(QString());
    const Environment env = shell_.environment();
    // runEnded follows only when the model's call returns true and this window is still the open
    // laboratory.
    if (zym::togglePauseOrRun(*laboratory_, env, populationSettings(), *host_) && !disposed_ &&
        shell_.laboratoryWindow() == this)
        runEnded();
}

void LaboratoryWindow::runEnded()
{
    const ExperimentStore& store = laboratory_->store;
    shell_.experimentView().markExperimentsNotStarted();
    const std::optional<ExperimentSummary> summary = summarizeExperiment(store, store.currentStart);
    // A notice is set only for an experiment summarised as not started. Callers clear the old
    // notice before a run starts.
    if (!summary || !summary->notStarted()) return;
    // Nothing looks more like a vaccine that worked than an epidemic that
    // never started: the window says which it was.
    QString notice;
    // The summary's introduced count of 0 is tested first. Then the laboratory's
    // introducedInfections picks the singular text, the plural one (for example "Les 3
    // individus"), or, at 0 or below, the no-candidate text.
    if (summary->introduced == 0)
        notice = QCoreApplication::translate("LaboratoryWindow", "Le microbe a disparu sans contaminer personne.\nL’épidémie n’a pas démarré : "
                                "relancez-la, ou introduisez des individus infectés.");
    else if (laboratory_->introducedInfections == 1)
        notice = QCoreApplication::translate("LaboratoryWindow", "L’épidémie s’est éteinte sans contaminer personne d’autre.\nL’individu infecté au "
                                "départ n’a transmis le microbe à personne.");
    else if (laboratory_->introducedInfections > 1)
        notice = QCoreApplication::translate("LaboratoryWindow", "L’épidémie s’est éteinte sans contaminer personne d’autre.\nLes %1 individus "
                                "infectés au départ n’ont transmis le microbe à personne.")
                     .arg(laboratory_->introducedInfections);
    else
        notice = QCoreApplication::translate("LaboratoryWindow", "Personne n’a pu être infecté au départ : aucun individu de la population n’est "
                                "à la fois sain et non vacciné.");
    setRunNotice(notice);
}

void LaboratoryWindow::setRunNotice(const QString& notice)
{
    runNotice_ = notice;
    applyRunNotice();
}

void LaboratoryWindow::applyRunNotice()
{
    QWidget* label = control(ui::kRunNotice);
    // The stored notice survives while hidden, so leaving the graph view shows it again.
    const bool shown = !runNotice_.isEmpty() && !laboratory_->graphViewActive && !laboratory_->populationDiscarded;
    setControlText(label, shown ? runNotice_ : QString());
    if (shown) showControl(label);
    else hideControl(label);
}

void LaboratoryWindow::applyLiveNumbers()
{
    QWidget* label = control(ui::kLiveNumbers);
    // There are no numbers in the graph view or while the population is discarded. Even otherwise
    // liveNumbers may return none, and then the label hides.
    const std::optional<LiveNumbers> numbers =
        laboratory_->graphViewActive || laboratory_->populationDiscarded ? std::nullopt : liveNumbers(*laboratory_);
    setControlText(label, numbers ? unicodeFromMacRoman(liveNumbersText(*numbers)) : QString());
    if (numbers) showControl(label);
    else hideControl(label);
}

void LaboratoryWindow::dispose()
{
    disposed_ = true;
    // The window is hidden at once. Deletion waits until no BusyScope is open, and deleteLater
    // defers it to the event loop even then.
    hide();
    if (!busy()) deleteLater();
}

void LaboratoryWindow::leaveBusy()
{
    // The last BusyScope to end on a disposed window schedules the deletion that dispose had to
    // skip.
    if (--busyDepth_ == 0 && disposed_) deleteLater();
}

void LaboratoryWindow::closeEvent(QCloseEvent* event)
{
    // A disposed window closes without asking. Otherwise the shell decides, and any answer but
    // kEventHandled keeps the window open.
    if (disposed_) {
        event->accept();
        return;
    }
    if (shell_.closeLaboratory() == kEventHandled) event->accept();
    else event->ignore();
}

void LaboratoryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The first visible, enabled default push button of the form is clicked; with none, the
        // key goes on to the base class.
        for (QPushButton* button : form_->findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(event);
}

}  // namespace zym
