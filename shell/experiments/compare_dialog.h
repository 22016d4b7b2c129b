#pragma once
// "Comparer avec…": the experiments the shown one can be compared with, one
// box to tick each, at most a few ticked at a time. Nothing ticked and
// "Comparer" confirmed means no longer comparing.

#include <QDialog>

#include <vector>

#include "shell/platform/modal_services.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zym {

class CompareDialog final : public QDialog {
public:
    // With a title, a field to edit the comparison page's title, offered at it.
    CompareDialog(const QString& shown, const std::vector<ModalServices::ComparisonCandidate>& candidates,
                  const std::vector<int>& chosen, int most, QWidget* parent, const QString* title = nullptr);

    // The positions ticked, in the order they were ticked (those ticked
    // when the dialog opened first, in their order).
    std::vector<int> chosen() const { return order_; }
    // The title as edited; empty without a title field.
    QString title() const;

private:
    // With `most` ticked the others wait; the button says what it will do.
    void update();

    QListWidget* list_;
    QLineEdit* title_ = nullptr;
    QPushButton* confirm_;
    std::vector<int> order_;
    int most_;
    bool comparing_;  // the shown experiment was compared when the dialog opened
};

}  // namespace zym
