/*
 * Reads and writes a control's value, text, enabled state, visibility and bounds whatever widget
 * class it is, by trying qobject_cast against each kind in turn. Bounds go through the form
 * scaler's base geometry, so callers work at scale 1 in content coordinates. The content root is
 * the ancestor marked by markWindowContent. Each function ignores a null control.
 */
#include "shell/platform/controls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "shell/platform/form_scale.h"
#include "shell/widgets/radio_group.h"
#include "shell/widgets/view_switch.h"

namespace zym {
namespace {

// Set to true on a content root. windowContentOf looks for it on ancestors only.
constexpr const char* kContentRootProperty = "zymWindowContent";

}  // namespace

QString controlName(const char* signature, int number)
{
    return QStringLiteral("%1_%2").arg(QString::fromLatin1(signature)).arg(number);
}

int controlValue(const QWidget* control)
{
    if (!control) return 0;
    // QAbstractSlider covers sliders and scroll bars alike.
    if (auto* s = qobject_cast<const QAbstractSlider*>(control)) return s->value();
    // Index 0 reads as 1 and no selection (-1) reads as 0.
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentIndex() + 1;
    if (auto* v = qobject_cast<const ZymViewSwitch*>(control)) return v->value();
    if (auto* r = qobject_cast<const ZymRadioGroup*>(control)) return r->value();
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->isChecked() ? 1 : 0;
    return 0;
}

void setControlValue(QWidget* control, int value)
{
    if (!control) return;
    if (auto* s = qobject_cast<QAbstractSlider*>(control)) {
        s->setValue(value);
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        // Values outside 1..count clear the choice: with 3 items, both 0 and 4 give index -1.
        c->setCurrentIndex(value >= 1 && value <= c->count() ? value - 1 : -1);
    } else if (auto* v = qobject_cast<ZymViewSwitch*>(control)) {
        v->setValue(value);
    } else if (auto* r = qobject_cast<ZymRadioGroup*>(control)) {
        r->setValue(value);
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        // A button that is not checkable keeps its state whatever the value.
        if (b->isCheckable()) b->setChecked(value != 0);
    }
}

QString controlText(const QWidget* control)
{
    if (!control) return {};
    if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
    // A pop-up with no item chosen shows its placeholder.
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentIndex() < 0 ? c->placeholderText() : c->currentText();
    return {};
}

void setControlText(QWidget* control, const QString& text)
{
    if (!control) return;
    // Pop-ups and other kinds are left unchanged.
    if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(text);
}

void enableControl(QWidget* control) { setControlEnabled(control, true); }
void disableControl(QWidget* control) { setControlEnabled(control, false); }

void setControlEnabled(QWidget* control, bool enabled)
{
    if (control) control->setEnabled(enabled);
}

bool isControlEnabled(const QWidget* control) { return control && control->isEnabled(); }

void showControl(QWidget* control)
{
    if (control) control->show();
}

void hideControl(QWidget* control)
{
    if (control) control->hide();
}

// Visible as far as the control itself is concerned, whether or not its
// window is on screen.
bool isControlVisible(const QWidget* control) { return control && !control->isHidden(); }

void markWindowContent(QWidget* root)
{
    if (root) root->setProperty(kContentRootProperty, true);
}

QWidget* windowContentOf(const QWidget* control)
{
    // The walk starts at the parent, so a marked root is never its own content.
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->property(kContentRootProperty).toBool()) return w;
    return nullptr;
}

// Qt keeps geometry relative to the parent with inclusive right and bottom;
// the callers speak window coordinates at scale 1 with exclusive right and
// bottom, whatever size the window is shown at.
namespace {
QPoint parentOrigin(const QWidget* control)
{
    QPoint origin;
    const QWidget* root = windowContentOf(control);
    if (!root) return origin;
    // Adds the base offsets of the ancestors strictly below the root. For a control in a box whose
    // base is at (10, 20) under the root, the origin is (10, 20).
    for (const QWidget* p = control->parentWidget(); p && p != root; p = p->parentWidget())
        origin += baseGeometry(p).topLeft();
    return origin;
}
}  // namespace

Rect controlBounds(const QWidget* control)
{
    if (!control) return {};
    const QRect base = baseGeometry(control).translated(parentOrigin(control));
    // Right and bottom are exclusive: a base at x 5, y 10, size 30x20 gives top 10, left 5, bottom
    // 30, right 35.
    return Rect{base.top(), base.left(), base.top() + base.height(), base.left() + base.width()};
}

void setControlBounds(QWidget* control, const Rect& bounds)
{
    if (!control) return;
    // Window coordinates are turned back into parent-relative ones before setBaseGeometry applies
    // the scale.
    const QPoint topLeft = QPoint(bounds.left, bounds.top) - parentOrigin(control);
    // A negative width or height becomes 0.
    setBaseGeometry(control, QRect(topLeft.x(), topLeft.y(), std::max(0, bounds.width()), std::max(0, bounds.height())));
}

void pressDefaultButtonOnReturn(QWidget* window)
{
    if (!window) return;
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        // The window is the connection's context, so the connection ends with the window.
        QObject::connect(field, &QLineEdit::returnPressed, window, [window] {
            // Buttons are looked up at each press, so ones added after this call are found too.
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                // The first visible, enabled default button in child order is clicked. With none,
                // Return does nothing.
                if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                    button->click();
                    return;
                }
            }
        });
    }
}

}  // namespace zym
