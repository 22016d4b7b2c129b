#pragma once
// Four-character codes: commands ('népi'), control signatures ('labo').
// The four bytes are MacRoman, first character in the high byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QString;

namespace zym {

using FourCharCode = uint32_t;

constexpr FourCharCode fourCharCode(const char (&bytes)[5])
{
    return (FourCharCode(uint8_t(bytes[0])) << 24) | (FourCharCode(uint8_t(bytes[1])) << 16) |
           (FourCharCode(uint8_t(bytes[2])) << 8) | FourCharCode(uint8_t(bytes[3]));
}

// The code of a text as the interface file writes it ("népi", "ok  "); none
// unless the text is exactly four MacRoman characters.
std::optional<FourCharCode> fourCharCodeFromText(const QString& text);

// The code written as the user sees it, for messages and tests.
QString fourCharCodeText(FourCharCode code);

}  // namespace zym
