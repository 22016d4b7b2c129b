// Help on every control: what a control does, its unit or its key, in a
// tooltip on it or on the group it sits in; the menus show their items' tips.

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <memory>

#include "shell/interface/interface_file.h"
#include "shell/widgets/view_switch.h"
#include "shell_fixture.h"

namespace zym::test {
namespace {

bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const ZymViewSwitch*>(w);
}

// The tooltip Qt shows over `w`: its own, else the nearest group's within
// the window.
QString shownToolTip(const QWidget* w, const QWidget* window)
{
    for (; w && w != window; w = w->parentWidget())
        if (!w->toolTip().isEmpty()) return w->toolTip();
    return {};
}

TEST(ToolTips, EveryControlOfTheLaboratoryAndTheAgentsPropertiesSaysWhatItDoes)
{
    for (const char* definition : {"laboratoire", "propriétés"}) {
        const std::unique_ptr<QWidget> window(InterfaceFile(realInterfaceFolder()).createWindow(definition));
        ASSERT_TRUE(window) << definition;
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            if (!isControl(w) || shownToolTip(w, window.get()).size() > 0) continue;
            ADD_FAILURE() << definition << ": " << w->objectName().toStdString() << " has no tooltip";
        }
    }
}

TEST_F(ShellTest, TheMenusShowTheirItemsTips)
{
    start();
    int menus = 0, withTips = 0;
    for (QWidget* w : QApplication::allWidgets()) {
        const auto* menu = qobject_cast<const QMenu*>(w);
        if (!menu || !menu->objectName().startsWith(QStringLiteral("menu_"))) continue;
        ++menus;
        EXPECT_TRUE(menu->toolTipsVisible()) << menu->title().toStdString();
        for (const QAction* a : menu->actions()) withTips += a->toolTip() != a->text().remove(QLatin1Char('&'));
    }
    EXPECT_GT(menus, 0);
    EXPECT_GT(withTips, 0);
}

}  // namespace
}  // namespace zym::test
