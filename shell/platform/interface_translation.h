#pragma once
// The interface's language: Qt's translators for the windows, dialogs and
// alerts, and the core's texts through its own hook. French is the source
// and needs no translation.

#include <QString>

#include "shell/app/interface_language.h"

namespace zym {

// Speaks `language` from now on, with the compiled translations found in
// `folder` (zymotica_en.qm beside the interface file), or else the copy
// built into the program. Windows loaded afterwards are translated; call it
// before the interface is loaded. False when no translation can be read:
// the interface stays French.
bool installInterfaceLanguage(InterfaceLanguage language, const QString& folder);

// The language the interface speaks now.
InterfaceLanguage installedInterfaceLanguage();

// Back to French, the source texts (tests switch languages in one process).
void removeInterfaceTranslation();

// The compiled translation's file name for a language ("zymotica_en.qm").
QString translationFileName(InterfaceLanguage language);

}  // namespace zym
