/*
 * Builds the preferences dialog from three combo boxes whose item data carry the kept values: a
 * language code string (empty for the system's), a speed number and an introduction number.
 * showPreferences selects items by that data, and chosen reads it back into a Preferences. OK
 * passes chosen() to the accepted callback before closing, and Cancel only rejects.
 */
#include "shell/preferences/preferences_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "experiments/experiment_summary.h"
#include "shell/experiments/introduction_choice.h"
#include "shell/platform/mac_roman.h"

namespace zym {
namespace {

// A note under a choice: smaller, greyed, wrapped.
QLabel* note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #6b6357;"));
    return label;
}

// findData gives -1 when no item carries the value, and the box then falls back to its first item:
// the system language, the first speed or the first introduction choice.
void choose(QComboBox* box, const QVariant& data)
{
    const int index = box->findData(data);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace

PreferencesWindow::PreferencesWindow(const QStringList& speedNames, std::function<void(const Preferences&)> accepted)
    : language_(new QComboBox), speed_(new QComboBox), introduction_(new QComboBox)
{
    setWindowTitle(QCoreApplication::translate("PreferencesWindow", "Préférences"));
    language_->setObjectName(QStringLiteral("preferredLanguage"));
    speed_->setObjectName(QStringLiteral("preferredSpeed"));
    introduction_->setObjectName(QStringLiteral("preferredIntroduction"));

    // Each language named in itself, as a person looking for theirs reads it.
    language_->addItem(QCoreApplication::translate("PreferencesWindow", "Langue du système"), QString());
    language_->addItem(QStringLiteral("Français"), QString::fromLatin1(interfaceLanguageCode(InterfaceLanguage::French)));
    language_->addItem(QStringLiteral("English"), QString::fromLatin1(interfaceLanguageCode(InterfaceLanguage::English)));
    language_->setToolTip(QCoreApplication::translate("PreferencesWindow", "La langue des fenêtres, des menus et des pages imprimées"));
    // Each speed item carries its position plus one, so the first name stands for 1; chosen()
    // accepts only 1 to 3.
    for (int k = 0; k < speedNames.size(); ++k) speed_->addItem(speedNames[k], k + 1);
    speed_->setToolTip(QCoreApplication::translate("PreferencesWindow", "La vitesse des épidémies au démarrage ; le menu Laboratoire la change à tout moment"));
    // Each item shows the introduction's MacRoman text as Unicode and carries the number itself as
    // data.
    for (int introduction : kIntroductionChoices)
        introduction_->addItem(unicodeFromMacRoman(introductionText(introduction)), introduction);
    introduction_->setToolTip(QCoreApplication::translate("PreferencesWindow", "Comment commence l’épidémie dans un nouveau laboratoire"));

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("PreferencesWindow", "Langue de l’interface :"), language_);
    form->addRow(QString(), note(QCoreApplication::translate("PreferencesWindow", "La langue choisie s’applique au prochain démarrage de Zymotica.")));
    form->addRow(QCoreApplication::translate("PreferencesWindow", "Vitesse des épidémies :"), speed_);
    form->addRow(QCoreApplication::translate("PreferencesWindow", "Introduction :"), introduction_);
    form->addRow(QString(), note(QCoreApplication::translate("PreferencesWindow", "Pour les nouveaux laboratoires, dès le prochain.")));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The callback is moved into the lambda, which keeps it for the dialog's life; it gets the
    // choices before accept() closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, [this, accepted = std::move(accepted)] {
        accepted(chosen());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Constructing the layout with this installs it on the dialog, which takes the form's widgets
    // as its children.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void PreferencesWindow::showPreferences(const Preferences& preferences)
{
    // An unset language maps to the empty string, the system-language item's data.
    choose(language_, preferences.language ? QString::fromLatin1(interfaceLanguageCode(*preferences.language)) : QString());
    choose(speed_, int(preferences.speed));
    choose(introduction_, preferences.introduction);
}

Preferences PreferencesWindow::chosen() const
{
    Preferences p;
    p.language = interfaceLanguageNamed(language_->currentData().toString().toStdString());
    const int speed = speed_->currentData().toInt();
    // Any data outside 1 to 3, such as the 0 an empty box gives, reads as Normal.
    p.speed = speed >= 1 && speed <= 3 ? RunSpeed(speed) : RunSpeed::Normal;
    // Introduction data is taken as is, since only items added from kIntroductionChoices supply
    // it.
    p.introduction = introduction_->currentData().toInt();
    return p;
}

}  // namespace zym
