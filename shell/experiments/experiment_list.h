#pragma once
// The experiments list ('graf' 100) names each experiment by its whole
// comment. Its box shows as much of the chosen one as its width holds,
// elided, with the whole text as the list's tooltip; its menu is wider and
// shows as much of each as a line of it holds, elided, each item with the
// whole text as its tooltip.

#include <QString>

class QComboBox;
class QIcon;

namespace zym {

// Sets the list up to show comments so: its box elides, its tooltip
// follows the chosen item. Once per list.
void prepareExperimentList(QComboBox* list);

// Item `item` (1 = first) shows `comment`; a new first item when item is 0.
void setListedComment(QComboBox* list, int item, const QString& comment);

// Item `item` (1 = first) shows `icon` before its text and, when `mark` is
// not empty, says it in its tooltip after the comment.
void setListedMark(QComboBox* list, int item, const QIcon& icon, const QString& mark);

// The whole comment of item `item` (1 = first), elided or not.
QString listedComment(const QComboBox* list, int item);

}  // namespace zym
