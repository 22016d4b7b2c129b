/*
 * Builds a modal list of experiments to tick for comparison with the shown one, with an optional
 * field for the printed page's title. The constructor makes one checkable item per candidate,
 * holding its position under Qt::UserRole, and starts order_ from the positions already chosen.
 * Each tick change runs update, which keeps order_ in ticking order, disables unticked items once
 * most are ticked and relabels the confirm button. Callers read chosen() and title() after the
 * dialog ends.
 */
#include "shell/experiments/compare_dialog.h"

#include "documents/laboratory_document.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zym {

CompareDialog::CompareDialog(const QString& shown, const std::vector<ModalServices::ComparisonCandidate>& candidates,
                             const std::vector<int>& chosen, int most, QWidget* parent, const QString* title)
    : QDialog(parent), list_(new QListWidget(this)), most_(most), comparing_(!chosen.empty())
{
    setWindowTitle(QCoreApplication::translate("CompareDialog", "Comparer avec…"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QCoreApplication::translate("CompareDialog", "Cochez jusqu’à %1 expériences à comparer avec « %2 ». "
                                            "Toutes partent du jour 0, sur les mêmes échelles, dans l’ordre où vous les cochez.")
                                 .arg(most)
                                 .arg(shown),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Only chosen positions still among the candidates are kept, in their given order: chosen {7,
    // 3, 9} with candidates at 3 and 7 gives {7, 3}.
    for (int k : chosen)
        if (std::any_of(candidates.begin(), candidates.end(), [&](const auto& c) { return c.position == k; }))
            order_.push_back(k);
    for (const ModalServices::ComparisonCandidate& c : candidates) {
        auto* item = new QListWidgetItem(c.name + QStringLiteral("\n") + c.about, list_);
        item->setData(Qt::UserRole, c.position);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool ticked = std::find(chosen.begin(), chosen.end(), c.position) != chosen.end();
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(c.name);
    }
    list_->setMinimumWidth(760);
    // Room for up to five candidates of three text lines each plus 24 pixels: with a 15-pixel
    // font, 5 * 3 * 15 + 24 = 249.
    list_->setMinimumHeight(std::min(int(candidates.size()), 5) * 3 * fontMetrics().height() + 24);
    list_->setSpacing(2);
    layout->addWidget(list_);

    if (title) {
        auto* form = new QFormLayout;
        title_ = new QLineEdit(*title, this);
        title_->setMaxLength(int(kMaxComparisonTitleLength));
        title_->setPlaceholderText(QCoreApplication::translate("CompareDialog", "COMPARAISON D’EXPÉRIENCES"));
        form->addRow(QCoreApplication::translate("CompareDialog", "Titre de la page imprimée :"), title_);
        layout->addLayout(form);
    }

    auto* buttons = new QDialogButtonBox(this);
    confirm_ = buttons->addButton(QCoreApplication::translate("CompareDialog", "Comparer"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QCoreApplication::translate("CompareDialog", "Annuler"), QDialogButtonBox::RejectRole);
    confirm_->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemChanged, this, [this] { update(); });
    // The first call sets the flags and the button for the state the dialog opens with.
    update();
}

// Surrounding spaces are dropped; empty without a title field.
QString CompareDialog::title() const { return title_ ? title_->text().trimmed() : QString(); }

void CompareDialog::update()
{
    // update calls setFlags, which emits itemChanged again; blocking the list's signals keeps
    // update from running inside itself.
    const QSignalBlocker quiet(list_);
    // Newly ticked ones go last, unticked ones leave.
    std::vector<int> ticked;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked) ticked.push_back(list_->item(i)->data(Qt::UserRole).toInt());
    std::erase_if(order_, [&](int k) { return std::find(ticked.begin(), ticked.end(), k) == ticked.end(); });
    // ticked is in list order, so several newly ticked at once join the end in list order.
    for (int k : ticked)
        if (std::find(order_.begin(), order_.end(), k) == order_.end()) order_.push_back(k);
    // With most 3 and three ticked, unticked items lose ItemIsEnabled and cannot be ticked, while
    // ticked ones stay enabled and can be unticked.
    const bool full = int(chosen().size()) >= most_;
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        const bool enabled = !full || item->checkState() == Qt::Checked;
        item->setFlags(enabled ? (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable) : Qt::ItemIsUserCheckable);
    }
    // Nothing ticked ends a comparison, and starts none.
    const bool none = chosen().empty();
    confirm_->setText(none && comparing_ ? QCoreApplication::translate("CompareDialog", "Ne plus comparer") : QCoreApplication::translate("CompareDialog", "Comparer"));
    // With nothing ticked the button is enabled only while a comparison was on, to end it.
    confirm_->setEnabled(!none || comparing_);
}

}  // namespace zym
