// The core's texts: MacRoman bytes of the French source with no translation
// installed, the translation's when one is; arguments filled in place.

#include "model/ui_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only context "Test" has translations; "noir" gives a check mark and ü to exercise the MacRoman
// conversion.
std::string englishOrNothing(const char* context, const char* source)
{
    if (std::string(context) == "Test" && std::string(source) == "Durée : %1 jours") return "Duration: %1 days";
    if (std::string(context) == "Test" && std::string(source) == "noir") return "black ✓ ü";
    return {};
}

TEST(UiText, IsTheSourceInMacRomanUnlessTranslated)
{
    // uiText returns MacRoman bytes; uiTextUtf8 returns the source's UTF-8 unchanged.
    EXPECT_EQ(zym::uiText("Test", "Durée : %1 jours"), "Dur\x8E" "e : %1 jours");
    EXPECT_EQ(zym::uiTextUtf8("Test", "Durée"), "Durée");
    zym::installTextTranslation(&englishOrNothing);
    EXPECT_EQ(zym::uiText("Test", "Durée : %1 jours"), "Duration: %1 days");
    EXPECT_EQ(zym::uiText("Other", "Durée : %1 jours"), "Dur\x8E" "e : %1 jours") << "another context";
    EXPECT_EQ(zym::uiText("Test", "Pic"), "Pic") << "a text with no translation stays";
    // The check mark has no MacRoman byte and becomes '?', while ü keeps a byte of its own.
    EXPECT_EQ(zym::uiText("Test", "noir"), "black ? \x9F") << "a character MacRoman lacks is never stored as another";
    zym::installTextTranslation(nullptr);
    EXPECT_EQ(zym::uiText("Test", "Durée : %1 jours"), "Dur\x8E" "e : %1 jours");
}

TEST(UiText, WithArgumentsFillsEachPlaceOnce)
{
    struct Case {
        const char* pattern;
        std::string expected;
    };
    // A place beyond the arguments (%4), "%%", and a % not followed by a digit stay as written;
    // adjacent places are both filled.
    const Case cases[] = {
        {"%1 / %2 (%3 %)", "12 / 200 (6 %)"},
        {"%2 sur %1", "200 sur 12"},
        {"100 % : %1", "100 % : 12"},
        {"%4 reste, %% aussi, %", "%4 reste, %% aussi, %"},
        {"%1%2", "12200"},
        {"%1 contains %2", "12 contains 200"},
    };
    for (const Case& c : cases) EXPECT_EQ(zym::withArguments(c.pattern, {"12", "200", "6"}), c.expected) << c.pattern;
    // Replacements are not scanned again, so an argument's own "%2" is kept.
    EXPECT_EQ(zym::withArguments("%1 et %2", {"%2", "x"}), "%2 et x") << "an argument is not read again";
}

}  // namespace
