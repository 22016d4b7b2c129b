#pragma once
// A window's content drawn at any size: every control keeps the geometry and
// the font it has at scale 1 (its base), and shows them multiplied by the
// content's scale. An edge at x in window coordinates stands at round(x * s),
// so neighbours that touch at scale 1 still touch, and a control whose bounds
// the program changes is given them at scale 1 (setControlBounds).

#include <QFont>
#include <QRect>
#include <QSize>

#include <cmath>

class QWidget;

namespace zym {

// The smallest scale a window is shown at: three quarters of its form.
inline constexpr double kSmallestWindowScale = 0.75;

// The physical position of the window coordinate x at scale s.
inline int scaledEdge(int x, double s) { return s == 1.0 ? x : int(std::lround(x * s)); }
// The physical rectangle covering the window rectangle r at scale s.
inline QRect scaledRect(const QRect& r, double s)
{
    const int left = scaledEdge(r.left(), s), top = scaledEdge(r.top(), s);
    return QRect(left, top, scaledEdge(r.left() + r.width(), s) - left, scaledEdge(r.top() + r.height(), s) - top);
}

// The scale of the content that holds w (1 outside any scaled content).
double contentScale(const QWidget* w);

// The geometry at scale 1, relative to the parent as Qt's own geometry is.
QRect baseGeometry(const QWidget* w);
// Sets the geometry at scale 1 and shows it at the content's scale.
void setBaseGeometry(QWidget* w, const QRect& geometry);

// Sets the font at scale 1 and shows it at the content's scale.
void setBaseFont(QWidget* w, const QFont& font);

// Remembers the base of the content's controls (at scale 1, once) and
// scales the content and every control it holds.
class FormScaler {
public:
    explicit FormScaler(QWidget* content);

    QSize baseSize() const { return baseSize_; }
    double scale() const;
    // The content resized to its base size times s, its controls with it.
    void setScale(double s);
    // For a window that is its own content: the largest scale (at least
    // smallest) whose form fits the window's size, centred in it; the window
    // keeps its size.
    void fitInto(QSize room, double smallest);

private:
    void apply(double s, QPoint offset);

    QWidget* content_;
    QSize baseSize_;
};

// Makes a window that is a fixed form take any size from `smallest` times
// its own, its form scaled to fit and centred.
void makeWindowScalable(QWidget* window, double smallest);

}  // namespace zym
