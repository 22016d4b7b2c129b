/*
 * Builds the widgets a loaded form names. The shell's six widget class names are created here with
 * the given parent, and every other class name goes to the stock loader.
 */
#include "shell/interface/widget_loader.h"

#include "shell/widgets/drawing_area.h"
#include "shell/widgets/figure_widget.h"
#include "shell/widgets/legend_widget.h"
#include "shell/widgets/port_widget.h"
#include "shell/widgets/radio_group.h"
#include "shell/widgets/view_switch.h"

namespace zym {

QWidget* WidgetLoader::createWidget(const QString& className, QWidget* parent, const QString& name)
{
    QWidget* widget = nullptr;
    if (className == QLatin1String("ZymPort")) widget = new ZymPort(parent);
    else if (className == QLatin1String("ZymDrawingArea")) widget = new ZymDrawingArea(parent);
    else if (className == QLatin1String("ZymViewSwitch")) widget = new ZymViewSwitch(parent);
    else if (className == QLatin1String("ZymRadioGroup")) widget = new ZymRadioGroup(parent);
    else if (className == QLatin1String("ZymFigure")) widget = new ZymFigure(parent);
    else if (className == QLatin1String("ZymLegend")) widget = new ZymLegend(parent);
    else return QUiLoader::createWidget(className, parent, name);
    // The early return through the base loader skips this step, so only the shell's own widgets
    // take the form's object name here.
    widget->setObjectName(name);
    return widget;
}

}  // namespace zym
