#include "shell/platform/display_check.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/xcb.h>

namespace zym {
namespace {

// Opens the X11 display the way the platform plugin will, and checks that
// the screen it names exists (":99.3" on a server of one screen does not):
// whatever the plugin would abort on is refused here.
bool x11DisplayOpens(const QByteArray& display)
{
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.constData(), &screen);
    bool ok = connection && !xcb_connection_has_error(connection);
    if (ok) ok = screen >= 0 && screen < xcb_setup_roots_length(xcb_get_setup(connection));
    if (connection) xcb_disconnect(connection);
    return ok;
}

}  // namespace

bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return true;
    if (!qgetenv("WAYLAND_DISPLAY").isEmpty() && !platform.startsWith("xcb")) return true;
    const QByteArray display = qgetenv("DISPLAY");
    return !display.isEmpty() && x11DisplayOpens(display);
}

}  // namespace zym
