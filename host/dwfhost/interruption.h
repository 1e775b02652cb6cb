#pragma once

#include <signal.h>

#include <string_view>

/// What a signal that ends dwfhost does first: SIGINT, SIGTERM, SIGHUP and every other whose action
/// by default ends a process, SIGKILL alone aside, remove the output's draft, where it has a name
/// in its folder, and then end the process by that very signal, as though it had not been caught,
/// so that its parent learns what ended it. A fault of dwfhost's own goes on to what handled it
/// before, as a sanitizer does; one that another process sends is none of its own. There is one
/// draft at a time, since dwfhost makes one output, in one thread.
namespace dwfhost::interruption {

/// Catches those signals from now on, but for one that was ignored when dwfhost started, as under
/// `nohup`, which stays ignored.
void catchSignals();

/// While one lives, those signals wait in this thread, and act once it ends: what it
/// covers is done whole before any of them, or not begun.
class Held {
public:
    Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held();

private:
    sigset_t before_;
};

/// From now on the signals remove `name` from `folder`, though only while that name leads to the
/// file open as `draft`: another file under it is someone else's. Both descriptors stay open until
/// `forgetDraft`. The name is one that the folder holds, no longer than `NAME_MAX`.
void setDraft(int folder, int draft, std::string_view name);

/// From now on the signals remove nothing.
void forgetDraft();

}  // namespace dwfhost::interruption
