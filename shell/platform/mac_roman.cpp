/*
 * Converts between MacRoman bytes and Qt text. Bytes below 0x80 map to the same code point. The
 * upper 128 bytes go through a table that iconv builds once, on first use. Decoding indexes that
 * table; encoding searches it for each non-ASCII character.
 */
#include "shell/platform/mac_roman.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace zym {
namespace {

// glibc names MacRoman "MACINTOSH".
constexpr const char* kMacRoman = "MACINTOSH";

// The 128 upper characters, converted once.
const std::array<char16_t, 128>& upperHalf()
{
    // A function-local static, so the language builds the table on the first call only, even with
    // several threads.
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t{};
        // If iconv_open fails, every upper byte is left as U+FFFD.
        iconv_t cd = iconv_open("UTF-16LE", kMacRoman);
        for (int b = 0; b < 128; ++b) {
            char in = char(0x80 + b);
            unsigned char out[4] = {};
            char* inPtr = &in;
            char* outPtr = reinterpret_cast<char*>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            // One input byte per call; the first two output bytes are read as a little-endian
            // UTF-16 unit, and a failed conversion gives U+FFFD for that byte.
            if (cd != iconv_t(-1) && iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
                t[size_t(b)] = char16_t(out[0] | (out[1] << 8));
            else
                t[size_t(b)] = u'\uFFFD';
        }
        if (cd != iconv_t(-1)) iconv_close(cd);
        return t;
    }();
    return table;
}

}  // namespace

QString unicodeFromMacRoman(std::string_view bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (char c : bytes) {
        const uint8_t b = uint8_t(c);
        text.append(b < 0x80 ? QChar(b) : QChar(upperHalf()[b - 0x80]));
    }
    return text;
}

std::optional<std::string> macRomanFromUnicode(const QString& text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            bytes.push_back(char(u));
            continue;
        }
        const auto& table = upperHalf();
        bool found = false;
        // A linear search over the 128 entries; the lowest byte with that character wins.
        for (size_t b = 0; b < table.size(); ++b) {
            if (table[b] == u) {
                bytes.push_back(char(0x80 + b));
                found = true;
                break;
            }
        }
        // The first character with no byte discards all the bytes gathered so far.
        if (!found) return std::nullopt;
    }
    return bytes;
}

}  // namespace zym
