#pragma once
// Temporary files of writes under way, removed when the program is ended by
// SIGINT, SIGTERM or SIGHUP (Ctrl-C, kill, a closed terminal): an
// interrupted write leaves the old file whole and nothing beside it.
//
// The signal handler only unlinks names kept in static buffers, then ends
// the program as the signal's default action would: it is async-signal-safe.
// It is installed whenever a temporary file is held, and only for a signal
// whose action is the default: a signal the program ignores (nohup) or
// handles itself keeps its own action.

#include <signal.h>

namespace zym {

// Installs the handler for those of SIGINT, SIGTERM and SIGHUP whose action
// is the default.
void removeTemporaryFilesOnSignals();

// Keeps `path` for removal on a signal; -1 when every place is taken (the
// file is then only removed by its writer).
int holdTemporaryFile(const char* path);
// Forgets a path held: it was renamed into place or removed.
void releaseTemporaryFile(int slot);

// SIGINT, SIGTERM and SIGHUP held back while a temporary file is made or
// renamed, so the name is never on the disk without being held.
class SignalsHeldBack {
public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

private:
    sigset_t previous_;  // the thread's signal mask before
};

}  // namespace zym
