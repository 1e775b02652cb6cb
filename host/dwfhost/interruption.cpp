#include "dwfhost/interruption.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/files.h"

namespace dwfhost::interruption {
namespace {

/// Those that the system sends for a fault of this program's own, which must go to whatever handled
/// them before, as a sanitizer does, by the very instruction that failed, which runs again.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

/// Every other signal whose action by default ends the process: SIGKILL alone cannot be caught.
constexpr int kEnding[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTRAP, SIGABRT,   SIGUSR1,
                           SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                           SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,    SIGSYS};

/// What the handler reads: plain storage, changed only while the signals are held.
struct Draft {
    int folder = -1;
    int file = -1;
    char name[NAME_MAX + 1] = {};
};

Draft registered;

/// What each caught signal did before, which it does again once the draft is gone.
struct sigaction before[NSIG];

bool isFault(int signal) {
    return std::ranges::find(kFaults, signal) != std::end(kFaults);
}

/// Those that are caught, and that wait while a draft is made or moved, as another process may send
/// any of them.
sigset_t signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kFaults) sigaddset(&set, signal);
    for (const int signal : kEnding) sigaddset(&set, signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
    return set;
}

/// Only what is safe in a handler: no allocation, no lock, no `errno` that anyone reads after.
void removeTheDraft() {
    const Draft& draft = registered;
    if (draft.folder < 0) return;
    struct stat named {};
    struct stat held {};
    if (fstatat(draft.folder, draft.name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        fstat(draft.file, &held) == 0 && platform::sameFile(named, held)) {
        unlinkat(draft.folder, draft.name, 0);
    }
}

void onSignal(int signal, siginfo_t* info, void*) {
    removeTheDraft();
    // A fault that another process sent is none of this program's own, whatever handled faults
    // before, and ends it as though it had not been caught.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    const bool sentFault = isFault(signal) && info->si_code <= 0;
    sigaction(signal, sentFault ? &byDefault : &before[signal], nullptr);
    // The instruction that failed runs again, and fails to what handled it before.
    if (isFault(signal) && info->si_code > 0 && info->si_code != SI_KERNEL) return;
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // What handled it before let the process go on; going on without the draft would be wrong.
    _exit(128 + signal);
}

}  // namespace

void catchSignals() {
    struct sigaction caught {};
    caught.sa_sigaction = onSignal;
    caught.sa_flags = SA_SIGINFO;
    caught.sa_mask = signals();
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&caught.sa_mask, signal) == 1 &&
            sigaction(signal, nullptr, &before[signal]) == 0 &&
            before[signal].sa_handler != SIG_IGN) {
            sigaction(signal, &caught, nullptr);
        }
    }
}

Held::Held() {
    const sigset_t held = signals();
    pthread_sigmask(SIG_BLOCK, &held, &before_);
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

Held::~Held() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void setDraft(int folder, int draft, std::string_view name) {
    if (name.size() > NAME_MAX) throw std::length_error("a draft's name is longer than NAME_MAX");
    const Held held;
    registered.folder = folder;
    registered.file = draft;
    *std::ranges::copy(name, registered.name).out = '\0';
}

void forgetDraft() {
    const Held held;
    registered.folder = -1;
}

}  // namespace dwfhost::interruption
