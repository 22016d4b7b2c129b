#pragma once
// What a person chooses in Zymotica › Préférences…, kept from one start of
// the program to the next: the interface's language, the speed of runs and
// the introduction new laboratories start with.

#include <optional>

#include "shell/app/interface_language.h"
#include "shell/shell_state.h"

namespace zym {

struct Preferences {
    std::optional<InterfaceLanguage> language;  // none: the session's
    RunSpeed speed = RunSpeed::Normal;
    int introduction = 0;  // one of kIntroductionChoices
    friend bool operator==(const Preferences&, const Preferences&) = default;
};

// The kept preferences; a value that was never kept, or that this version
// does not know, reads as its default.
Preferences readPreferences();
void writePreferences(const Preferences& preferences);
// Keeps the speed alone (the Laboratoire menu's speed items choose it too).
void keepRunSpeed(RunSpeed speed);

}  // namespace zym
