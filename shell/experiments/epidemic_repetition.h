#pragma once
// 'répé': the epidemic repeated on many new populations with the current
// agent and population settings, without drawing them, in a laboratory of
// its own that draws from the window's random sequence (so a window started
// from a seed repeats what the batch tool runs from it). A progress window
// counts the runs and the time left and cancels; the window stays
// responsive. The runs end as one averaged experiment added to the
// laboratory, shown in the graph view with how many runs never started.
//
// Cancelling keeps the runs finished so far; closing the laboratory or
// quitting cancels and keeps nothing. Without room for the average in the
// laboratory the user is told, and nothing changes.

#include <QString>

namespace zym {

class LaboratoryWindow;
class Shell;

class EpidemicRepetition {
public:
    // The number of runs asked for, and the number offered the first time.
    static constexpr int kFewestRuns = 2;
    static constexpr int kMostRuns = 1000;
    static constexpr int kFirstOffer = 20;
    // A turn given to the platform at most this often while runs go on.
    static constexpr int kTurnMs = 40;

    EpidemicRepetition(Shell& shell, LaboratoryWindow& window) : shell_(shell), window_(window) {}

    // The whole command: asks for the number of runs, runs them and adds
    // their average.
    void run();

    // "3 épidémies sur 20 n'ont pas démarré", and its forms for none and one.
    static QString notStartedText(int notStarted, int runs);
    // "environ 1 min 20 s".
    static QString timeLeftText(qint64 ms);

private:
    bool stillOpen() const;
    QString question() const;
    void showNoRoom();

    Shell& shell_;
    LaboratoryWindow& window_;
};

}  // namespace zym
