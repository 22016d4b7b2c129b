/*
 * Keeps each control's scale-1 geometry and font as dynamic properties and shows them at the
 * content's scale, which lives as a property on the content root. A FormScaler comes first: it
 * marks the root, records every named control's base and sets the scale to 1. setScale and fitInto
 * then call apply, which rescales each control's font and geometry. setBaseGeometry and
 * setBaseFont change one base later and reapply only that control. WindowScaler ties fitInto to
 * the window's resize events.
 */
#include "shell/platform/form_scale.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "shell/platform/controls.h"

#include <algorithm>

namespace zym {

namespace {

// Scale and offset live on the content root; base geometry and font live on each scaled control.
constexpr const char* kScaleProperty = "zymScale";
constexpr const char* kBaseGeometryProperty = "zymBaseGeometry";
constexpr const char* kBaseFontProperty = "zymBaseFont";
constexpr const char* kOffsetProperty = "zymOffset";

// The content's own controls, named in the interface file; the parts a
// widget makes and lays out itself (a pop-up's field, a switch's buttons)
// follow their owner and take its font.
bool isScaledControl(const QWidget* w)
{
    // Qt's internal children carry a qt_ prefix and are skipped, as are unnamed widgets and
    // windows.
    return !w->isWindow() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

void rememberBase(QWidget* w)
{
    // Each base is recorded once, so a later rescale never takes a scaled geometry for a base. A
    // widget added after the scaler takes its current geometry as base at the next apply.
    if (!w->property(kBaseGeometryProperty).isValid()) w->setProperty(kBaseGeometryProperty, w->geometry());
    if (!w->property(kBaseFontProperty).isValid()) w->setProperty(kBaseFontProperty, w->font());
}

// The base origin of w in content coordinates.
QPoint baseOrigin(const QWidget* w, const QWidget* content)
{
    QPoint origin;
    for (const QWidget* p = w; p && p != content; p = p->parentWidget()) origin += baseGeometry(p).topLeft();
    return origin;
}

void applyGeometry(QWidget* w, const QWidget* content, double s)
{
    const QRect base = baseGeometry(w);
    const QPoint parentOrigin = w->parentWidget() ? baseOrigin(w->parentWidget(), content) : QPoint();
    // Scaling edges in content coordinates keeps touching edges touching. At s 1.5, a child at x 3
    // in a parent at x 3 lands at 9 - round(4.5) = 4 inside the parent. Scaling its own offset
    // would give round(4.5) = 5.
    const QRect inContent = scaledRect(base.translated(parentOrigin), s);
    const QPoint parentAt(scaledEdge(parentOrigin.x(), s), scaledEdge(parentOrigin.y(), s));
    // The form may stand centred in a larger window of its own.
    const QPoint offset = w->parentWidget() == content ? content->property(kOffsetProperty).toPoint() : QPoint();
    w->setGeometry(inContent.translated(offset - parentAt));
}

void applyFont(QWidget* w, double s)
{
    QFont font = w->property(kBaseFontProperty).value<QFont>();
    // Point sizes scale freely. Pixel sizes are rounded and kept at 1 or more: 9 px at 0.75 gives
    // 7.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * s);
    else if (font.pixelSize() > 0) font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * s))));
    w->setFont(font);
}

}  // namespace

double contentScale(const QWidget* w)
{
    // A content root carries the scale itself; any other widget asks its content root.
    const QWidget* content = w && w->property(kScaleProperty).isValid() ? w : windowContentOf(w);
    const QVariant s = content ? content->property(kScaleProperty) : QVariant();
    return s.isValid() ? s.toDouble() : 1.0;
}

QRect baseGeometry(const QWidget* w)
{
    if (!w) return {};
    const QVariant base = w->property(kBaseGeometryProperty);
    // Falls back to the current geometry for a widget never recorded.
    return base.isValid() ? base.toRect() : w->geometry();
}

void setBaseGeometry(QWidget* w, const QRect& geometry)
{
    if (!w) return;
    const double s = contentScale(w);
    QWidget* content = windowContentOf(w);
    // Outside scaled content, or for an unnamed or internal widget, the geometry is set directly
    // as given.
    if (!content || !isScaledControl(w) || !content->property(kScaleProperty).isValid()) {
        w->setGeometry(geometry);
        return;
    }
    w->setProperty(kBaseGeometryProperty, geometry);
    applyGeometry(w, content, s);
}

void setBaseFont(QWidget* w, const QFont& font)
{
    if (!w) return;
    QWidget* content = windowContentOf(w);
    if (!content || !isScaledControl(w) || !content->property(kScaleProperty).isValid()) {
        w->setFont(font);
        return;
    }
    w->setProperty(kBaseFontProperty, font);
    applyFont(w, contentScale(w));
}

// The base size is the content's size at construction, taken as its size at scale 1.
FormScaler::FormScaler(QWidget* content) : content_(content), baseSize_(content->size())
{
    markWindowContent(content);
    for (QWidget* w : content->findChildren<QWidget*>())
        if (isScaledControl(w)) rememberBase(w);
    content->setProperty(kScaleProperty, 1.0);
}

double FormScaler::scale() const { return content_->property(kScaleProperty).toDouble(); }

void FormScaler::setScale(double s)
{
    if (s == scale()) return;
    content_->resize(scaledEdge(baseSize_.width(), s), scaledEdge(baseSize_.height(), s));
    apply(s, QPoint());
}

void FormScaler::fitInto(QSize room, double smallest)
{
    if (baseSize_.isEmpty() || room.isEmpty()) return;
    // Takes the tighter of the two ratios, never below smallest. A 400x300 form in an 800x450 room
    // gets min(2, 1.5) = 1.5.
    const double s = std::max(smallest, std::min(double(room.width()) / baseSize_.width(),
                                                 double(room.height()) / baseSize_.height()));
    // Centres the leftover room. In that example the form is 600x450, so the offset is (100, 0).
    // When smallest makes the form overflow the room, the offset stays 0.
    const QPoint offset(std::max(0, (room.width() - scaledEdge(baseSize_.width(), s)) / 2),
                        std::max(0, (room.height() - scaledEdge(baseSize_.height(), s)) / 2));
    // Nothing is relaid out when neither scale nor offset changed.
    if (s == scale() && offset == content_->property(kOffsetProperty).toPoint()) return;
    apply(s, offset);
}

void FormScaler::apply(double s, QPoint offset)
{
    content_->setProperty(kScaleProperty, s);
    // Stored before the loop because applyGeometry reads the offset from the content.
    content_->setProperty(kOffsetProperty, offset);
    for (QWidget* w : content_->findChildren<QWidget*>()) {
        if (!isScaledControl(w)) continue;
        rememberBase(w);
        applyFont(w, s);
        applyGeometry(w, content_, s);
    }
}

namespace {

class WindowScaler final : public QObject {
public:
    // Parented to the window, so it is deleted with the window. Its FormScaler records the
    // window's bases at this moment.
    WindowScaler(QWidget* window, double smallest) : QObject(window), scaler_(window), smallest_(smallest)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == parent())
            scaler_.fitInto(static_cast<QWidget*>(watched)->size(), smallest_);
        // Never consumes the event, so the window still handles its own resize.
        return false;
    }

private:
    FormScaler scaler_;
    double smallest_;
};

}  // namespace

void makeWindowScalable(QWidget* window, double smallest)
{
    if (!window) return;
    const QSize base = window->size();
    new WindowScaler(window, smallest);
    // A 400x300 window at 0.75 can shrink no smaller than 300x225.
    window->setMinimumSize(scaledEdge(base.width(), smallest), scaledEdge(base.height(), smallest));
    // Lifts any fixed maximum the form had so the window can grow.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace zym
