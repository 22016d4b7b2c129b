#pragma once
// Which language the interface speaks: French, the language it is written
// in, or English for everyone else. Read before Qt starts, with no Qt.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zym {

enum class InterfaceLanguage { French, English };

// "fr" or "en" (as --lang takes them); none for anything else.
std::optional<InterfaceLanguage> interfaceLanguageNamed(std::string_view name);

// The language the session asks for, read as gettext reads it: LC_ALL,
// then LC_MESSAGES, then LANG decide the locale; LANGUAGE's first entry
// goes before them unless that locale is C or POSIX. French for a French
// locale and for none at all (unset, C, C.UTF-8, POSIX); English for any
// other. `variable` returns a variable's value, empty when unset.
InterfaceLanguage sessionInterfaceLanguage(const std::function<std::string(const char*)>& variable);

// The two-letter code of a language ("fr", "en").
const char* interfaceLanguageCode(InterfaceLanguage language);

}  // namespace zym
