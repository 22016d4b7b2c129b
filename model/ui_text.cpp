/*
 * Keeps one translation function in a file-scope pointer: uiTextUtf8 asks it and falls back to the
 * source, and uiText converts that result to MacRoman. withArguments fills %1 to %9 in a pattern.
 */
#include "model/ui_text.h"

#include <algorithm>
#include <vector>

#include "model/mac_roman_text.h"

namespace zym {
namespace {

TextTranslation installed = nullptr;

// Every character MacRoman holds, as itself; any other as '?'.
std::string macRomanOrQuestionMarks(std::string_view utf8)
{
    // The whole text is converted at once when it can be; otherwise each UTF-8 sequence is
    // converted alone and each that fails becomes one '?'.
    if (std::optional<std::string> bytes = macRomanFromUtf8(utf8)) return *bytes;
    std::string out;
    size_t at = 0;
    while (at < utf8.size()) {
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The sequence length comes from the lead byte alone: 0xE2 gives 3.
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        // A sequence cut short by the end of the text is clipped to the bytes that remain.
        length = std::min(length, utf8.size() - at);
        const std::optional<std::string> one = macRomanFromUtf8(utf8.substr(at, length));
        out += one ? *one : std::string("?");
        at += length;
    }
    return out;
}

}  // namespace

void installTextTranslation(TextTranslation translation) { installed = translation; }

std::string uiTextUtf8(const char* context, const char* source)
{
    if (installed) {
        std::string translated = installed(context, source);
        if (!translated.empty()) return translated;
    }
    return source;
}

std::string uiText(const char* context, const char* source)
{
    return macRomanOrQuestionMarks(uiTextUtf8(context, source));
}

std::string withArguments(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    const std::vector<std::string_view> args(arguments);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t at = 0; at < pattern.size(); ++at) {
        // Only %1 to %9 are placeholders; %0, a trailing % or a number beyond the arguments is
        // copied as written.
        if (pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9') {
            const size_t n = size_t(pattern[at + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                // Skips the digit too: "%12" with two arguments gives the first argument followed
                // by "2".
                ++at;
                continue;
            }
        }
        out += pattern[at];
    }
    return out;
}

}  // namespace zym
