#include "shell/experiments/experiment_list.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

#include "shell/platform/menus.h"

namespace zym {

namespace {

// Where an item keeps the whole comment when it shows only its start.
constexpr int kWholeCommentRole = Qt::UserRole + 1;
// Where an item keeps what marks it (a run that never started), if anything.
constexpr int kMarkRole = Qt::UserRole + 2;
// How wide a line of the list's menu is: wide enough to tell apart comments
// that begin alike.
constexpr int kMenuTextWidth = 420;

// The width the list's box gives the chosen item's text.
int boxTextWidth(const QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.frame = true;
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    // The label leaves a pixel either side of its text.
    return std::max(field.width() - 2, 0);
}

// The box draws the chosen item's text elided to its field rather than cut
// at its edge.
class ElidingBoxStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        const auto* list = qobject_cast<const QComboBox*>(widget);
        if (element != CE_ComboBoxLabel || !box || !list) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionComboBox elided(*box);
        elided.currentText = list->fontMetrics().elidedText(box->currentText, Qt::ElideRight, boxTextWidth(list));
        QProxyStyle::drawControl(element, &elided, painter, widget);
    }
};

// A tooltip that wraps: a long comment reads as a paragraph.
QString wrappingToolTip(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// An item's tooltip: its whole comment where the menu cuts it, then its mark.
void showItemToolTip(QComboBox* list, int index)
{
    const QString whole = list->itemData(index, kWholeCommentRole).toString();
    const QString mark = list->itemData(index, kMarkRole).toString();
    QString tip = wrappingToolTip(whole);
    if (!mark.isEmpty()) tip += QStringLiteral("<p>") + mark.toHtmlEscaped() + QStringLiteral("</p>");
    list->setItemData(index, tip.isEmpty() ? QVariant() : QVariant(tip), Qt::ToolTipRole);
}

// What the list is for, as the interface file says it; kept aside the
// first time, since the list's tooltip then changes with its comment.
QString generalToolTip(QComboBox* list)
{
    static const char* const kName = "zymGeneralToolTip";
    if (!list->property(kName).isValid()) list->setProperty(kName, list->toolTip());
    return list->property(kName).toString();
}

// The list's tooltip: the whole comment where the box cuts it, then what the
// list is for.
void showChosen(QComboBox* list)
{
    const QString general = generalToolTip(list);
    const QString whole = listedComment(list, list->currentIndex() + 1);
    const bool cut = list->fontMetrics().horizontalAdvance(whole) > boxTextWidth(list);
    list->setToolTip(cut ? wrappingToolTip(whole) + wrappingToolTip(general) : general);
}

}  // namespace

void prepareExperimentList(QComboBox* list)
{
    if (!list) return;
    // On the application's own style, whatever it is.
    auto* style = new ElidingBoxStyle(QApplication::style()->name());
    style->setParent(list);
    list->setStyle(style);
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
    const QString shown = list->fontMetrics().elidedText(comment, Qt::ElideRight, kMenuTextWidth);
    menu.setItemText(item, shown);
    // The whole text where the menu cannot show it all.
    const bool cut = shown != comment;
    list->setItemData(item - 1, cut ? comment : QString(), kWholeCommentRole);
    showItemToolTip(list, item - 1);
    if (item - 1 == list->currentIndex()) showChosen(list);
}

void setListedMark(QComboBox* list, int item, const QIcon& icon, const QString& mark)
{
    if (!list || item < 1 || item > list->count()) return;
    list->setItemIcon(item - 1, icon);
    list->setItemData(item - 1, mark.isEmpty() ? QVariant() : QVariant(mark), kMarkRole);
    showItemToolTip(list, item - 1);
}

QString listedComment(const QComboBox* list, int item)
{
    if (!list || item < 1 || item > list->count()) return {};
    const QString whole = list->itemData(item - 1, kWholeCommentRole).toString();
    return whole.isEmpty() ? list->itemText(item - 1) : whole;
}

}  // namespace zym
