#pragma once
// The operations every part of the shell uses on a window's controls. A
// control is a widget named signature_number ("labo_303"); a missing control
// (null) makes every operation do nothing and every query answer 0 or empty.
// Bounds are window coordinates (the window's content, whatever parent the
// control has), top, left, bottom, right with right and bottom exclusive.

#include <QString>

#include "model/basic_types.h"
#include "shell/control_ids.h"

class QWidget;

namespace zym {

// The objectName of control number of signature ("labo", 303 -> "labo_303").
QString controlName(const char* signature, int number);
inline QString controlName(ControlId id) { return controlName(id.signature, id.number); }

// The value the user sets: slider and scroll positions, pop-up item from 1
// (0 when none is chosen), radio group choice from 1 (0 for none), view
// switch page, 1 or 0 for a checkable button.
int controlValue(const QWidget* control);
void setControlValue(QWidget* control, int value);

// The text shown by a label, field, button or the chosen pop-up item.
QString controlText(const QWidget* control);
void setControlText(QWidget* control, const QString& text);

void enableControl(QWidget* control);
void disableControl(QWidget* control);
void setControlEnabled(QWidget* control, bool enabled);
bool isControlEnabled(const QWidget* control);
void showControl(QWidget* control);
void hideControl(QWidget* control);
bool isControlVisible(const QWidget* control);

Rect controlBounds(const QWidget* control);
void setControlBounds(QWidget* control, const Rect& bounds);

// Return in a text field of the window presses its default button, as in a dialog.
void pressDefaultButtonOnReturn(QWidget* window);

// Marks the root of a window's content: control bounds are measured from it.
void markWindowContent(QWidget* root);
QWidget* windowContentOf(const QWidget* control);

}  // namespace zym
