#pragma once
// A group of radio buttons with one value: the chosen button's place from 1,
// in the order the interface file lists them, or 0 when none is chosen.

#include <QWidget>

class QRadioButton;

namespace zym {

class ZymRadioGroup : public QWidget {
    Q_OBJECT
public:
    explicit ZymRadioGroup(QWidget* parent = nullptr);

    int value() const;
    // 0, or a value beyond the buttons, clears the choice.
    void setValue(int value);
    int choiceCount() const;

private:
    QList<QRadioButton*> buttons() const;
};

}  // namespace zym

using zym::ZymRadioGroup;
