#pragma once
// The agent pop-up 'labo' 301 and what choosing its items does: select an
// agent, add a copy of the current one, change it or remove it. The pop-up's
// menu mirrors the laboratory's agent table: items 1 to 4 the built-in
// agents, a divider, the user agents, a divider, then the add, change and
// remove items.

#include <QString>

class QWidget;

namespace zym {

class LaboratoryWindow;
class Shell;

class AgentMenu {
public:
    explicit AgentMenu(Shell& shell) : shell_(shell) {}

    // 'mvir': the pop-up's value decides.
    void onAgentMenu();
    void selectAgent(int a);
    // Copies the current agent and opens the editor on the copy.
    void addAgent();
    // Opens the editor on the current user agent.
    void changeAgent();
    void removeAgent();
    // 'ok  ' while an agent is edited: checks the name and stores the agent;
    // a refused name leaves the editor open.
    void storeEditedAgent();

private:
    LaboratoryWindow* window() const;
    QWidget* popUp() const;

    Shell& shell_;
};

}  // namespace zym
