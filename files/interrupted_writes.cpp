#include "files/interrupted_writes.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace zym {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A few writes at once is plenty: a program writes its files one by one.
struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<bool> held{false};  // `path` is complete and on the disk
    char path[PATH_MAX];
};
Slot slots[8];
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the flags");

void removeHeldFiles(int signal)
{
    for (Slot& slot : slots)
        if (slot.held.load(std::memory_order_acquire)) ::unlink(slot.path);
    // Then the end the signal would have brought: the default action, which
    // runs as soon as this handler returns and the signal is unblocked.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void removeTemporaryFilesOnSignals()
{
    for (int signal : kEndingSignals) {
        struct sigaction now {};
        if (::sigaction(signal, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) || now.sa_handler != SIG_DFL) continue;
        struct sigaction ours {};
        ours.sa_handler = removeHeldFiles;
        sigemptyset(&ours.sa_mask);
        for (int other : kEndingSignals) sigaddset(&ours.sa_mask, other);
        ours.sa_flags = SA_RESTART;
        ::sigaction(signal, &ours, nullptr);
    }
}

int holdTemporaryFile(const char* path)
{
    if (std::strlen(path) >= PATH_MAX) return -1;
    removeTemporaryFilesOnSignals();
    for (int k = 0; k < int(std::size(slots)); ++k) {
        bool free = false;
        if (!slots[k].taken.compare_exchange_strong(free, true)) continue;
        std::strcpy(slots[k].path, path);
        slots[k].held.store(true, std::memory_order_release);
        return k;
    }
    return -1;
}

void releaseTemporaryFile(int slot)
{
    if (slot < 0 || slot >= int(std::size(slots))) return;
    slots[slot].held.store(false, std::memory_order_release);
    slots[slot].taken.store(false, std::memory_order_release);
}

SignalsHeldBack::SignalsHeldBack()
{
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : kEndingSignals) sigaddset(&ending, signal);
    ::pthread_sigmask(SIG_BLOCK, &ending, &previous_);
}

SignalsHeldBack::~SignalsHeldBack() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace zym
