#pragma once
// The texts the core draws or returns for a person to read (the printed
// report, summaries, graph captions, refusals) are written here in French,
// as UTF-8 in the source, and reach the page through uiText. The shell may
// install a translation; with none, uiText gives the source text itself, so
// the core and its tests read exactly as before.
//
// A text with numbers or names in it is one whole sentence with %1, %2...
// (filled by withArguments), so that another language can order it as it
// needs. Extraction tools find the texts by the name uiText.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zym {

// Given a context and a UTF-8 source text, the UTF-8 text to show. Returns
// an empty string when it has none (the source is then kept).
using TextTranslation = std::string (*)(const char* context, const char* source);

// Installs the translation every later uiText call goes through (nullptr:
// none). Set once at start-up, before any window or page is drawn.
void installTextTranslation(TextTranslation translation);

// The text as the core draws it: MacRoman bytes, translated when a
// translation is installed. A character MacRoman cannot hold becomes '?'.
std::string uiText(const char* context, const char* source);

// The same, kept as UTF-8 (for texts that go to the shell as Unicode).
std::string uiTextUtf8(const char* context, const char* source);

// "%1 / %2" with each %N replaced by the N-th argument (1 to 9), once each,
// left to right; a %N with no argument stays as it is.
std::string withArguments(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace zym
