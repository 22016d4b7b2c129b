#pragma once
// A two-way switch (1 or 2) drawn as two joined buttons. A click by the user
// changes the value and reports it; setting the value by program does not.

#include <QWidget>

class QPushButton;

namespace zym {

class ZymViewSwitch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(QString firstText READ firstText WRITE setFirstText)
    Q_PROPERTY(QString secondText READ secondText WRITE setSecondText)
public:
    explicit ZymViewSwitch(QWidget* parent = nullptr);

    int value() const { return value_; }
    void setValue(int value);
    QString firstText() const;
    void setFirstText(const QString& text);
    QString secondText() const;
    void setSecondText(const QString& text);

signals:
    void userChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose(int value);
    void layOut();

    QPushButton* first_;
    QPushButton* second_;
    int value_ = 1;
};

}  // namespace zym

using zym::ZymViewSwitch;
