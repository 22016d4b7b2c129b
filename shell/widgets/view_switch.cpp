/*
 * Builds a two-button toggle whose buttons split the width between them. A click goes through
 * choose, which sets the value and emits userChanged. setValue alone only checks the matching
 * button and emits nothing.
 */
#include "shell/widgets/view_switch.h"

#include <QPushButton>

namespace zym {

ZymViewSwitch::ZymViewSwitch(QWidget* parent)
    : QWidget(parent), first_(new QPushButton(this)), second_(new QPushButton(this))
{
    for (QPushButton* b : {first_, second_}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
        // Neither button becomes a dialog's default, and they take focus by Tab only.
        b->setFocusPolicy(Qt::TabFocus);
    }
    connect(first_, &QPushButton::clicked, this, [this] { choose(1); });
    connect(second_, &QPushButton::clicked, this, [this] { choose(2); });
    setValue(1);
    layOut();
}

void ZymViewSwitch::setValue(int value)
{
    value_ = value;
    // A value other than 1 or 2 leaves both buttons unchecked.
    first_->setChecked(value == 1);
    second_->setChecked(value == 2);
}

QString ZymViewSwitch::firstText() const { return first_->text(); }
void ZymViewSwitch::setFirstText(const QString& text) { first_->setText(text); }
QString ZymViewSwitch::secondText() const { return second_->text(); }
void ZymViewSwitch::setSecondText(const QString& text) { second_->setText(text); }

void ZymViewSwitch::choose(int value)
{
    setValue(value);
    emit userChanged(value);
}

void ZymViewSwitch::resizeEvent(QResizeEvent*) { layOut(); }

void ZymViewSwitch::layOut()
{
    const int half = width() / 2;
    first_->setGeometry(0, 0, half, height());
    // The second button takes the remainder, so an odd width such as 101 gives 50 and 51.
    second_->setGeometry(half, 0, width() - half, height());
}

}  // namespace zym
