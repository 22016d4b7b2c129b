#pragma once
// MacRoman, the encoding of every text the laboratory stores (agent names,
// comments), to and from UTF-8 for tools that read and write plain files.

#include <optional>
#include <string>
#include <string_view>

namespace zym {

// Every MacRoman byte has a character, so this never fails.
std::string utf8FromMacRoman(std::string_view bytes);

// None when a character has no MacRoman byte (or the text is not UTF-8).
std::optional<std::string> macRomanFromUtf8(std::string_view text);

}  // namespace zym
