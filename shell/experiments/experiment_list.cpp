#include "shell/experiments/experiment_list.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "shell/platform/menus.h"

namespace zym {

namespace {

// The width the list's box gives the chosen item's text.
int textWidth(const QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    option.frame = true;
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    // The label leaves a pixel either side of its text.
    return std::max(field.width() - 2, 0);
}

void showChosen(QComboBox* list)
{
    const int item = list->currentIndex() + 1;
    const QString whole = listedComment(list, item);
    list->setToolTip(whole != list->currentText() ? whole : QString());
}

}  // namespace

void followChosenComment(QComboBox* list)
{
    if (!list) return;
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list] { showChosen(list); });
}

void setListedComment(QComboBox* list, int item, const QString& comment)
{
    if (!list) return;
    PopUpMenu menu(list);
    if (item == 0) {
        menu.insertItem(0, QString());
        item = 1;
    }
    if (item < 1 || item > list->count()) return;
    const QString shown = list->fontMetrics().elidedText(comment, Qt::ElideRight, textWidth(list));
    menu.setItemText(item, shown);
    // The whole text where the item cannot show it all.
    list->setItemData(item - 1, shown != comment ? comment : QString(), Qt::ToolTipRole);
    if (item - 1 == list->currentIndex()) showChosen(list);
}

QString listedComment(const QComboBox* list, int item)
{
    if (!list || item < 1 || item > list->count()) return {};
    const QString whole = list->itemData(item - 1, Qt::ToolTipRole).toString();
    return whole.isEmpty() ? list->itemText(item - 1) : whole;
}

}  // namespace zym
