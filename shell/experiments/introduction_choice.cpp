#include "shell/experiments/introduction_choice.h"

#include <QComboBox>

#include <algorithm>
#include <iterator>

#include "experiments/experiment_summary.h"
#include "shell/platform/mac_roman.h"

namespace zym {

namespace {

// The introduction of item `index` (from 0): its own when added, the
// interface file's order otherwise.
int introductionAt(const QComboBox* popUp, int index)
{
    if (const QVariant own = popUp->itemData(index); own.isValid()) return own.toInt();
    return index < int(std::size(kIntroductionChoices)) ? kIntroductionChoices[index] : 0;
}

}  // namespace

int introductionChoice(const QWidget* popUp)
{
    const auto* combo = qobject_cast<const QComboBox*>(popUp);
    if (!combo || combo->currentIndex() < 0) return 0;
    return introductionAt(combo, combo->currentIndex());
}

void showIntroductionChoice(QWidget* popUp, int introduction)
{
    auto* combo = qobject_cast<QComboBox*>(popUp);
    if (!combo) return;
    introduction = std::max(introduction, 0);
    for (int i = 0; i < combo->count(); ++i)
        if (introductionAt(combo, i) == introduction) {
            combo->setCurrentIndex(i);
            return;
        }
    // In order of the count, the interface file's items keeping theirs.
    int at = 0;
    for (int i = 0; i < combo->count(); ++i) {
        const int k = introductionAt(combo, i);
        combo->setItemData(i, k);
        if (k < introduction) at = i + 1;
    }
    combo->insertItem(at, unicodeFromMacRoman(introductionText(introduction)), introduction);
    combo->setCurrentIndex(at);
}

}  // namespace zym
