/*
 * Adapts QMenu and QComboBox to MenuRef's numbering from 1. The two helpers turn an item number
 * into the 0-based Qt entry and give null outside 1..count, so every method quietly does nothing
 * or reports a default there. Both widgets are held by QPointer, so a destroyed widget reads as
 * null and behaves like an empty menu. Pop-up dividers are Qt separators made by makeDividerItems
 * and recognised by isDividerItem.
 */
#include "shell/platform/menus.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QStandardItemModel>

namespace zym {

namespace {

QAction* actionAt(const QMenu* menu, int item)
{
    if (!menu) return nullptr;
    const QList<QAction*> actions = menu->actions();
    // Item 1 is actions[0]; item 0 or count + 1 gives null.
    return item >= 1 && item <= actions.size() ? actions[item - 1] : nullptr;
}

QStandardItem* popUpItem(const QComboBox* popUp, int item)
{
    if (!popUp || item < 1 || item > popUp->count()) return nullptr;
    // Per-item enabled and check state need a QStandardItemModel; with any other model this gives
    // null and those methods do nothing.
    auto* model = qobject_cast<QStandardItemModel*>(popUp->model());
    return model ? model->item(item - 1) : nullptr;
}

}  // namespace

int BarMenu::itemCount() const { return menu_ ? int(menu_->actions().size()) : 0; }

// A divider line is never a command, as in a pop-up's menu.
bool BarMenu::isItemEnabled(int item) const
{
    const QAction* a = actionAt(menu_, item);
    return a && !a->isSeparator() && a->isEnabled();
}

void BarMenu::setItemEnabled(int item, bool enabled)
{
    if (QAction* a = actionAt(menu_, item); a && !a->isSeparator()) a->setEnabled(enabled);
}

bool BarMenu::isItemChecked(int item) const
{
    const QAction* a = actionAt(menu_, item);
    return a && a->isChecked();
}

void BarMenu::setItemChecked(int item, bool checked)
{
    if (QAction* a = actionAt(menu_, item)) {
        // Made checkable first, because setChecked has no effect on an action that is not
        // checkable.
        a->setCheckable(true);
        a->setChecked(checked);
    }
}

QString BarMenu::itemText(int item) const
{
    const QAction* a = actionAt(menu_, item);
    return a ? a->text() : QString();
}

void BarMenu::setItemText(int item, const QString& text)
{
    if (QAction* a = actionAt(menu_, item)) a->setText(text);
}

void BarMenu::insertItem(int after, const QString& text)
{
    if (!menu_) return;
    auto* action = new QAction(text, menu_);
    // The action now at after + 1 is the one the new item goes before. After 0 means before item
    // 1, the first. Past the end, null makes insertAction append.
    QAction* before = actionAt(menu_, after + 1);
    menu_->insertAction(before, action);
}

void BarMenu::deleteItem(int item)
{
    if (QAction* a = actionAt(menu_, item)) {
        menu_->removeAction(a);
        // Only an action this menu owns is deleted; one owned elsewhere is just taken out of the
        // menu.
        if (a->parent() == menu_) delete a;
    }
}

int PopUpMenu::itemCount() const { return popUp_ ? popUp_->count() : 0; }

bool PopUpMenu::isItemEnabled(int item) const
{
    const QStandardItem* i = popUpItem(popUp_, item);
    return i && i->isEnabled();
}

// isDividerItem takes a 0-based index, hence item - 1.
void PopUpMenu::setItemEnabled(int item, bool enabled)
{
    // A divider line stays what it is.
    if (QStandardItem* i = popUpItem(popUp_, item); i && !isDividerItem(popUp_, item - 1)) i->setEnabled(enabled);
}

bool PopUpMenu::isItemChecked(int item) const
{
    const QStandardItem* i = popUpItem(popUp_, item);
    return i && i->checkState() == Qt::Checked;
}

void PopUpMenu::setItemChecked(int item, bool checked)
{
    // Sets the check-state role directly, without touching the item's checkable flag.
    if (QStandardItem* i = popUpItem(popUp_, item)) i->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

QString PopUpMenu::itemText(int item) const
{
    return popUp_ && item >= 1 && item <= popUp_->count() ? popUp_->itemText(item - 1) : QString();
}

void PopUpMenu::setItemText(int item, const QString& text)
{
    if (popUp_ && item >= 1 && item <= popUp_->count()) popUp_->setItemText(item - 1, text);
}

void PopUpMenu::insertItem(int after, const QString& text)
{
    if (!popUp_) return;
    // Qt's insert index is 0-based, so after = k makes the new text item k + 1. A negative value
    // puts it first; one past the count appends.
    popUp_->insertItem(std::clamp(after, 0, popUp_->count()), text);
}

void PopUpMenu::deleteItem(int item)
{
    if (popUp_ && item >= 1 && item <= popUp_->count()) popUp_->removeItem(item - 1);
}

void makeDividerItems(QComboBox* popUp)
{
    if (!popUp) return;
    // Removing the current item moves the selection, so the index is restored afterwards; the
    // separator takes the same place, so the count is unchanged.
    const int current = popUp->currentIndex();
    for (int i = 0; i < popUp->count(); ++i) {
        if (popUp->itemText(i) == QLatin1String("-")) {
            popUp->removeItem(i);
            // insertSeparator marks the entry with the "separator" accessible description that
            // isDividerItem looks for.
            popUp->insertSeparator(i);
        }
    }
    popUp->setCurrentIndex(current);
}

bool isDividerItem(const QComboBox* popUp, int index)
{
    return popUp && popUp->itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

}  // namespace zym
