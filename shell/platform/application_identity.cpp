#include "shell/platform/application_identity.h"

#include <QApplication>
#include <QIcon>
#include <QString>

// Outside any namespace, as Qt's resource initialisers are declared.
static void initDesktopResources() { Q_INIT_RESOURCE(zym_desktop); }

namespace zym {

void setApplicationIdentity()
{
    initDesktopResources();
    // The installed desktop entry and icon carry the same name (see
    // shell/CMakeLists.txt, which passes it here).
    const QString id = QStringLiteral(ZYM_DESKTOP_ID);
    QGuiApplication::setDesktopFileName(id);
    // The theme's icon where one is installed, else the copy built in.
    QApplication::setWindowIcon(QIcon::fromTheme(id, QIcon(QStringLiteral(":/desktop/") + id + QStringLiteral(".svg"))));
}

}  // namespace zym
