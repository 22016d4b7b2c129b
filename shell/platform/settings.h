#pragma once
// What the program keeps from one start to the next (the speed of runs, the
// folder of the last file chosen): ~/.config/Zymotica/Zymotica.conf.

#include <QSettings>

namespace zym {

inline QSettings applicationSettings() { return QSettings(QStringLiteral("Zymotica"), QStringLiteral("Zymotica")); }

}  // namespace zym
