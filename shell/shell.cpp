/*
 * Implements the shell's window and command plumbing: alert titles, a wrapper around the modal
 * services that applies the enabling rules before and after each wait, the single about,
 * preferences and guide windows, the run speed and the random seed, window centring, and command
 * dispatch. Controls and menu actions carry a four-character code in a property. wireCommands and
 * wireMenuCommands connect them to dispatchCommand. It runs the window handler for the laboratory
 * or lecture window, then the application handler, then standardCommand when that handler
 * declines, and finally reapplies the enabling rules.
 */
#include "shell/shell.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include "model/ui_text.h"
#include "shell/command_codes.h"
#include "shell/laboratory_window.h"
#include "shell/platform/controls.h"
#include "shell/platform/form_scale.h"
#include "shell/platform/modal_services.h"
#include "shell/platform/pictures.h"
#include "shell/help/guide_window.h"
#include "shell/platform/interface_translation.h"
#include "shell/preferences/preferences.h"
#include "shell/preferences/preferences_window.h"
#include "shell/widgets/view_switch.h"

#include <QAbstractButton>

#include <algorithm>
#include <QComboBox>

namespace zym {

QString untitledTitle() { return QCoreApplication::translate("Shell", "sans nom"); }

// The "Failure" text's %1 is replaced by the step, so errorTitle("createWindow") gives that text
// with "createWindow" in place of %1.
QString errorTitle(const QString& step)
{
    return QString::fromStdString(withArguments(uiTextUtf8("Failure", "Erreur %1"), {step.toStdString()}));
}

// A modal window shows the menus as the state is when it opens, and the
// state it leaves is shown when it closes.
class Shell::EnablingAroundModal final : public ModalServices {
public:
    // Only references are kept: the wrapped services and the rules must outlive this wrapper.
    EnablingAroundModal(ModalServices& modal, EnablingRules& enabling) : modal_(modal), enabling_(enabling) {}

    // The return type is deduced from wait, so the void noteAlert and the value-returning dialogs
    // share one path.
    template <typename Wait>
    auto around(Wait wait)
    {
        enabling_.apply();
        // After's destructor runs once wait() has produced its value, or if it throws. The second
        // apply therefore sees the state the modal window left.
        struct After {
            EnablingRules& enabling;
            ~After() { enabling.apply(); }
        } after{enabling_};
        return wait();
    }

    void noteAlert(const QString& message, const QString& detail) override
    {
        return around([&] { modal_.noteAlert(message, detail); });
    }
    QString saveFileName(const QString& title, const QString& proposedName, const QString& filter) override
    {
        return around([&] { return modal_.saveFileName(title, proposedName, filter); });
    }
    QString openFileName(const QString& title, const QString& acceptText, const QString& filters) override
    {
        return around([&] { return modal_.openFileName(title, acceptText, filters); });
    }
    bool pageSetupDialog(QPrinter& pageFormat) override
    {
        return around([&] { return modal_.pageSetupDialog(pageFormat); });
    }
    bool printDialog(QPrinter& printer) override
    {
        return around([&] { return modal_.printDialog(printer); });
    }
    std::optional<std::vector<int>> chooseComparedExperiments(const QString& shown,
                                                              const std::vector<ComparisonCandidate>& candidates,
                                                              const std::vector<int>& chosen, int most) override
    {
        return around([&] { return modal_.chooseComparedExperiments(shown, candidates, chosen, most); });
    }
    std::optional<ComparisonChoice> chooseComparison(const QString& shown, const std::vector<ComparisonCandidate>& candidates,
                                                     const std::vector<int>& chosen, int most,
                                                     const QString& title) override
    {
        return around([&] { return modal_.chooseComparison(shown, candidates, chosen, most, title); });
    }
    std::optional<int> askNumber(const QString& title, const QString& question, int value, int minimum, int maximum,
                                 const QString& acceptText) override
    {
        return around([&] { return modal_.askNumber(title, question, value, minimum, maximum, acceptText); });
    }

private:
    ModalServices& modal_;
    EnablingRules& enabling_;
};

Shell::Shell(QString interfaceFolder, ModalServices& modal)
    : modal_(modal),
      modalAround_(std::make_unique<EnablingAroundModal>(modal, enabling_)),
      interface_(std::move(interfaceFolder)),
      geometry_(standardScreenGeometry())
{
    // The drawn pictures come with the interface file.
    setPictureFolder(interface_.folder());
}

Shell::~Shell()
{
    // Each window is deleted through its QPointer. One already destroyed by WA_DeleteOnClose reads
    // as null, and deleting null does nothing.
    delete laboratory_.data();
    delete modifications_.data();
    delete lecture_.data();
    delete properties_.data();
    delete about_.data();
    delete preferences_.data();
    delete guide_.data();
    // The filter is removed before the menus' window goes, so events sent during its destruction
    // no longer reach eventFilter, whose close handling calls requestQuit.
    if (menuWindow_) menuWindow_->removeEventFilter(this);
    delete menuWindow_.data();
}

LaboratoryWindow* Shell::laboratoryWindow() const { return laboratory_.data(); }

QMainWindow* Shell::menuWindow() const { return menuWindow_.data(); }

QWidget* Shell::auxiliaryControl(ControlId id) const
{
    // Null both for a name never stored and for one stored as null after a failed lookUpControl.
    const auto it = auxiliaryControls_.find(controlName(id));
    return it == auxiliaryControls_.end() ? nullptr : it->second.data();
}

QWidget* Shell::lookUpControl(QWidget* window, ControlId id)
{
    // A null window counts as a missing control: it is reported and null is returned.
    QWidget* control = window ? window->findChild<QWidget*>(controlName(id)) : nullptr;
    if (!control) showErrorAlert(errorTitle("integrerControle"), id.number);
    return control;
}

void Shell::showErrorAlert(const QString& label, int32_t number, const QString& explanation)
{
    // The detail is the number alone, or the number, a newline and the explanation: number 3 with
    // "disk full" gives "3\ndisk full".
    modal().noteAlert(label, explanation.isEmpty() ? QString::number(number)
                                                  : QString::number(number) + QLatin1Char('\n') + explanation);
}

void Shell::showNotice(const QString& message, const QString& detail) { modal().noteAlert(message, detail); }

void Shell::showGuide()
{
    // One guide: asked again, it comes to the front where the reader left it.
    if (!guide_) {
        // WA_DeleteOnClose turns guide_ null once the window is closed, so the next call builds a
        // fresh guide.
        auto* guide = new GuideWindow(installedInterfaceLanguage());
        guide->setAttribute(Qt::WA_DeleteOnClose);
        guide_ = guide;
        placeOverFront(guide);
    }
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

void Shell::showPreferences()
{
    // One preferences window: asked again, it comes to the front.
    if (!preferences_) {
        QStringList speeds;
        // The speed names are taken from the menu items, in the order normal, fast, maximum, so
        // the window shows the menus' own wording.
        for (const MenuItemId id : {ui::kNormalSpeedItem, ui::kFastSpeedItem, ui::kMaximumSpeedItem})
            speeds << menus_.menu(id.menu).itemText(id.item);
        // On confirmation the preferences are written, the speed takes effect, and the enabling
        // rules reapply so the menus follow.
        auto* window = new PreferencesWindow(speeds, [this](const Preferences& chosen) {
            writePreferences(chosen);
            setRunSpeed(chosen.speed);
            enabling_.apply();
        });
        window->setAttribute(Qt::WA_DeleteOnClose);
        preferences_ = window;
        window->showPreferences(readPreferences());
        // Sized before placing: placeOverFront centres using the window's size.
        window->adjustSize();
        placeOverFront(window);
    }
    preferences_->show();
    preferences_->raise();
    preferences_->activateWindow();
}

void Shell::showAbout()
{
    // One about window: asked again, it comes to the front.
    if (!about_) {
        QWidget* about = interface_.createWindow("à propos");
        // A window the interface file cannot make leaves no about window and no alert.
        if (!about) return;
        about->setAttribute(Qt::WA_DeleteOnClose);
        // Reparenting to null with Qt::Window makes the form a top-level window of its own.
        about->setParent(nullptr, Qt::Window);
        makeWindowScalable(about, kSmallestWindowScale);
        // The version is the build's, not one written in the interface file;
    // the seed the laboratory's chance started from follows it.
        if (auto* version = about->findChild<QLabel*>(QStringLiteral("aboutVersion")))
            version->setText(QCoreApplication::translate("Shell", "version %1 · graine %2")
                                 .arg(QStringLiteral(ZYM_VERSION))
                                 .arg(startingSeed_));
        // Both the platform's Close key and Escape close the window; closing deletes it and clears
        // about_.
        for (const QKeySequence& key : {QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)}) {
            auto* shortcut = new QShortcut(key, about);
            connect(shortcut, &QShortcut::activated, about, &QWidget::close);
        }
        about_ = about;
        about->adjustSize();
        placeOverFront(about);
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void Shell::useRunSpeed(RunSpeed speed)
{
    state.runSpeed = speed;
    // Fast runs four steps per tick; Normal and Maximum run one.
    eventTurn_.setStepsPerTick(speed == RunSpeed::Fast ? 4 : 1);
}

void Shell::setRunSpeed(RunSpeed speed)
{
    useRunSpeed(speed);
    // useRunSpeed applies the speed; keepRunSpeed is given the same speed for the next start.
    keepRunSpeed(speed);
}

void Shell::restoreRunSpeed()
{
    // The stored speed is applied without being passed to keepRunSpeed again.
    useRunSpeed(readPreferences().speed);
}

void Shell::seedRandom(uint32_t seed)
{
    // The seed is kept so the about window can show it.
    startingSeed_ = seed;
    random_.setSeed(seed);
}

void Shell::placeOverFront(QWidget* window) const
{
    // The laboratory when it is visible, else the menus' window. If neither is visible the window
    // is left where it is.
    QWidget* over = laboratory_ && laboratory_->isVisible() ? static_cast<QWidget*>(laboratory_.data()) : menuWindow_.data();
    if (!window || !over || !over->isVisible()) return;
    // Before a window is first shown its frame can be smaller than its size, so the larger of the
    // two is used.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    // Centre (800,500) and size 400×300 give the top-left corner (600,350).
    QPoint at = over->frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    if (const QScreen* screen = over->screen()) {
        const QRect free = screen->availableGeometry();
        // The upper bound falls back to the free area's left edge when the window is wider than
        // the screen. std::clamp then gets hi ≥ lo and pins the window to the left edge.
        at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - size.width())));
        at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - size.height())));
    }
    window->move(at);
}

// --- commands ---

void Shell::wireCommands(QWidget* window)
{
    // Buttons send on clicked, pop-ups on activated and view switches on userChanged. Other
    // widgets with a code are ignored. The source window is read when the command is sent.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QVariant code = w->property(kCommandCodeProperty);
        if (!code.isValid()) continue;
        const FourCharCode c = code.toUInt();
        const auto send = [this, w, c] { dispatchCommand(c, w->window()); };
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            connect(button, &QAbstractButton::clicked, this, send);
        else if (auto* popUp = qobject_cast<QComboBox*>(w))
            connect(popUp, &QComboBox::activated, this, send);
        else if (auto* viewSwitch = qobject_cast<ZymViewSwitch*>(w))
            connect(viewSwitch, &ZymViewSwitch::userChanged, this, send);
    }
}

void Shell::wireMenuCommands()
{
    for (const BarMenu& m : menus_.all()) {
        // A bar menu with no QMenu contributes no actions.
        if (!m.menu()) continue;
        for (QAction* action : m.menu()->actions()) {
            const QVariant code = action->property(kCommandCodeProperty);
            if (!code.isValid()) continue;
            const FourCharCode c = code.toUInt();
            // The check mark follows the flag the command sets: the enabling
            // rules put it back after the command.
            connect(action, &QAction::triggered, this, [this, c] { dispatchCommand(c, QApplication::activeWindow()); });
        }
    }
}

void Shell::dispatchCommand(FourCharCode code, QWidget* sourceWindow)
{
    // The laboratory window and "lecture" have a window handler; it never
    // consumes a command, so every command then reaches the application's.
    const bool hasWindowHandler =
        sourceWindow && ((laboratory_ && sourceWindow == laboratory_.data()) || (lecture_ && sourceWindow == lecture_.data()));
    // The window handler's status is not used: the application handler always runs next.
    if (hasWindowHandler) windowCommandHandler(code);
    // Only kEventNotHandled falls through to the platform's own quit and close.
    if (applicationCommandHandler(code) == kEventNotHandled) standardCommand(code);
    // The rules reapply after every command, whichever handler took it.
    enabling_.apply();
}

void Shell::standardCommand(FourCharCode code)
{
    if (code == cmd::kQuit) {
        requestQuit();
    } else if (code == cmd::kClose) {
        QWidget* target = QApplication::activeWindow();
        // With no active window, the close command falls to the laboratory if one exists.
        if (!target && laboratory_) target = laboratory_.data();
        // The laboratory closes through its own flow, not through the
        // platform's close: a platform close in progress would let the
        // title bar's close, asked while the prompt waits, take the window
        // away whatever the prompt's answer.
        if (target && target == laboratory_.data()) closeLaboratory();
        else if (target) target->close();
    }
}

}  // namespace zym
