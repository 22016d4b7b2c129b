/*
 * Maps an explicit name, or the session's locale variables, to one of the two interface languages.
 * A locale that names no language, or whose language part is fr, gives French; every other locale
 * gives English.
 */
#include "shell/app/interface_language.h"

namespace zym {
namespace {

// C, POSIX and their variants (C.UTF-8): a locale that names no language.
bool namesNoLanguage(std::string_view locale)
{
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.") ||
           locale.starts_with("C@");
}

InterfaceLanguage languageOfLocale(std::string_view locale)
{
    if (namesNoLanguage(locale)) return InterfaceLanguage::French;
    // The language is the part before any '_', '.' or '@': "fr_CA.UTF-8" gives "fr", a bare "fr"
    // stays "fr", and "de_DE" gives English.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "fr" ? InterfaceLanguage::French : InterfaceLanguage::English;
}

}  // namespace

std::optional<InterfaceLanguage> interfaceLanguageNamed(std::string_view name)
{
    if (name == "fr") return InterfaceLanguage::French;
    if (name == "en") return InterfaceLanguage::English;
    return std::nullopt;
}

InterfaceLanguage sessionInterfaceLanguage(const std::function<std::string(const char*)>& variable)
{
    std::string locale;
    // The first non-empty variable of the three wins; when all are unset the locale stays empty,
    // which names no language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.empty()) break;
    }
    // LANGUAGE counts only over a locale that names a language: LANG=de_DE with LANGUAGE=fr:en
    // gives French, while LANG=C ignores LANGUAGE and gives French.
    if (!namesNoLanguage(locale)) {
        const std::string languages = variable("LANGUAGE");
        const std::string first = languages.substr(0, languages.find(':'));
        if (!first.empty()) return languageOfLocale(first);
    }
    return languageOfLocale(locale);
}

const char* interfaceLanguageCode(InterfaceLanguage language)
{
    return language == InterfaceLanguage::French ? "fr" : "en";
}

}  // namespace zym
