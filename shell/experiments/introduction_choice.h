#pragma once
// The introduction pop-up: which introduction each of its items stands for.
// The interface file gives the items for one particle and for 1, 5 and 10
// infected individuals, in this order; an experiment introduced otherwise
// (the batch tool's --introduce takes any count) gets an item of its own
// when it is shown, so that the pop-up never names another introduction.

class QWidget;

namespace zym {

// The introductions of the interface file's items, in order.
inline constexpr int kIntroductionChoices[] = {0, 1, 5, 10};

// The introduction of the chosen item: 0 (one particle) without a pop-up or
// a chosen item.
int introductionChoice(const QWidget* popUp);

// Chooses the item of an introduction, adding one for a count the pop-up
// does not offer; a negative introduction is one particle.
void showIntroductionChoice(QWidget* popUp, int introduction);

}  // namespace zym
