/*
 * Runs the laboratory window's agent pop-up: onAgentMenu turns the chosen item into a selection or
 * an Add, Change or Remove command. Each command first changes the Laboratory's agent table
 * through the catalogue functions, then mirrors the result into the pop-up's items and refreshes
 * the agent panel. Add and Change open the AgentEditor. storeEditedAgent is the end of an editing:
 * it checks the name, ends the editing, and writes the name and the editor's settings into a user
 * agent. Names cross between the table's MacRoman bytes and the pop-up's Unicode text.
 */
#include "shell/agents/agent_menu.h"

#include <QCoreApplication>
#include <QComboBox>

#include "agents/agent_catalogue.h"
#include "shell/control_ids.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/mac_roman.h"
#include "shell/platform/menus.h"
#include "shell/shell.h"

namespace zym {

namespace {

QString menuText(const InfectiousAgent& agent) { return unicodeFromMacRoman(agent.nameText()); }

// The first character of text that has no MacRoman byte (a pair of
// surrogates counts as one character).
QString firstUnstorableCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate takes its partner only when one follows, so a lone surrogate at the end
        // is tested alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!macRomanFromUnicode(character)) return character;
        // This skips the low surrogate of a pair that was just tested.
        i += length - 1;
    }
    return {};
}

}  // namespace

LaboratoryWindow* AgentMenu::window() const { return shell_.laboratoryWindow(); }

QWidget* AgentMenu::popUp() const { return window() ? window()->control(ui::kAgentPopUp) : nullptr; }

void AgentMenu::onAgentMenu()
{
    LaboratoryWindow* w = window();
    if (!w) return;
    const int n = w->laboratory().agentCount;
    // Only the value's low byte is read. Items up to n + 1 go to selectAgent, which rejects the
    // divider; the command items' numbers depend on the agent count n.
    const int a = controlValue(popUp()) & 0xFF;
    if (a <= n + 1) selectAgent(a);
    else if (a == agentCommandItem(AgentCommand::Add, n)) addAgent();
    else if (a == agentCommandItem(AgentCommand::Change, n)) changeAgent();
    else if (a == agentCommandItem(AgentCommand::Remove, n)) removeAgent();
}

void AgentMenu::selectAgent(int a)
{
    LaboratoryWindow* w = window();
    if (!w) return;
    Laboratory& lab = w->laboratory();
    // Only an agent: never the divider, nothing past the last agent.
    if (!isSelectableAgent(lab, a)) {
        // The pop-up goes back to the current agent, so it never stays on the divider.
        setControlValue(popUp(), lab.currentAgent);
        return;
    }
    lab.currentAgent = a;
    shell_.agentPanel().refresh();
}

void AgentMenu::addAgent()
{
    LaboratoryWindow* w = window();
    if (!w) return;
    Laboratory& lab = w->laboratory();
    // The data first: the menu and the editor show what the table holds.
    const int added = addAgentCopy(lab);
    // addAgentCopy returns 0 when no agent was added; the pop-up then shows the current agent
    // again.
    if (added == 0) {
        setControlValue(popUp(), lab.currentAgent);
        return;
    }
    const QString name = menuText(lab.agentTable[size_t(added)]);
    // The table is updated first, so the item goes in at the table's new agent count with the new
    // agent's name.
    PopUpMenu(qobject_cast<QComboBox*>(popUp())).insertItem(lab.agentCount, name);
    setControlValue(popUp(), added);
    shell_.agentPanel().refresh();
    shell_.agentEditor().openAgentEditor(name);
}

void AgentMenu::changeAgent()
{
    LaboratoryWindow* w = window();
    if (!w) return;
    Laboratory& lab = w->laboratory();
    // The pop-up leaves the Change item at once; a built-in agent opens no editor.
    setControlValue(popUp(), lab.currentAgent);
    if (!isUserAgent(lab, lab.currentAgent)) return;
    shell_.agentEditor().openAgentEditor(menuText(lab.selectedAgent()));
    // The laboratory is marked modified when editing opens, before anything is stored.
    lab.laboratoryModified = true;
}

void AgentMenu::removeAgent()
{
    LaboratoryWindow* w = window();
    if (!w) return;
    Laboratory& lab = w->laboratory();
    const int removed = removeCurrentAgent(lab);
    if (removed == 0) {
        setControlValue(popUp(), lab.currentAgent);
        return;
    }
    PopUpMenu(qobject_cast<QComboBox*>(popUp())).deleteItem(removed);
    // After a removal, the pop-up shows item 1.
    setControlValue(popUp(), 1);
    shell_.agentPanel().refresh();
}

void AgentMenu::storeEditedAgent()
{
    LaboratoryWindow* w = window();
    if (!w) return;
    AgentEditor& editor = shell_.agentEditor();
    // Only the first 22 characters count; they must be there and be
    // storable as they are.
    const QString name = editor.nameText().left(InfectiousAgent::kNameCapacity);
    if (name.isEmpty()) {
        shell_.showErrorAlert(QCoreApplication::translate("AgentMenu", "L'inscription du nom de l'agent est obligatoire!"), 0);
        return;
    }
    const std::optional<std::string> bytes = macRomanFromUnicode(name);
    // The notice names only the first character that has no MacRoman byte.
    if (!bytes) {
        shell_.showNotice(QCoreApplication::translate("AgentMenu", "Le caractère « %1 » ne peut pas figurer dans le nom de l'agent.")
                              .arg(firstUnstorableCharacter(name)),
                          QCoreApplication::translate("AgentMenu", "Remplacez-le, puis validez à nouveau."));
        return;
    }

    // Editing ends only after the name passes both checks; on failure the editor stays open for
    // correction.
    editor.endEditing();
    Laboratory& lab = w->laboratory();
    const int current = lab.currentAgent;
    // Built-in agents are never changed, whatever sent the command.
    if (isUserAgent(lab, current)) {
        InfectiousAgent& agent = lab.selectedAgent();
        agent.setName(*bytes);
        applyEditorSettings(agent, editor.settings());
        PopUpMenu menu(qobject_cast<QComboBox*>(popUp()));
        menu.setItemText(current, menuText(agent));
    }
    // The pop-up shows the current agent again, whether or not anything was written.
    setControlValue(popUp(), current);

    shell_.agentPanel().refresh();
}

}  // namespace zym
