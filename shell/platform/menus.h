#pragma once
// A menu as the enabling rules see it: items numbered from 1, divider lines
// included, each enabled or not, checked or not, with a text. Both the menu
// bar's menus and the menus of pop-up controls answer to it.

#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QString>

namespace zym {

class MenuRef {
public:
    virtual ~MenuRef() = default;
    virtual int itemCount() const = 0;
    // Items outside 1..itemCount are ignored (reported disabled, unchecked, empty).
    virtual bool isItemEnabled(int item) const = 0;
    virtual void setItemEnabled(int item, bool enabled) = 0;
    virtual bool isItemChecked(int item) const = 0;
    virtual void setItemChecked(int item, bool checked) = 0;
    virtual QString itemText(int item) const = 0;
    virtual void setItemText(int item, const QString& text) = 0;
    // Inserts a text item after item 'after' (0 puts it first).
    virtual void insertItem(int after, const QString& text) = 0;
    virtual void deleteItem(int item) = 0;
};

// A menu of the menu bar; its items are the menu's actions, separators included.
class BarMenu final : public MenuRef {
public:
    explicit BarMenu(QMenu* menu = nullptr) : menu_(menu) {}
    QMenu* menu() const { return menu_; }

    int itemCount() const override;
    bool isItemEnabled(int item) const override;
    void setItemEnabled(int item, bool enabled) override;
    bool isItemChecked(int item) const override;
    void setItemChecked(int item, bool checked) override;
    QString itemText(int item) const override;
    void setItemText(int item, const QString& text) override;
    void insertItem(int after, const QString& text) override;
    void deleteItem(int item) override;

private:
    QPointer<QMenu> menu_;
};

// The menu of a pop-up control; divider lines are items too.
class PopUpMenu final : public MenuRef {
public:
    explicit PopUpMenu(QComboBox* popUp = nullptr) : popUp_(popUp) {}

    int itemCount() const override;
    bool isItemEnabled(int item) const override;
    void setItemEnabled(int item, bool enabled) override;
    bool isItemChecked(int item) const override;
    void setItemChecked(int item, bool checked) override;
    QString itemText(int item) const override;
    void setItemText(int item, const QString& text) override;
    void insertItem(int after, const QString& text) override;
    void deleteItem(int item) override;

private:
    QPointer<QComboBox> popUp_;
};

// Turns the items of a pop-up whose text is "-" into divider lines.
void makeDividerItems(QComboBox* popUp);
bool isDividerItem(const QComboBox* popUp, int index);

}  // namespace zym
