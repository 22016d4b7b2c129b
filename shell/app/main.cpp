// zymotica: the desktop epidemic laboratory.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

#include "shell/interface/interface_file.h"
#include "shell/platform/display_check.h"
#include "shell/platform/modal_services.h"
#include "shell/shell.h"

int main(int argc, char* argv[])
{
    if (!zym::displayAvailable()) {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty())
            std::fprintf(stderr, "zymotica: no display to open a window on (set DISPLAY, or start it under xvfb-run)\n");
        else
            std::fprintf(stderr, "zymotica: the display '%s' cannot be opened (set DISPLAY to a running X server, or "
                                 "start it under xvfb-run)\n", display.constData());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zymotica"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The program speaks French: so do the platform's dialogs (file
    // dialogs, printing), whatever the session's language.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator platformTexts;
    if (platformTexts.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&platformTexts);

    zym::QtModalServices modal;
    zym::Shell shell(zym::InterfaceFile::defaultFolder(), modal);
    shell.startUp();
    // zymotica FILE: that laboratory document instead of an untitled one.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() >= 2) shell.documents().openDocument(arguments.at(1));
    return shell.mainLoop();
}
