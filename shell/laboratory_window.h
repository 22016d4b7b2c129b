#pragma once
// The laboratory window: the "laboratoire" form under the shared menus, its
// port image, its controls by signature and number, and the laboratory that
// lives with it. While a population is generated or a run is on the stack
// the window is never destroyed: closing it only hides it, and it goes away
// once the long operation has returned.

#include <QMainWindow>
#include <QPointer>

class QShortcut;

#include <map>
#include <memory>

#include "model/canvas.h"
#include "model/laboratory.h"
#include "shell/control_ids.h"
#include "shell/platform/form_scale.h"
#include "shell/platform/port_canvas.h"

namespace zym {

class CurveGraph;
class FieldRenderer;
class FormScaler;
class LaboratoryHost;
class Shell;
class ZymPort;

class LaboratoryWindow : public QMainWindow {
    Q_OBJECT
public:
    // Takes the loaded form as its content.
    LaboratoryWindow(Shell& shell, QWidget* form);
    ~LaboratoryWindow() override;

    Laboratory& laboratory() { return *laboratory_; }
    QWidget* form() const { return form_; }
    ZymPort* port() const { return port_; }
    PortCanvas& canvas() { return *canvas_; }
    // Flushes what was drawn since the last flush to the screen.
    void flushPort();
    // Paints the window's areas as they look before anything is drawn.
    void paintEmptyPort();
    // The frames around the field, the curve and the gauge.
    void repaintAreaFrames();
    static constexpr RgbColour kAreaFrameColour{0xB400, 0xAA00, 0x9800};

    // The window can take any size: its form is shown at the largest scale
    // that fits (never below kSmallestScale), centred on the window's colour.
    static constexpr double kSmallestScale = kSmallestWindowScale;
    double scale() const;
    QSize baseSize() const;
    // The window's size for the form at scale s, menus included.
    QSize windowSizeAt(double s) const;
    // Full screen and back ('plec', Escape).
    void toggleFullScreen();

    // Controls found at creation; null for a missing one.
    void storeControl(ControlId id, QWidget* control);
    QWidget* control(ControlId id) const;

    // The population settings as the controls hold them now, and put into them.
    PopulationSettings populationSettings() const;
    void showPopulationSettings(const PopulationSettings& settings);
    // The mobility pop-up is shown while the mobility display is on.
    void applyMobilityDisplay();
    int mobilitySetting() const;

    FieldRenderer& fieldRenderer();
    CurveGraph& curveGraph();
    LaboratoryHost& host() { return *host_; }

    // A new population with the settings the controls hold ('ok  ' in
    // population editing); a run started, or the one going paused or
    // resumed ('népi').
    void generatePopulation();
    void togglePauseOrRun();
    // 'rejo': the shown experiment's population generated again and run
    // again from the random states it kept, with its agent and settings,
    // in the laboratory view; a notice says why when it cannot be.
    void replayShownExperiment();

    // The notice over the field after a run whose epidemic never started:
    // shown in the laboratory view while the field holds that population,
    // gone once another run starts or another population is generated.
    QString runNotice() const { return runNotice_; }
    void applyRunNotice();
    // The infected so far and the contagious now, over the field's corner in
    // the laboratory view once the field's experiment has a recorded day.
    void applyLiveNumbers();

    // The epidemic is being repeated on many populations (in a laboratory
    // of its own: this one is untouched until the runs end).
    bool repeating() const { return repeating_; }

    // A long operation is on the stack while busy.
    bool busy() const { return busyDepth_ > 0; }
    // Hides the window and destroys it as soon as nothing runs in it.
    void dispose();
    bool disposed() const { return disposed_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter press the window's default button, as in a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class BusyScope;
    friend class EpidemicRepetition;
    void leaveBusy();
    // The notice after a population request that found no room.
    void showLaboratoryFull();
    // What the run that just ended leaves to say.
    void runEnded();
    void setRunNotice(const QString& notice);
    // The scale that fits the room the window gives its form, applied.
    void fitScale();
    // Everything the port shows, drawn again (at a new scale).
    void repaintPort();

    Shell& shell_;
    QWidget* form_;
    QWidget* stage_ = nullptr;
    QShortcut* leaveFullScreen_ = nullptr;
    std::unique_ptr<FormScaler> scaler_;
    ZymPort* port_ = nullptr;
    std::unique_ptr<Laboratory> laboratory_;
    std::unique_ptr<PortCanvas> canvas_;
    std::unique_ptr<LaboratoryHost> host_;
    std::unique_ptr<FieldRenderer> fieldRenderer_;
    std::unique_ptr<CurveGraph> curveGraph_;
    std::map<QString, QPointer<QWidget>> controls_;
    QString runNotice_;
    int busyDepth_ = 0;
    bool disposed_ = false;
    bool repeating_ = false;
};

// Marks a long operation on the window's stack for its scope.
class BusyScope {
public:
    explicit BusyScope(LaboratoryWindow& window) : window_(window) { ++window_.busyDepth_; }
    ~BusyScope() { window_.leaveBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    LaboratoryWindow& window_;
};

}  // namespace zym
