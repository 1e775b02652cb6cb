#include <csignal>
#include <cstdio>
#include <vector>

#include "dwfhost/commands.h"
#include "dwfhost/failure.h"
#include "dwfhost/interruption.h"
#include "dwfhost/text.h"

int main(int argc, char** argv) {
    constexpr int kFailed = 1;
    constexpr int kBadUsage = 2;

    // A file that outgrows its limit is then a failed write, which is cleaned up after.
    std::signal(SIGXFSZ, SIG_IGN);
    dwfhost::interruption::catchSignals();
    try {
        dwfhost::run(dwfhost::parseArguments(std::vector<std::string_view>(argv + 1, argv + argc)));
        return 0;
    } catch (const dwfhost::BadUsage& usage) {
        // The reason may echo a word of the caller's, which could hold anything.
        std::fprintf(stderr, "dwfhost: %s; see dwfhost --help\n",
                     dwfhost::oneField(usage.reason).c_str());
        return kBadUsage;
    } catch (const dwfhost::Failure& failure) {
        std::fprintf(stderr, "dwfhost: %s\n", failure.message().c_str());
        return kFailed;
    }
}
