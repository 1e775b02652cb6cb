#include "dwfhost/interruption.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace dwfhost::interruption {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

/// What the handler reads: plain storage, changed only while the signals are held.
struct Draft {
    int folder = -1;
    int file = -1;
    char name[NAME_MAX + 1] = {};
};

Draft registered;

sigset_t signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals) sigaddset(&set, signal);
    return set;
}

/// Only what is safe in a handler: no allocation, no lock, no `errno` that anyone reads after.
void removeTheDraft() {
    const Draft& draft = registered;
    if (draft.folder < 0) return;
    struct stat named {};
    struct stat held {};
    if (fstatat(draft.folder, draft.name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        fstat(draft.file, &held) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
        unlinkat(draft.folder, draft.name, 0);
    }
}

void onSignal(int signal) {
    removeTheDraft();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // The default action has ended the process; going on without the draft would be wrong.
    _exit(128 + signal);
}

}  // namespace

void catchSignals() {
    struct sigaction caught {};
    caught.sa_handler = onSignal;
    caught.sa_mask = signals();
    for (const int signal : kSignals) {
        struct sigaction found {};
        if (sigaction(signal, nullptr, &found) == 0 && found.sa_handler != SIG_IGN) {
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
