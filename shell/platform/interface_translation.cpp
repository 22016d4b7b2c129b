#include "shell/platform/interface_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <string>

#include "model/ui_text.h"

// Outside any namespace, as Qt's resource initialisers are declared.
static void initTranslationResources() { Q_INIT_RESOURCE(zym_translations); }

namespace zym {
namespace {

// The program's own texts, and Qt's for its dialogs' buttons.
std::unique_ptr<QTranslator> programTexts;
std::unique_ptr<QTranslator> platformTexts;

std::string translatedForCore(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source).toStdString();
}

void removeTranslator(std::unique_ptr<QTranslator>& translator)
{
    if (translator) QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

void installPlatformTexts(const QLocale& locale)
{
    removeTranslator(platformTexts);
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        platformTexts = std::move(translator);
    }
}

}  // namespace

QString translationFileName(InterfaceLanguage language)
{
    return QStringLiteral("zymotica_%1.qm").arg(QLatin1String(interfaceLanguageCode(language)));
}

InterfaceLanguage installedInterfaceLanguage()
{
    return programTexts ? InterfaceLanguage::English : InterfaceLanguage::French;
}

void removeInterfaceTranslation()
{
    removeTranslator(programTexts);
    installTextTranslation(nullptr);
    // The platform's dialogs speak French with the program.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    installPlatformTexts(QLocale(QLocale::French));
}

bool installInterfaceLanguage(InterfaceLanguage language, const QString& folder)
{
    removeInterfaceTranslation();
    if (language == InterfaceLanguage::French) return true;
    auto translator = std::make_unique<QTranslator>();
    // The one beside the interface file, or else the program's own copy.
    initTranslationResources();
    if (!translator->load(QDir(folder).filePath(translationFileName(language))) &&
        !translator->load(QStringLiteral(":/translations/") + translationFileName(language)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    programTexts = std::move(translator);
    installTextTranslation(&translatedForCore);
    // Qt's own texts are English already: no platform translation.
    removeTranslator(platformTexts);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return true;
}

}  // namespace zym
