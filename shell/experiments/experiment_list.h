#pragma once
// The experiments list ('graf' 100) names each experiment by its whole
// comment: an item shows as much of it as the list's width holds, elided,
// and its tooltip the whole text; the list's own tooltip is the chosen
// item's whole text.

#include <QString>

class QComboBox;

namespace zym {

// Makes the list's tooltip follow its chosen item. Once per list.
void followChosenComment(QComboBox* list);

// Item `item` (1 = first) shows `comment`; a new first item when item is 0.
void setListedComment(QComboBox* list, int item, const QString& comment);

// The whole comment of item `item` (1 = first), elided or not.
QString listedComment(const QComboBox* list, int item);

}  // namespace zym
