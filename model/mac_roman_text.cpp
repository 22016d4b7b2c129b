/*
 * Converts text between MacRoman bytes and UTF-8 through one table holding the UTF-8 form of each
 * of the upper 128 bytes, built by iconv on first use. Bytes below 0x80 pass through unchanged in
 * both directions. Decoding indexes the table directly, while encoding searches it once for each
 * multi-byte character.
 */
#include "model/mac_roman_text.h"

#include <iconv.h>

#include <array>
#include <cstdint>

namespace zym {

namespace {

// The UTF-8 form of the 128 upper MacRoman bytes, converted once (glibc
// names MacRoman "MACINTOSH").
const std::array<std::string, 128>& upperHalf()
{
    static const std::array<std::string, 128> table = [] {
        std::array<std::string, 128> t;
        iconv_t cd = iconv_open("UTF-8", "MACINTOSH");
        for (int b = 0; b < 128; ++b) {
            char in = char(0x80 + b);
            char out[8] = {};
            char* inPtr = &in;
            char* outPtr = out;
            size_t inLeft = 1, outLeft = sizeof out;
            // When iconv cannot be opened or rejects the byte, the entry becomes the UTF-8
            // replacement character, so no entry is left empty.
            if (cd != iconv_t(-1) && iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
                t[size_t(b)] = std::string(out, sizeof out - outLeft);
            else
                t[size_t(b)] = "\xEF\xBF\xBD";
        }
        if (cd != iconv_t(-1)) iconv_close(cd);
        return t;
    }();
    return table;
}

}  // namespace

std::string utf8FromMacRoman(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const uint8_t b = uint8_t(c);
        if (b < 0x80) text.push_back(c);
        else text += upperHalf()[b - 0x80];
    }
    return text;
}

std::optional<std::string> macRomanFromUtf8(std::string_view text)
{
    std::string bytes;
    size_t at = 0;
    while (at < text.size()) {
        const uint8_t lead = uint8_t(text[at]);
        if (lead < 0x80) {
            bytes.push_back(char(lead));
            ++at;
            continue;
        }
        // The length comes from the lead byte alone: 0xE2 gives 3. A character cut off at the end
        // of the text comes out shorter, matches no entry and so gives none.
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view character = text.substr(at, length);
        const auto& table = upperHalf();
        size_t b = 0;
        while (b < table.size() && table[b] != character) ++b;
        if (b == table.size()) return std::nullopt;
        bytes.push_back(char(0x80 + b));
        at += length;
    }
    return bytes;
}

}  // namespace zym
