#pragma once
// "Comparer avec…": the experiments the shown one can be compared with, one
// box to tick each, at most a few ticked at a time. Nothing ticked and
// "Comparer" confirmed means no longer comparing.

#include <QDialog>

#include <vector>

#include "shell/platform/modal_services.h"

class QListWidget;
class QPushButton;

namespace zym {

class CompareDialog final : public QDialog {
public:
    CompareDialog(const QString& shown, const std::vector<ModalServices::ComparisonCandidate>& candidates,
                  const std::vector<int>& chosen, int most, QWidget* parent);

    // The positions ticked, in the list's order.
    std::vector<int> chosen() const;

private:
    // With `most` ticked the others wait; the button says what it will do.
    void update();

    QListWidget* list_;
    QPushButton* confirm_;
    int most_;
    bool comparing_;  // the shown experiment was compared when the dialog opened
};

}  // namespace zym
