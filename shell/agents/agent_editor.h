#pragma once
// The agent editor: the window "propriétés" with its four panes, and the
// editing state of the laboratory window around it (the pane buttons, the OK
// button; the enabling rules hold the menus meanwhile). Its sliders redraw
// their figures while they move. The editor has no cancel: editing ends
// when the agent menu stores the agent, and the window ignores the window
// manager's close.

#include <QObject>
#include <QString>

#include "agents/agent_parameters.h"
#include "model/basic_types.h"
#include "shell/control_ids.h"

class QWidget;

namespace zym {

class Shell;

class AgentEditor : public QObject {
public:
    explicit AgentEditor(Shell& shell) : shell_(shell) {}

    // At start-up, once the controls of "propriétés" are looked up: keeps
    // the corners of the propagation line and marker, installs the live
    // actions of the four sliders and holds the window open.
    void install();

    // Starts editing the current agent, showing the given name; opens on
    // the transmissibility pane.
    void openAgentEditor(const QString& name);
    // Shows pane n (0 propagation, 1 probability of infection,
    // 2 transmissibility, 3 contagious period) in place of the shown one.
    void showPropertyPane(int n);
    // 'rvpr', 'rvpi', 'rvtr', 'rvpc': the pane of the clicked button, which
    // stays on.
    void paneCommand(int n);
    int shownPane() const { return shownPane_; }

    // The name field's text and the values of the editor's controls.
    QString nameText() const;
    EditorSettings settings() const;
    // Hides the editing controls and the window; EditMode goes back to None.
    void endEditing();
    // The laboratory closes while an agent is edited: editing ends without
    // storing anything and the menus come back for what follows.
    void laboratoryClosing();

    // Live actions, run while their slider moves.
    void propagationAction();
    void transmissibilityAction();
    void contagiousStartAction();
    void contagiousEndAction();
    void drawContagiousPeriod(int s, int e);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* control(ControlId id) const;
    QWidget* laboratoryControl(ControlId id) const;
    void placeWindow();

    Shell& shell_;
    Point lineCorner_;    // top-left of 'prop' 202 in the interface file
    Point markerCorner_;  // top-left of 'prop' 203
    int shownPane_ = 0;
    bool placed_ = false;
};

}  // namespace zym
