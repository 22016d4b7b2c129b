// Start-up, the windows of the interface file and the menu bar.

#include <QDateTime>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSlider>

#include "experiments/curve_graph.h"
#include "model/laboratory.h"
#include "shell/command_codes.h"
#include "shell/laboratory_host.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/shell.h"

namespace zym {
namespace {

// The laboratory window's controls in the order they are looked up. The
// display of the contagious period is applied after 326, that of the
// probability of infection after 325.
constexpr int kLaboratoryControlsBeforeContagious[] = {101, 100, 102, 104, 103, 105, 106, 107, 204, 205, 206, 207,
                                                       208, 301, 303, 304, 310, 316, 311, 318, 321, 312, 317, 324, 326};
constexpr int kLaboratoryControlsBeforeProbability[] = {313, 314, 315, 323, 325};
constexpr int kLaboratoryControlsLast[] = {320, 322, 400, 500};
constexpr int kGraphControls[] = {100, 101, 102, 103, 104, 105, 106, 107};
constexpr int kPropertyControls[] = {100, 200, 201, 202, 203, 300, 320, 321, 301, 302, 303, 304, 305, 306, 307,
                                     308, 309, 310, 400, 401, 402, 403, 404, 405, 406, 407, 500, 501, 502};

}  // namespace

void Shell::startUp()
{
    // The arrow cursor and the application handler are the platform's
    // defaults here: commands reach dispatchCommand from their controls.
    interfaceOpen_ = interface_.open();
    if (!interfaceOpen_) showErrorAlert(QStringLiteral("Erreur createNibRef"), 0);

    modifications_ = interface_.createWindow("modifications");
    if (!modifications_) showErrorAlert(QStringLiteral("Erreur createWindow"), 0);
    auxiliaryControls_[controlName("modi", 100)] = integrerControle(modifications_, "modi", 100);
    if (modifications_) wireCommands(modifications_);

    lecture_ = interface_.createWindow("lecture");
    if (!lecture_) showErrorAlert(QStringLiteral("Erreur createWindow"), 2);
    for (int n : {101, 102}) auxiliaryControls_[controlName("nome", n)] = integrerControle(lecture_, "nome", n);
    if (lecture_) wireCommands(lecture_);

    properties_ = interface_.createWindow("propriétés");
    if (!properties_) showErrorAlert(QStringLiteral("Erreur createWindow"), 3);
    lookUpPropertyControls();

    installMenuBar();

    laboratory_ = nullptr;
    state.laboratoryFileRef = 0;
    openLaboratoryWindow(QStringLiteral("sans nom"), 0, true);

    if (laboratory_) {
        QWidget* form = laboratory_->form();
        QWidget* field = form->findChild<QWidget*>(controlName("labo", 201));
        QWidget* curve = form->findChild<QWidget*>(controlName("labo", 202));
        QWidget* gauge = form->findChild<QWidget*>(controlName("labo", 203));
        // Without one of the three areas the standard layout stands in.
        if (field && curve && gauge) {
            geometry_ = deriveScreenGeometry(controlBounds(field), controlBounds(curve), controlBounds(gauge));
            geometryDerived_ = true;
        }
        laboratory_->paintEmptyPort();
    }

    templates_ = buildFigureTemplates();

    state.showContagiousPeriod = false;
    state.showInfectionProbability = false;
    refreshAgentPanel();

    random_.setSeed(uint32_t(QDateTime::currentSecsSinceEpoch() & 0x7FFFFFFF));
}

void Shell::lookUpPropertyControls()
{
    for (int n : kPropertyControls)
        auxiliaryControls_[controlName("prop", n)] = integrerControle(properties_, "prop", n);
    const Rect line = controlBounds(auxiliaryControl("prop", 202));
    const Rect marker = controlBounds(auxiliaryControl("prop", 203));
    propagationLineCorner_ = Point{line.left, line.top};
    propagationMarkerCorner_ = Point{marker.left, marker.top};
}

void Shell::installMenuBar()
{
    QWidget* loaded = interface_.createWindow("barre de menus");
    menuWindow_ = qobject_cast<QMainWindow*>(loaded);
    if (!menuWindow_) {
        delete loaded;
        showErrorAlert(QStringLiteral("Erreur setMenuBar"), 0);
        return;
    }
    menuWindow_->installEventFilter(this);
    const int numbers[] = {1, 128, 129, 130, 131};
    for (size_t i = 0; i < std::size(numbers); ++i)
        menus_[i] = BarMenu(menuWindow_->findChild<QMenu*>(QStringLiteral("menu_%1").arg(numbers[i])));
    if (QMenu* application = menus_[0].menu(); application && !application->actions().isEmpty())
        application->actions().first()->setProperty(kCommandCodeProperty, QVariant::fromValue<uint>(cmd::kAbout));
    wireMenuCommands();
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
    return QObject::eventFilter(watched, event);
}

void Shell::openLaboratoryWindow(const QString& title, int16_t fileRef, bool show)
{
    interfaceOpen_ = interface_.open();
    if (!interfaceOpen_) showErrorAlert(QStringLiteral("Erreur createNibRef"), 1);
    QWidget* form = interface_.createWindow("laboratoire");
    if (!form) {
        // No laboratory without its window; the menus stay reachable.
        showErrorAlert(QStringLiteral("Erreur createWindow"), 1);
        showMenuWindow(true);
        return;
    }
    auto* window = new LaboratoryWindow(*this, form);

    state.laboratoryOpen = true;
    menu(128).disableItem(1);
    menu(128).disableItem(2);
    menu(128).enableItem(4);
    menu(128).enableItem(5);
    menu(128).enableItem(7);

    laboratory_ = window;
    state.laboratoryFileRef = fileRef;
    state.laboratoryTitle = title.toStdString();
    window->laboratory().laboratoryModified = false;
    window->setWindowTitle(title);

    // The shared menus: one set of actions behind both menu bars.
    auto* bar = new QMenuBar(window);
    for (BarMenu& m : menus_)
        if (m.menu()) bar->addMenu(m.menu());
    window->setMenuBar(bar);
    window->setFixedSize(form->width(), form->height() + bar->sizeHint().height());
    wireCommands(window);

    const auto lookUp = [&](const char* signature, int n) {
        window->storeControl(signature, n, integrerControle(form, signature, n));
    };
    for (int n : kLaboratoryControlsBeforeContagious) lookUp("labo", n);
    applyContagiousPeriodDisplay();
    for (int n : kLaboratoryControlsBeforeProbability) lookUp("labo", n);
    applyInfectionProbabilityDisplay();
    for (int n : kLaboratoryControlsLast) lookUp("labo", n);
    for (int n : kGraphControls) lookUp("graf", n);

    // Live actions: the coverage label, and the graph's scroll control.
    if (auto* coverage = qobject_cast<QAbstractSlider*>(window->control("labo", 104))) {
        QWidget* label = window->control("labo", 105);
        connect(coverage, &QAbstractSlider::valueChanged, window,
                [label](int value) { setControlText(label, QStringLiteral("%1%").arg(value * 5)); });
    }
    if (auto* scroll = qobject_cast<QAbstractSlider*>(window->control("graf", 101))) {
        connect(scroll, &QAbstractSlider::actionTriggered, window, [window, scroll](int action) {
            // Qt reports the action before it moves the control.
            int part = 0;
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub: part = kUpArrowPart; break;
            case QAbstractSlider::SliderSingleStepAdd: part = kDownArrowPart; break;
            case QAbstractSlider::SliderMove: part = kThumbPart; break;
            default: return;
            }
            const int value = part == kThumbPart ? scroll->sliderPosition() : scroll->value();
            window->curveGraph().graphScrollAction(value, part);
            if (part != kThumbPart) scroll->setSliderPosition(scroll->value());
        });
    }
    setControlValue(window->control("labo", 204), 1);

    if (show) {
        showMenuWindow(false);
        window->show();
    }

    resetLaboratory(window->laboratory(), window->populationSettings(), &window->host());
    menu(130).enableItem(1);
}

}  // namespace zym
