#pragma once
// A small human figure, the same shape as the individuals of the field, in
// one colour (#rrggbb or 16-bit #rrrrggggbbbb) with a black outline.

#include <QColor>
#include <QWidget>

namespace zym {

class ZymFigure : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString colour READ colour WRITE setColour)
public:
    explicit ZymFigure(QWidget* parent = nullptr);

    QString colour() const { return colour_.name(); }
    void setColour(const QString& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

}  // namespace zym

using zym::ZymFigure;
