/*
 * Treats the group's direct child radio buttons, in child order, as one choice that is read and
 * written by place, counting from 1.
 */
#include "shell/widgets/radio_group.h"

#include <QRadioButton>

namespace zym {

ZymRadioGroup::ZymRadioGroup(QWidget* parent) : QWidget(parent) {}

QList<QRadioButton*> ZymRadioGroup::buttons() const
{
    // Only direct children count, so buttons nested inside inner widgets are not part of the
    // group.
    return findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

int ZymRadioGroup::choiceCount() const { return int(buttons().size()); }

int ZymRadioGroup::value() const
{
    const QList<QRadioButton*> all = buttons();
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i]->isChecked()) return int(i) + 1;
    return 0;
}

void ZymRadioGroup::setValue(int value)
{
    const QList<QRadioButton*> all = buttons();
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Auto-exclusive buttons refuse to be all unchecked.
        all[i]->setAutoExclusive(false);
        all[i]->setChecked(i + 1 == value);
        all[i]->setAutoExclusive(true);
    }
}

}  // namespace zym
