/*
 * Converts between a four-character code and its text through MacRoman bytes, first byte in the
 * high bits. The conversion gives no code when the text does not give exactly four MacRoman bytes.
 */
#include "shell/platform/four_char_code.h"

#include <QString>

#include "shell/platform/mac_roman.h"

namespace zym {

std::optional<FourCharCode> fourCharCodeFromText(const QString& text)
{
    const std::optional<std::string> bytes = macRomanFromUnicode(text);
    if (!bytes || bytes->size() != 4) return std::nullopt;
    FourCharCode code = 0;
    for (char c : *bytes) code = (code << 8) | uint8_t(c);
    return code;
}

QString fourCharCodeText(FourCharCode code)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(char((code >> shift) & 0xFF));
    return unicodeFromMacRoman(bytes);
}

}  // namespace zym
