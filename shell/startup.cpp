// Start-up, the windows of the interface file and the menu bar.

#include <QCoreApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

#include "experiments/curve_graph.h"
#include "model/built_in_agents.h"
#include "model/laboratory.h"
#include "shell/command_codes.h"
#include "shell/experiments/experiment_list.h"
#include "shell/experiments/introduction_choice.h"
#include "shell/laboratory_host.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/form_scale.h"
#include "shell/platform/mac_roman.h"
#include "shell/platform/menus.h"
#include "shell/platform/settings.h"
#include "shell/preferences/preferences.h"
#include "shell/shell.h"

namespace zym {
namespace {

using namespace ui;

// The laboratory window's controls in the order they are looked up. The
// display of the contagious period is applied after the contagious-period
// scale, that of the probability of infection after the infection scale.
constexpr ControlId kLaboratoryControlsBeforeContagious[] = {
    kNewPopulationButton, kPopulationCaption, kDensityPopUp, kCoverageSlider, kDensityCaption,
    kCoverageLabel, kMobilityPopUp, kPopulationOkButton, kIntroductionPopUp, kIntroductionCaption, kViewSwitch,
    kDayCaption, kParticleCaption, kDayCounter, kParticleCount, kRunNotice, kLiveNumbers, kAgentPopUp, kEpidemicButton, kEpidemicCaption, kTransmissibilityPaneButton,
    kTransmissibilityText, kPropagationPaneButton, kPropagationMarker, kPropagationBar,
    kContagiousPeriodPaneButton, kContagiousPeriodBar, kContagiousPeriodCaption, kContagiousPeriodScale};
constexpr ControlId kLaboratoryControlsBeforeProbability[] = {kInfectionPaneButton, kInfectionText,
                                                              kVaccinatedInfectionText, kInfectionCaption,
                                                              kInfectionScale};
constexpr ControlId kLaboratoryControlsLast[] = {kAgentOkButton, kAgentEditingCaption, kLegend, kViewChangeFrame};
constexpr ControlId kGraphControls[] = {kExperimentList, kGraphScroll, kExperimentCaption, kAveragedLabel,
                                        kScaleCaption,   kScaleText,   kDaysCaption,       kCurrentPopulationMarker,
                                        kSummaryText,    kRepetitionNote};
// The agent editor's controls in lookup order.
constexpr ControlId kPropertyControls[] = {
    kAgentNameField, kEditorPropagationPane, kEditorPropagationSlider, kEditorPropagationLine,
    kEditorPropagationMarker, kEditorTransmissibilityPane, kEditorTransmissibilitySlider,
    kEditorTransmissibilityText, editorTransmissibilityFigure(1), editorTransmissibilityFigure(2),
    editorTransmissibilityFigure(3), editorTransmissibilityFigure(4), editorTransmissibilityFigure(5),
    editorTransmissibilityFigure(6), editorTransmissibilityFigure(7), editorTransmissibilityFigure(8),
    editorTransmissibilityFigure(9), editorTransmissibilityFigure(10), kEditorContagiousPeriodPane,
    kEditorContagiousStartSlider, kEditorContagiousEndSlider, kEditorPeriodMiddle, kEditorPeriodSpan,
    kEditorPeriodStartEdge, kEditorPeriodEndEdge, kEditorPeriodLabel, kEditorInfectionPane,
    kEditorVaccinatedInfectionChoice, kEditorInfectionChoice};

}  // namespace

void Shell::startUp()
{
    // The arrow cursor and the application handler are the platform's
    // defaults here: commands reach dispatchCommand from their controls.
    interfaceOpen_ = interface_.open();
    if (!interfaceOpen_) showErrorAlert(errorTitle("createNibRef"), 0, interface_.lastFailure());

    modifications_ = interface_.createWindow("modifications");
    if (!modifications_) showErrorAlert(errorTitle("createWindow"), 0, interface_.lastFailure());
    auxiliaryControls_[controlName(kPromptMessage)] = lookUpControl(modifications_, kPromptMessage);
    if (modifications_) wireCommands(modifications_);

    lecture_ = interface_.createWindow("lecture");
    if (!lecture_) showErrorAlert(errorTitle("createWindow"), 2, interface_.lastFailure());
    for (const ControlId& id : {kCommentField, kCommentCaption})
        auxiliaryControls_[controlName(id)] = lookUpControl(lecture_, id);
    if (lecture_) {
        wireCommands(lecture_);
        lecture_->installEventFilter(this);
    }
    pressDefaultButtonOnReturn(lecture_);

    properties_ = interface_.createWindow("propriétés");
    if (!properties_) showErrorAlert(errorTitle("createWindow"), 3, interface_.lastFailure());
    lookUpPropertyControls();
    // The small windows take any size too, their forms scaled to fit.
    for (QWidget* window : {modifications_, lecture_, properties_}) makeWindowScalable(window, kSmallestWindowScale);

    installMenuBar();

    laboratory_ = nullptr;
    openLaboratoryWindow(untitledTitle(), true);

    if (laboratory_) {
        QWidget* form = laboratory_->form();
        QWidget* field = form->findChild<QWidget*>(controlName(kFieldArea));
        QWidget* curve = form->findChild<QWidget*>(controlName(kCurveArea));
        QWidget* gauge = form->findChild<QWidget*>(controlName(kGaugeArea));
        // Without one of the three areas the standard layout stands in.
        if (field && curve && gauge) {
            geometry_ = deriveScreenGeometry(controlBounds(field), controlBounds(curve), controlBounds(gauge));
        }
        laboratory_->paintEmptyPort();
    }

    templates_ = buildFigureTemplates();

    state.showContagiousPeriod = false;
    state.showInfectionProbability = false;
    agentPanel_.refresh();

    seedRandom(uint32_t(QDateTime::currentSecsSinceEpoch() % 2147483647));
    restoreRunSpeed();
    enabling_.apply();
}

void Shell::lookUpPropertyControls()
{
    for (const ControlId& id : kPropertyControls) auxiliaryControls_[controlName(id)] = lookUpControl(properties_, id);
    agentEditor_.install();
}

void Shell::installMenuBar()
{
    QWidget* loaded = interface_.createWindow("barre de menus");
    menuWindow_ = qobject_cast<QMainWindow*>(loaded);
    if (!menuWindow_) {
        const QString why = loaded ? QString() : interface_.lastFailure();
        delete loaded;
        showErrorAlert(errorTitle("setMenuBar"), 0, why);
        return;
    }
    menuWindow_->installEventFilter(this);
    menus_.takeMenus(menuWindow_);
    // Wide enough for every menu's title: none hides behind an overflow button.
    if (QMenuBar* bar = menuWindow_->menuBar())
        menuWindow_->resize(std::max(menuWindow_->width(), bar->sizeHint().width()), menuWindow_->height());
    // The about item is the platform's: it sends 'abou' whatever the interface file says.
    if (QMenu* help = static_cast<BarMenu&>(menus_.menu(kAboutItem.menu)).menu(); help && help->actions().size() >= kAboutItem.item)
        help->actions()[kAboutItem.item - 1]->setProperty(kCommandCodeProperty, QVariant::fromValue<uint>(cmd::kAbout));
    wireMenuCommands();
    // The examples lie beside the interface file, in the build as once installed.
    if (QMenu* file = static_cast<BarMenu&>(menus_.menu(ui::kFileMenu)).menu();
        file && file->actions().size() >= ui::kOpenExampleItem.item)
        documents_.installExampleMenu(file->actions().at(ui::kOpenExampleItem.item - 1),
                                      QDir::cleanPath(QDir(interface_.folder()).filePath(QStringLiteral("../examples"))));
}

void Shell::showMenuWindow(bool show)
{
    if (!menuWindow_) return;
    if (show) {
        menuWindow_->show();
        menuWindow_->raise();
    } else {
        menuWindow_->hide();
    }
}

bool Shell::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the menus' own window is quitting: it is the last window.
    // (The type first: while the window is destroyed its children's events
    // still pass here, and it is no longer a main window.)
    if (event->type() == QEvent::Close && watched == menuWindow_) {
        event->ignore();
        requestQuit();
        return true;
    }
    // Closing the comment editor from its title bar leaves the comment as it
    // was: nothing is left to confirm.
    if (event->type() == QEvent::Close && watched == lecture_ && state.editMode == EditMode::CommentEditing) {
        state.editMode = EditMode::None;
        enabling_.apply();
    }
    return QObject::eventFilter(watched, event);
}

namespace {
constexpr const char* kGeometryKey = "laboratoryWindow/geometry";
constexpr const char* kFullScreenKey = "laboratoryWindow/fullScreen";
}  // namespace

void Shell::placeLaboratoryWindow(LaboratoryWindow* window)
{
    bool fullScreen = false;
    if (lastLaboratoryPlace_) {
        window->move(lastLaboratoryPlace_->position);
        window->resize(lastLaboratoryPlace_->size);
        if (lastLaboratoryPlace_->maximized) window->setWindowState(Qt::WindowMaximized);
        fullScreen = lastLaboratoryPlace_->fullScreen;
    } else if (keepsWindowPlace_) {
        const QSettings settings = applicationSettings();
        window->restoreGeometry(settings.value(QLatin1String(kGeometryKey)).toByteArray());
        fullScreen = settings.value(QLatin1String(kFullScreenKey)).toBool() || window->isFullScreen();
        if (window->isFullScreen()) {
            const QRect normal = window->normalGeometry();
            window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
            window->setGeometry(normal);
        }
    }
    // Shown at its own size first: that is the size it comes back to when it
    // leaves full screen.
    window->show();
    if (fullScreen) window->showFullScreen();
}

void Shell::rememberLaboratoryPlace(LaboratoryWindow* window)
{
    const QRect normal = window->normalGeometry();
    lastLaboratoryPlace_ = WindowPlace{window->pos(), normal.isValid() ? normal.size() : window->size(),
                                       window->isMaximized(), window->isFullScreen()};
    if (!keepsWindowPlace_) return;
    QSettings settings = applicationSettings();
    settings.setValue(QLatin1String(kGeometryKey), window->saveGeometry());
    settings.setValue(QLatin1String(kFullScreenKey), window->isFullScreen());
}

void Shell::openLaboratoryWindow(const QString& title, bool show)
{
    interfaceOpen_ = interface_.open();
    if (!interfaceOpen_) showErrorAlert(errorTitle("createNibRef"), 1, interface_.lastFailure());
    QWidget* form = interface_.createWindow("laboratoire");
    if (!form) {
        // No laboratory without its window; the menus stay reachable.
        showErrorAlert(errorTitle("createWindow"), 1, interface_.lastFailure());
        showMenuWindow(true);
        return;
    }
    auto* window = new LaboratoryWindow(*this, form);

    state.laboratoryOpen = true;
    laboratory_ = window;
    state.laboratoryTitle = title.toStdString();
    window->laboratory().laboratoryModified = false;
    window->setWindowTitle(title);

    // The shared menus: one set of actions behind both menu bars.
    auto* bar = new QMenuBar(window);
    menus_.addTo(bar);
    window->setMenuBar(bar);
    // Any size from three quarters of the form's; it opens at the form's own.
    window->setMinimumSize(window->windowSizeAt(LaboratoryWindow::kSmallestScale));
    window->resize(window->windowSizeAt(1.0));
    wireCommands(window);

    const auto lookUp = [&](const ControlId& id) { window->storeControl(id, lookUpControl(form, id)); };
    for (const ControlId& id : kLaboratoryControlsBeforeContagious) lookUp(id);
    agentPanel_.applyContagiousPeriodDisplay();
    for (const ControlId& id : kLaboratoryControlsBeforeProbability) lookUp(id);
    agentPanel_.applyInfectionProbabilityDisplay();
    for (const ControlId& id : kLaboratoryControlsLast) lookUp(id);
    for (const ControlId& id : kGraphControls) lookUp(id);

    // Live actions: the coverage label, and the graph's scroll control.
    if (auto* coverage = qobject_cast<QAbstractSlider*>(window->control(kCoverageSlider))) {
        QWidget* label = window->control(kCoverageLabel);
        connect(coverage, &QAbstractSlider::valueChanged, window,
                [coverage, label] { ExperimentView::showCoverageLabel(coverage, label); });
    }
    if (auto* scroll = qobject_cast<QAbstractSlider*>(window->control(kGraphScroll))) {
        connect(scroll, &QAbstractSlider::actionTriggered, window, [window, scroll](int action) {
            // Qt reports the action before it moves the control.
            int part = 0;
            switch (action) {
            // A click in the track steps by 10 like an arrow.
            case QAbstractSlider::SliderSingleStepSub:
            case QAbstractSlider::SliderPageStepSub: part = kUpArrowPart; break;
            case QAbstractSlider::SliderSingleStepAdd:
            case QAbstractSlider::SliderPageStepAdd: part = kDownArrowPart; break;
            case QAbstractSlider::SliderMove: part = kThumbPart; break;
            default: return;
            }
            const int value = part == kThumbPart ? scroll->sliderPosition() : scroll->value();
            window->curveGraph().graphScrollAction(value, part);
            if (part != kThumbPart) scroll->setSliderPosition(scroll->value());
            window->flushPort();
        });
    }
    // An experiment's whole comment, where its item cannot show it all.
    prepareExperimentList(qobject_cast<QComboBox*>(window->control(kExperimentList)));
    setControlValue(window->control(kViewSwitch), 1);

    if (show) {
        showMenuWindow(false);
        placeLaboratoryWindow(window);
    }

    // A new laboratory starts with the introduction the preferences choose.
    showIntroductionChoice(window->control(kIntroductionPopUp), readPreferences().introduction);
    resetLaboratory(window->laboratory(), window->populationSettings(), &window->host());
    // The built-in agents' items in the interface's language.
    PopUpMenu agents(qobject_cast<QComboBox*>(window->control(kAgentPopUp)));
    for (int k = 1; k <= window->laboratory().builtInAgentCount; ++k)
        agents.setItemText(k, unicodeFromMacRoman(shownAgentName(window->laboratory().agentTable[size_t(k)])));
    // An empty field: no day and no particle to count yet.
    setControlText(window->control(kDayCounter), QString());
    setControlText(window->control(kParticleCount), QString());
    enabling_.apply();
}

}  // namespace zym
