#pragma once
// The key to the field's colours: never infected, vaccinated, infected.

#include <QWidget>

namespace zym {

class ZymLegend : public QWidget {
    Q_OBJECT
public:
    explicit ZymLegend(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zym

using zym::ZymLegend;
