#pragma once
// The interface file "Zymotica": a folder of Qt Designer files, one per
// window and one for the menu bar, loaded at run time so that a layout can be
// changed without building.

#include <QString>

class QWidget;
class QMainWindow;

namespace zym {

// The definitions of the interface file and the file that holds each.
struct InterfaceDefinition {
    const char* name;      // as the code names it: "laboratoire", "à propos"
    const char* fileName;  // inside the folder
};
inline constexpr InterfaceDefinition kInterfaceDefinitions[] = {
    {"laboratoire", "laboratoire.ui"},   {"modifications", "modifications.ui"},
    {"lecture", "lecture.ui"},           {"propriétés", "proprietes.ui"},
    {"à propos", "a_propos.ui"},         {"barre de menus", "barre_de_menus.ui"},
};

class InterfaceFile {
public:
    // The folder beside the executable.
    static QString defaultFolder();

    explicit InterfaceFile(QString folder) : folder_(std::move(folder)) {}

    // Whether the folder is there: false is the "createNibRef" failure.
    bool open() const;
    // Why the last open() or createWindow() failed, in the interface's
    // language: the folder or file and the cause. Empty after a success.
    const QString& lastFailure() const { return failure_; }
    const QString& folder() const { return folder_; }

    // Creates the window of that definition, hidden and without a parent;
    // null when its file is missing or unreadable. Its content root is
    // marked for control bounds, and commands carried by its controls are
    // read into each control's "commandCode" property.
    QWidget* createWindow(const char* name) const;

private:
    QString filePath(const char* name) const;

    QString folder_;
    mutable QString failure_;
};

// The dynamic property holding a control's or action's command as a number.
inline constexpr const char* kCommandCodeProperty = "commandCode";

}  // namespace zym
