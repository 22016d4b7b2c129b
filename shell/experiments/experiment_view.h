#pragma once
// The graph view of the laboratory window: the stored experiments listed
// newest first, the chosen one drawn at its scale and scroll position with
// its agent and population settings, and what the user does with it
// (comment, delete, merge, change the scale, export, compare with others).
// The shown experiment's agent is read from the experiment and shown, never
// selected: the laboratory's agents stay as they are. The population
// controls show its settings; leaving gives back the ones saved on entry.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "model/infectious_agent.h"
#include "model/laboratory.h"

class QWidget;

namespace zym {

class LaboratoryWindow;
class Shell;

class ExperimentView {
public:
    explicit ExperimentView(Shell& shell) : shell_(shell) {}

    // 'comm' applies the view switch as the user set it; 'labo' and 'graf'
    // set it first.
    enum class ViewChoice { AsSwitched, Laboratory, Graph };
    void switchView(ViewChoice choice);
    // 'mexp': the experiment chosen in the list.
    void showListedExperiment();
    // 'sexp': deletes the experiment chosen in the list.
    void deleteListedExperiment();
    // 'fexp': merges the experiments run like the one shown.
    void mergeShownExperiment();
    // One scale larger ('aech') or smaller ('dech'), the newest days in view.
    void increaseScale();
    void decreaseScale();
    // 'rexp' opens the comment editor on the shown experiment's label;
    // 'ok  ' in comment editing stores it.
    void beginCommentEditing();
    void confirmComment();
    // The shown experiment's days as comma-separated values, and the graph
    // area as a PNG image, each into a file the user names.
    void exportShownExperiment();
    void exportGraphImage();
    // 'cmpr': the shown experiment compared with up to two others the user
    // picks, in the order picked, fitted to the longest; 'ncmp': no longer.
    void compareExperiments();
    void stopComparing();
    // Shows experiment k (1 = oldest) and compares it with `others`, in
    // that order: what `zymotica --report --compare` does.
    // False when a position is not an experiment's.
    bool showComparison(int k, const std::vector<int>& others);

    // The laboratory as its document holds it, with the introduction the
    // laboratory offers.
    std::vector<uint8_t> encodedLaboratory();

    // Marks in the experiments list the runs whose epidemic never started.
    void markExperimentsNotStarted();

    // The coverage label of a coverage slider: its value x 5 and "%".
    static void showCoverageLabel(QWidget* slider, QWidget* label);

    // The graph's area in the window: where the graph draws, and what the
    // image export holds.
    Rect graphArea() const;

    // A document was opened into the window: the comparison it kept shows
    // the next time the graph view opens, and its title goes to the page.
    void comparisonOpened(const std::vector<int>& positions, const std::string& title);

    // The laboratory view's areas as they look outside the graph view.
    void repaintLaboratoryAreas();
    // The graph view's band and graph drawn again, as they are.
    void repaintGraphView();

private:
    // The graph's whole band, field and curve areas together, on one background.
    void paintGraphBand();
    LaboratoryWindow* window() const;
    void enterGraphView();
    void leaveGraphView();
    void showExperimentSettings();
    // Compares the shown experiment with `others`, in that order.
    void compareShownWith(const std::vector<int>& others);
    // Loads the shown experiment's scale and scroll position and draws it.
    void drawShownExperiment();
    // The day counter and the particle count: the current experiment's last
    // recorded day, or blank when not shown.
    void showCounters(bool shown);
    // The shown experiment in words, where the counters are in the
    // laboratory view: infected, the particles' peak, the days it lasted.
    void showSummary();
    // What the window does after the store deleted the experiment of a list item.
    void experimentDeleted(int item);
    // Writes a file whole or not at all; a failure gives the error alert.
    void saveWhole(const QString& path, const QString& failureLabel, const QByteArray& bytes);
    // The file the user names for an export; empty when cancelled.
    QString askExportFile(const QString& title, const QString& suffix, const QString& filter);

    Shell& shell_;
    // The comparison an opened document kept, the one on show first, until
    // the graph view shows it.
    std::vector<int> openedComparison_;
    const LaboratoryWindow* openedInto_ = nullptr;
    PopulationSettings savedSettings_;
};

}  // namespace zym
