/*
 * Reads and writes the Preferences through the shared applicationSettings store, with one key each
 * for language, run speed and introduction. Reading checks each stored value, and a value that
 * fails keeps the struct's default.
 */
#include "shell/preferences/preferences.h"

#include <algorithm>
#include <iterator>

#include "shell/experiments/introduction_choice.h"
#include "shell/platform/settings.h"

namespace zym {
namespace {

constexpr const char* kLanguageKey = "interface/language";
constexpr const char* kRunSpeedKey = "runs/speed";
constexpr const char* kIntroductionKey = "runs/introduction";

}  // namespace

Preferences readPreferences()
{
    QSettings settings = applicationSettings();
    Preferences p;
    p.language = interfaceLanguageNamed(settings.value(kLanguageKey).toString().toStdString());
    const int speed = settings.value(kRunSpeedKey, int(RunSpeed::Normal)).toInt();
    // Only Fast or Maximum replace the default, so any other stored number, a bad one included,
    // leaves Normal.
    if (speed == int(RunSpeed::Fast) || speed == int(RunSpeed::Maximum)) p.speed = RunSpeed(speed);
    const int introduction = settings.value(kIntroductionKey, 0).toInt();
    // An introduction missing from kIntroductionChoices keeps 0.
    if (std::ranges::find(kIntroductionChoices, introduction) != std::end(kIntroductionChoices))
        p.introduction = introduction;
    return p;
}

void writePreferences(const Preferences& preferences)
{
    QSettings settings = applicationSettings();
    // With no language chosen, the key is removed rather than left holding an old code.
    if (preferences.language)
        settings.setValue(kLanguageKey, QString::fromLatin1(interfaceLanguageCode(*preferences.language)));
    else
        settings.remove(kLanguageKey);
    settings.setValue(kRunSpeedKey, int(preferences.speed));
    settings.setValue(kIntroductionKey, preferences.introduction);
}

void keepRunSpeed(RunSpeed speed) { applicationSettings().setValue(kRunSpeedKey, int(speed)); }

}  // namespace zym
