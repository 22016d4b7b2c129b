/*
 * Finds the folder of interface definitions, checks it, and builds a hidden window from a named
 * definition's file. createWindow looks the name up in kInterfaceDefinitions and reads the file
 * with WidgetLoader. It then walks the window and all its descendant widgets and actions, turning
 * command texts into four-character code properties, adding divider items to pop-ups and attaching
 * standard shortcuts. open and createWindow each clear failure_ first and leave a translated
 * message there on failure, so it describes only the last call.
 */
#include "shell/interface/interface_file.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMetaEnum>
#include <QWidget>
#include <cstring>

#include "shell/interface/widget_loader.h"
#include "shell/platform/controls.h"
#include "shell/platform/four_char_code.h"
#include "shell/platform/menus.h"

namespace zym {
namespace {

// The interface file writes a command as the user sees it ("népi"); the code
// is kept as its four MacRoman bytes. A text that is not a code is dropped.
void readCommand(QObject* object)
{
    const QVariant text = object->property("command");
    if (!text.isValid()) return;
    if (const auto code = fourCharCodeFromText(text.toString()))
        object->setProperty(kCommandCodeProperty, QVariant::fromValue<uint>(*code));
}

void readStandardKey(QAction* action)
{
    const QString name = action->property("standardKey").toString();
    if (name.isEmpty()) return;
    bool ok = false;
    // The standardKey property names a QKeySequence::StandardKey enumerator such as "Copy"; an
    // empty or unknown name leaves the action's shortcuts untouched.
    const int key = QMetaEnum::fromType<QKeySequence::StandardKey>().keyToValue(name.toLatin1().constData(), &ok);
    if (!ok) return;
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::StandardKey(key));
    // Without a desktop's key theme some standard keys have no binding;
    // the usual ones stand in for them.
    if (keys.isEmpty()) {
        if (name == QLatin1String("SaveAs")) keys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        else if (name == QLatin1String("Quit")) keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
        else if (name == QLatin1String("Close")) keys << QKeySequence(Qt::CTRL | Qt::Key_W);
        else if (name == QLatin1String("Preferences")) keys << QKeySequence(Qt::CTRL | Qt::Key_Comma);
        else if (name == QLatin1String("HelpContents")) keys << QKeySequence(Qt::Key_F1);
    }
    // Replaces any shortcuts the action had; a key with no binding and no fallback above leaves it
    // with none.
    action->setShortcuts(keys);
}

}  // namespace

QString InterfaceFile::defaultFolder()
{
    // Beside the program in the build, under share/ once installed.
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString beside = programs.filePath(QStringLiteral("Zymotica"));
    const QString installed = programs.filePath(QStringLiteral("../share/zymotica/Zymotica"));
    // The folder beside the program wins when it exists, and also when neither exists, so open
    // then reports the missing folder under that path.
    return QFileInfo(beside).isDir() || !QFileInfo(installed).isDir() ? beside : QDir::cleanPath(installed);
}

bool InterfaceFile::open() const
{
    const QFileInfo folder(folder_);
    // A path that exists and is a directory leaves failure_ empty and returns true.
    failure_.clear();
    if (!folder.exists())
        failure_ = QCoreApplication::translate("InterfaceFile", "%1 : le dossier de l'interface n'existe pas")
                       .arg(QDir::toNativeSeparators(folder_));
    else if (!folder.isDir())
        failure_ = QCoreApplication::translate("InterfaceFile", "%1 : ce n'est pas un dossier")
                       .arg(QDir::toNativeSeparators(folder_));
    return failure_.isEmpty();
}

QString InterfaceFile::filePath(const char* name) const
{
    // Exact, case-sensitive match on the definition's name; the first match wins, and an unknown
    // name gives an empty path.
    for (const InterfaceDefinition& d : kInterfaceDefinitions)
        if (std::strcmp(d.name, name) == 0) return QDir(folder_).filePath(QString::fromLatin1(d.fileName));
    return {};
}

QWidget* InterfaceFile::createWindow(const char* name) const
{
    const QString path = filePath(name);
    failure_.clear();
    if (path.isEmpty()) {
        failure_ = QCoreApplication::translate("InterfaceFile", "%1 : aucune définition de ce nom")
                       .arg(QString::fromUtf8(name));
        return nullptr;
    }
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    // Checked before opening, so a missing file gets its own message rather than the system's
    // error string.
    if (!QFileInfo::exists(path)) {
        failure_ = QCoreApplication::translate("InterfaceFile", "%1 : le fichier n'existe pas").arg(shown);
        return nullptr;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        failure_ = QCoreApplication::translate("InterfaceFile", "%1 : lecture impossible (%2)")
                       .arg(shown, file.errorString());
        return nullptr;
    }
    WidgetLoader loader;
    // No parent: the caller owns the returned window, and on any failure nothing is built.
    QWidget* window = loader.load(&file, nullptr);
    if (!window) {
        failure_ = QCoreApplication::translate("InterfaceFile", "%1 : ce n'est pas une fenêtre lisible (%2)")
                       .arg(shown, loader.errorString());
        return nullptr;
    }
    // Kept hidden so that the caller chooses when to show it.
    window->hide();

    markWindowContent(window);
    readCommand(window);
    // findChildren searches recursively, so nested widgets get their command codes too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        readCommand(w);
        if (auto* popUp = qobject_cast<QComboBox*>(w)) makeDividerItems(popUp);
    }
    // Actions anywhere in the window get their command code and their shortcuts.
    for (QAction* a : window->findChildren<QAction*>()) {
        readCommand(a);
        readStandardKey(a);
    }
    return window;
}

}  // namespace zym
