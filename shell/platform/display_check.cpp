#include "shell/platform/display_check.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace zym {
namespace {

// ":99" or ":99.0" is served on the socket /tmp/.X11-unix/X99.
bool localX11DisplayReachable(const QByteArray& display)
{
    if (!display.startsWith(':')) return true;  // a remote display: let Qt try
    const QByteArray number = display.mid(1).split('.').first();
    const std::string path = "/tmp/.X11-unix/X" + number.toStdString();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return true;
    if (!qgetenv("WAYLAND_DISPLAY").isEmpty() && !platform.startsWith("xcb")) return true;
    const QByteArray display = qgetenv("DISPLAY");
    return !display.isEmpty() && localX11DisplayReachable(display);
}

}  // namespace zym
