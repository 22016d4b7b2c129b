#pragma once
// Zymotica › Préférences…: the interface's language, the speed of runs and
// the introduction of new laboratories. OK keeps what is shown; Cancel
// leaves everything as it was.

#include <QDialog>
#include <QStringList>

#include <functional>

#include "shell/preferences/preferences.h"

class QComboBox;

namespace zym {

class PreferencesWindow final : public QDialog {
public:
    // speedNames: the three speeds as the Laboratoire menu names them;
    // accepted is called with what OK confirms.
    PreferencesWindow(const QStringList& speedNames, std::function<void(const Preferences&)> accepted);

    // Shows these preferences in the window's choices.
    void showPreferences(const Preferences& preferences);
    // What the choices hold now.
    Preferences chosen() const;

    QComboBox* languageChoice() const { return language_; }
    QComboBox* speedChoice() const { return speed_; }
    QComboBox* introductionChoice() const { return introduction_; }

private:
    QComboBox* language_;
    QComboBox* speed_;
    QComboBox* introduction_;
};

}  // namespace zym
