/*
 * Drives the agent properties window and the laboratory window's editing state around it. install
 * wires each slider's valueChanged to a live action that redraws its figure, sets the slider
 * ranges and swallows close events on the window. openAgentEditor turns on the editing controls,
 * loads the selected agent's settings into the sliders with signals blocked, then runs the actions
 * once so the figures match. The pane buttons choose which of four panes is visible, tracked in
 * shownPane_. When the agent is stored, the caller reads nameText and settings, and endEditing
 * hides everything.
 */
#include "shell/agents/agent_editor.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QWidget>
#include <QWindow>

#include "shell/command_codes.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/shell.h"

namespace zym {

namespace {

// Panes 0..3 of "propriétés" and their buttons in the laboratory window.
constexpr ControlId kPanes[] = {ui::kEditorPropagationPane, ui::kEditorInfectionPane,
                                ui::kEditorTransmissibilityPane, ui::kEditorContagiousPeriodPane};
constexpr ControlId kPaneButtons[] = {ui::kPropagationPaneButton, ui::kInfectionPaneButton,
                                      ui::kTransmissibilityPaneButton, ui::kContagiousPeriodPaneButton};

// The controls of the editing state, hidden when the agent is stored.
constexpr ControlId kEditingControls[] = {ui::kAgentEditingCaption,       ui::kPropagationPaneButton,
                                          ui::kTransmissibilityPaneButton, ui::kInfectionPaneButton,
                                          ui::kContagiousPeriodPaneButton, ui::kAgentOkButton};

// Pane numbers index both kPanes and kPaneButtons, which hold four entries each.
bool validPane(int n) { return n >= 0 && n < 4; }

// Sets a slider without running its live action: the caller runs what it needs.
void setQuietly(QWidget* control, int value)
{
    // The blocker stops valueChanged for its scope, so the connected live action does not run; the
    // caller sets related values first, then runs the action once.
    const QSignalBlocker quiet(control);
    setControlValue(control, value);
}

}  // namespace

QWidget* AgentEditor::control(ControlId id) const { return shell_.auxiliaryControl(id); }

QWidget* AgentEditor::laboratoryControl(ControlId id) const
{
    // Null when no laboratory window exists; the show, hide and value helpers receive that null as
    // it is.
    LaboratoryWindow* window = shell_.laboratoryWindow();
    return window ? window->control(id) : nullptr;
}

void AgentEditor::install()
{
    // The corners are read once, before any action resizes the controls, so each redraw starts
    // from fixed origins and does not drift.
    const Rect line = controlBounds(control(ui::kEditorPropagationLine));
    const Rect marker = controlBounds(control(ui::kEditorPropagationMarker));
    lineCorner_ = Point{line.left, line.top};
    markerCorner_ = Point{marker.left, marker.top};

    const auto live = [this](ControlId id, void (AgentEditor::*action)()) {
        // A control that is not a slider gets no live action.
        if (auto* slider = qobject_cast<QAbstractSlider*>(control(id)))
            connect(slider, &QAbstractSlider::valueChanged, this, [this, action] { (this->*action)(); });
    };
    live(ui::kEditorPropagationSlider, &AgentEditor::propagationAction);
    live(ui::kEditorTransmissibilitySlider, &AgentEditor::transmissibilityAction);
    live(ui::kEditorContagiousStartSlider, &AgentEditor::contagiousStartAction);
    live(ui::kEditorContagiousEndSlider, &AgentEditor::contagiousEndAction);

    // The sliders reach what the core allows an agent, and no further: a
    // document the editor wrote is one the reader accepts.
    const auto range = [this](ControlId id, ValueRange r) {
        if (auto* slider = qobject_cast<QAbstractSlider*>(control(id))) slider->setRange(r.lo, r.hi);
    };
    range(ui::kEditorPropagationSlider, kPropagationSteps);
    range(ui::kEditorTransmissibilitySlider, kTransmissibilityQuarters);
    range(ui::kEditorContagiousStartSlider, kContagiousSteps);
    range(ui::kEditorContagiousEndSlider, kContagiousSteps);

    // Return in the name field confirms, as the OK button does. The field
    // takes no more characters than an agent's name keeps.
    if (auto* name = qobject_cast<QLineEdit*>(control(ui::kAgentNameField))) {
        name->setMaxLength(InfectiousAgent::kNameCapacity);
        connect(name, &QLineEdit::returnPressed, this, [this] {
            // Return confirms only during agent editing; it goes through the same command path as
            // the OK button.
            if (shell_.state.editMode == EditMode::AgentEditing)
                shell_.dispatchCommand(cmd::kOk, shell_.laboratoryWindow());
        });
    }

    if (QWidget* window = shell_.propertiesWindow()) {
        // A tool window over the laboratory, without a close box: OK is the way out.
        window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        window->installEventFilter(this);
    }
}

bool AgentEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The window manager's close would leave the laboratory held by an
    // editing with nothing to confirm: the window stays.
    if (event->type() == QEvent::Close && watched == shell_.propertiesWindow()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AgentEditor::openAgentEditor(const QString& name)
{
    LaboratoryWindow* window = shell_.laboratoryWindow();
    if (!window) return;
    const InfectiousAgent& agent = window->laboratory().selectedAgent();
    ShellState& state = shell_.state;

    // The previous pane's button goes off before the transmissibility button is set on, because
    // editing always opens on pane 2.
    setControlValue(laboratoryControl(kPaneButtons[shownPane_]), 0);
    showControl(laboratoryControl(ui::kAgentEditingCaption));
    showControl(laboratoryControl(ui::kPropagationPaneButton));
    showControl(laboratoryControl(ui::kTransmissibilityPaneButton));
    setControlValue(laboratoryControl(ui::kTransmissibilityPaneButton), 1);
    // The probability and contagious period pane buttons appear only when those displays are on.
    if (state.showInfectionProbability) showControl(laboratoryControl(ui::kInfectionPaneButton));
    if (state.showContagiousPeriod) showControl(laboratoryControl(ui::kContagiousPeriodPaneButton));
    showControl(laboratoryControl(ui::kAgentOkButton));
    // The mode is set before the enabling rules apply, so the menus are held for editing.
    state.editMode = EditMode::AgentEditing;
    shell_.enabling().apply();

    setControlText(control(ui::kAgentNameField), name);
    const EditorSettings s = editorSettingsOf(agent);
    setQuietly(control(ui::kEditorPropagationSlider), s.propagationSteps);
    // After each quiet set, the matching action runs. contagiousStartAction runs once both period
    // sliders are set; it also pulls the end up to the start.
    propagationAction();
    setQuietly(control(ui::kEditorTransmissibilitySlider), s.transmissibility);
    transmissibilityAction();
    setControlValue(control(ui::kEditorInfectionChoice), s.infectionChoice);
    setControlValue(control(ui::kEditorVaccinatedInfectionChoice), s.vaccinatedChoice);
    setQuietly(control(ui::kEditorContagiousStartSlider), s.contagiousStartStep);
    setQuietly(control(ui::kEditorContagiousEndSlider), s.contagiousEndStep);
    contagiousStartAction();

    // showPropertyPane returns early for the pane already shown. Resetting to 0 makes the call
    // hide pane 0 and show pane 2 whatever was shown before.
    if (shownPane_ == 2) shownPane_ = 0;
    showPropertyPane(2);

    if (QWidget* editor = shell_.propertiesWindow()) {
        placeWindow();
        editor->show();
        editor->raise();
        editor->activateWindow();
        // With the whole name selected, typing replaces it.
        if (auto* field = qobject_cast<QLineEdit*>(control(ui::kAgentNameField))) {
            field->setFocus();
            field->selectAll();
        }
    }
}

void AgentEditor::placeWindow()
{
    QWidget* editor = shell_.propertiesWindow();
    LaboratoryWindow* window = shell_.laboratoryWindow();
    if (!editor || !window) return;
    // Kept above the laboratory window while the user works in both.
    editor->winId();
    window->winId();
    if (editor->windowHandle()) editor->windowHandle()->setTransientParent(window->windowHandle());
    // Only the first opening chooses a position; later openings leave the window wherever the user
    // moved it.
    if (placed_) return;
    placed_ = true;
    // First time: over the right part of the field, clear of the agent panel.
    const QRect lab = window->frameGeometry();
    // For example, a laboratory frame with right 1000 and top 100 and an editor 300 wide give x =
    // 530 and y = 270.
    QPoint at(lab.right() - editor->width() - 170, lab.top() + 170);
    if (const QScreen* screen = window->screen()) {
        const QRect free = screen->availableGeometry();
        // std::clamp needs its upper bound not below its lower; std::max keeps that when the
        // editor is larger than the free area.
        at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - editor->width())));
        at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - editor->height())));
    }
    editor->move(at);
}

void AgentEditor::showPropertyPane(int n)
{
    if (!validPane(n) || n == shownPane_) return;
    // Only the old button is turned off here; paneCommand turns the new one on.
    setControlValue(laboratoryControl(kPaneButtons[shownPane_]), 0);
    hideControl(control(kPanes[shownPane_]));
    showControl(control(kPanes[n]));
    shownPane_ = n;
}

void AgentEditor::paneCommand(int n)
{
    if (!validPane(n)) return;
    showPropertyPane(n);
    // A click on the button of the shown pane would turn it off.
    setControlValue(laboratoryControl(kPaneButtons[n]), 1);
}

QString AgentEditor::nameText() const { return controlText(control(ui::kAgentNameField)); }

EditorSettings AgentEditor::settings() const
{
    EditorSettings s;
    s.propagationSteps = controlValue(control(ui::kEditorPropagationSlider));
    s.transmissibility = controlValue(control(ui::kEditorTransmissibilitySlider));
    s.infectionChoice = controlValue(control(ui::kEditorInfectionChoice));
    s.vaccinatedChoice = controlValue(control(ui::kEditorVaccinatedInfectionChoice));
    s.contagiousStartStep = controlValue(control(ui::kEditorContagiousStartSlider));
    s.contagiousEndStep = controlValue(control(ui::kEditorContagiousEndSlider));
    return s;
}

void AgentEditor::endEditing()
{
    // All editing controls are hidden, whether or not each was shown.
    for (const ControlId& id : kEditingControls) hideControl(laboratoryControl(id));
    hideControl(shell_.propertiesWindow());
    shell_.state.editMode = EditMode::None;
}

void AgentEditor::laboratoryClosing()
{
    // Nothing is stored; outside agent editing the call does nothing.
    if (shell_.state.editMode == EditMode::AgentEditing) endEditing();
}

void AgentEditor::propagationAction()
{
    const int v = controlValue(control(ui::kEditorPropagationSlider));
    setControlBounds(control(ui::kEditorPropagationLine), propagationLine(lineCorner_, v));
    setControlBounds(control(ui::kEditorPropagationMarker), propagationMarker(markerCorner_, v));
}

void AgentEditor::transmissibilityAction()
{
    const int v = controlValue(control(ui::kEditorTransmissibilitySlider));
    // Figure k is hidden when v exceeds 4(k−1). With v = 9, figures 1 to 3 are hidden and 4 to 10
    // are shown.
    for (int k = 1; k <= 10; ++k) {
        QWidget* figure = control(ui::editorTransmissibilityFigure(k));
        if (v > 4 * (k - 1)) hideControl(figure);
        else showControl(figure);
    }
    setControlText(control(ui::kEditorTransmissibilityText), QString::fromStdString(quarterText(v)));
}

void AgentEditor::contagiousStartAction()
{
    const int s = controlValue(control(ui::kEditorContagiousStartSlider));
    int e = controlValue(control(ui::kEditorContagiousEndSlider));
    // The end is pulled up to the start quietly, so contagiousEndAction does not run and move the
    // start back.
    if (e < s) {
        setQuietly(control(ui::kEditorContagiousEndSlider), s);
        e = s;
    }
    drawContagiousPeriod(s, e);
}

void AgentEditor::contagiousEndAction()
{
    const int e = controlValue(control(ui::kEditorContagiousEndSlider));
    int s = controlValue(control(ui::kEditorContagiousStartSlider));
    // Moving the end below the start drags the start down with it.
    if (e < s) {
        setQuietly(control(ui::kEditorContagiousStartSlider), e);
        s = e;
    }
    drawContagiousPeriod(s, e);
}

void AgentEditor::drawContagiousPeriod(int s, int e)
{
    const PeriodFigure f = contagiousPeriodFigure(s, e);
    const auto setEdges = [this](ControlId id, int left, int right) {
        QWidget* c = control(id);
        Rect r = controlBounds(c);
        r.left = left;
        r.right = right;
        setControlBounds(c, r);
    };
    // The edges are one pixel wide and the span covers x1 to x2 inclusive; x1 = 10 and x2 = 15 put
    // the middle at 12.
    setEdges(ui::kEditorPeriodStartEdge, f.x1, f.x1 + 1);
    setEdges(ui::kEditorPeriodEndEdge, f.x2, f.x2 + 1);
    setEdges(ui::kEditorPeriodSpan, f.x1, f.x2 + 1);
    const int middle = (f.x1 + f.x2) / 2;
    setEdges(ui::kEditorPeriodMiddle, middle, middle + 1);
    QWidget* label = control(ui::kEditorPeriodLabel);
    // The label keeps its width; contagiousPeriodFigure's labelLeft chooses where that width
    // starts.
    const int w = controlBounds(label).width();
    const int left = f.labelLeft(w);
    setEdges(ui::kEditorPeriodLabel, left, left + w);
}

}  // namespace zym
