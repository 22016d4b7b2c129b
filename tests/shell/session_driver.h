#pragma once
// Random sessions on the real window. From a seed, the driver plays a user
// who clicks anything in any order: every enabled menu item, every visible
// and enabled control of every window (buttons, pop-ups, sliders, the view
// switch, text fields), Return, closing windows, bringing one to the front,
// and short waits that let a run go on. It uses the program only as a user
// could: a disabled item or control, or one hidden, is not clickable, and
// while a modal window is up only that window answers. The dialogs are
// answered by the driver too (cancelled or confirmed, files that exist, do
// not exist, or are damaged, places that cannot be written).
//
// After every step it checks the laboratory whole: the experiment chain, the
// agent table, the counts, the experiments list, the edit mode against what
// is shown, the menus and controls against the enabling rules written once
// as a function of the state, and a saved laboratory against its file.
//
// A step taken inside a run or inside the save-changes prompt is taken from
// the turn they give the platform, as the user's click would arrive there.
// The sequence is logged so that a seed replays exactly.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace zym::test {

struct SessionResult {
    int steps = 0;      // user steps taken
    int restarts = 0;   // the program was quit and started again
    int longestRun = 0; // days of the longest run seen
    int deepest = 0;    // steps taken inside steps (runs, prompts), at most
    std::vector<std::string> log;       // one line per step, and what came of it
    std::vector<std::string> failures;  // broken invariants, with their step
};

struct SessionOptions {
    // Title-bar closes go through the window system, and while a modal
    // window is up the user may also click the title bars of the windows it
    // blocks (the platform drops what the modal window blocks). Off, the
    // driver plays as it did before, for the seeds found then.
    bool titleBarsUnderModal = true;
    // The laboratory window's size at start, as a scale of its form.
    double scale = 1.0;
};

// Plays `steps` user steps from `seed` in a fresh program over the interface
// folder, with its files in workDir (which must exist).
SessionResult runSession(uint32_t seed, int steps, const QString& interfaceFolder, const QString& workDir,
                         SessionOptions options = {});

// The last lines of the log and the failures, for a test's message.
std::string describeSession(uint32_t seed, const SessionResult& result, int logLines = 40);

}  // namespace zym::test
