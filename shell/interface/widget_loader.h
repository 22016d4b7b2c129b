#pragma once
// QUiLoader that knows our own widget classes; without it an unknown class
// silently becomes a plain QWidget.

#include <QUiLoader>

namespace zym {

class WidgetLoader : public QUiLoader {
public:
    using QUiLoader::QUiLoader;
    QWidget* createWidget(const QString& className, QWidget* parent = nullptr, const QString& name = QString()) override;
};

}  // namespace zym
