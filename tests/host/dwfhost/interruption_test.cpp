/*
 * Kills a child process with SIGTERM while it has a draft registered, then checks from the parent
 * how the child ended and which names its folder still holds.
 */
#include "dwfhost/interruption.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/child_process.h"
#include "support/scratch_directory.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using support::namesIn;

// What the child does between registering its draft and raising the signal.
enum class Before { Nothing, Moved, Forgotten };

// Another file under the draft's name is someone else's, and a draft that was forgotten has gone
// on to be the output.
TEST(Interruption, RemovesTheDraftOnlyWhileItsNameHoldsIt) {
    const struct {
        Before before;
        Names left;
    } cases[] = {
        {Before::Nothing, {}},
        {Before::Moved, {".draft", "moved"}},
        {Before::Forgotten, {".draft"}},
    };
    for (const auto& [before, left] : cases) {
        const support::ScratchDirectory folder;
        const pid_t child = support::startProcess({}, [&, before = before](char**) {
            interruption::catchSignals();
            const int held = open(folder.path().c_str(), O_PATH | O_DIRECTORY);
            const int draft = openat(held, ".draft", O_CREAT | O_EXCL | O_RDWR, 0600);
            interruption::setDraft(held, draft, ".draft");
            if (before == Before::Moved) {
                renameat(held, ".draft", held, "moved");
                // The rename freed the name, so O_EXCL succeeds and `.draft` is now a different
                // file from the one `draft` holds open; both names must stay.
                close(openat(held, ".draft", O_CREAT | O_EXCL | O_RDWR, 0600));
            }
            // The name still holds the very draft here, so only the forgetting can keep it.
            if (before == Before::Forgotten) interruption::forgetDraft();
            raise(SIGTERM);
        });
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The signal must still end the child: a handler that cleaned up and called exit would
        // fail WIFSIGNALED.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        EXPECT_EQ(namesIn(folder.path()), left) << static_cast<int>(before);
    }
}

}  // namespace
}  // namespace dwfhost
