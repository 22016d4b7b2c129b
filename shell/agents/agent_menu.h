#pragma once
// The agent pop-up 'labo' 301 and what choosing its items does: select an
// agent, add a copy of the current one, change it or remove it. The pop-up's
// menu mirrors the laboratory's agent table: items 1 to 4 the built-in
// agents, a divider, the user agents, a divider, then the add, change and
// remove items.

#include <QString>

#include <cstdint>

class QWidget;

namespace zym {

class LaboratoryWindow;
class Shell;

// The pop-up's own commands, after its agents.
enum class AgentCommand : uint8_t { Add, Change, Remove };

// The item of a command in the pop-up's menu. The agentCount agents and the
// divider among them are items 1 to agentCount + 1, a divider follows, then
// the commands. An item put first (the graph view puts the shown
// experiment's agent there) moves every item by one.
constexpr int agentCommandItem(AgentCommand command, int agentCount, int itemsBefore = 0)
{
    return agentCount + 3 + int(command) + itemsBefore;
}

class AgentMenu {
public:
    explicit AgentMenu(Shell& shell) : shell_(shell) {}

    // 'mvir': the chosen item selects its agent or runs its command.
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
