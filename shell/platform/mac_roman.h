#pragma once
// Conversion between the user interface's Unicode texts and the MacRoman
// bytes the model stores and draws.

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace zym {

// Every MacRoman byte has a Unicode character, so this never fails.
QString unicodeFromMacRoman(std::string_view bytes);

// None when a character has no MacRoman byte: such a text is never stored
// as something else.
std::optional<std::string> macRomanFromUnicode(const QString& text);

}  // namespace zym
