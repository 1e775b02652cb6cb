#include "dwfhost/module.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dwfhost/failure.h"
#include "platform/files.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUntold =
    "gives no folder to load the module from, and /proc/self/exe cannot be read, so no module is "
    "loaded: ";

[[noreturn]] void untold(const fs::path& started, std::string_view why) {
    throw Failure{started, HostResult::CannotOpen, std::string(kUntold) + std::string(why)};
}

/// Why `program` is not the file that this process runs, where it can be seen not to be: its
/// program headers are not those that the system mapped. The name that started the process may be
/// a script's, which names dwfhost as the program that runs it. A program that this user may run
/// but not read is taken for what it says.
std::optional<std::string> whyNotThisProgram(const fs::path& program) {
    const int descriptor = open(program.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return errno == EACCES ? std::nullopt : std::optional<std::string>(std::strerror(errno));
    }
    const auto* mapped = reinterpret_cast<const char*>(getauxval(AT_PHDR));
    const std::size_t size = getauxval(AT_PHNUM) * getauxval(AT_PHENT);
    struct stat status {};
    ElfW(Ehdr) header{};
    std::vector<char> headers(size);
    const bool same = mapped && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                      pread(descriptor, &header, sizeof header, 0) == sizeof header &&
                      std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
                      std::size_t{header.e_phnum} * header.e_phentsize == size &&
                      pread(descriptor, headers.data(), size, static_cast<off_t>(header.e_phoff)) ==
                          static_cast<ssize_t>(size) &&
                      std::memcmp(headers.data(), mapped, size) == 0;
    close(descriptor);
    if (same) return std::nullopt;
    return "it names a script or another program";
}

/// The folder that holds this program, resolved, and the name that told it where that was not
/// /proc.
struct Program {
    fs::path folder;
    const char* started = nullptr;
};

/// Without /proc, and where /proc is not the system's, the program is found by the name that
/// started it, from the folder where it started: dwfhost never changes its working folder. Where
/// that does not tell, no folder is taken for it, least of all the working folder, where anyone may
/// have put a module.
Program findProgram() {
    if (const auto program = platform::nameOfThisProgram()) {
        return {fs::path(*program).parent_path()};
    }

    const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (!started) untold("dwfhost", "the system gives no name that started it");
    if (std::string_view(started).starts_with("/dev/fd/")) {
        untold(started, "it names a descriptor, which only /proc can follow");
    }
    std::error_code error;
    const fs::path program = fs::canonical(started, error);
    if (error) untold(started, error.message());
    if (const auto why = whyNotThisProgram(program)) untold(started, *why);
    return {program.parent_path(), started};
}

fs::path modulePath() {
    constexpr const char* kName = "libdwffilter.so";
    std::error_code ignored;
    const Program program = findProgram();
    const auto installed = program.folder.parent_path() / "lib" / kName;
    const bool isInstalled = !exists(program.folder / kName, ignored) && exists(installed, ignored);
    const fs::path path = isInstalled ? installed : program.folder / kName;
    if (!program.started) return path;

    // Another user could have put a file under the name that started this process, after the
    // system had opened the one that runs, or could put a module beside it. The module is loaded
    // from the folder as it was checked, by a name without links that another user could turn.
    const auto kept = platform::privateFolder(path.parent_path());
    if (!kept) {
        untold(program.started, "another user, or a group, could change what lies in " +
                                    path.parent_path().string() + " or rename a folder on the way");
    }
    const fs::path module = fs::path(*kept) / kName;
    if (!exists(symlink_status(module, ignored))) return module;  // Loading it says so.
    const auto file = platform::privateFile(module);
    if (!file) {
        untold(program.started, "another user, or a group, could change " + module.string() +
                                    " or what it links to");
    }
    return *file;
}

/// Why the module at `path` was not loaded, or gave no `symbol`, after the loader said `said`,
/// which begins with the module's name where it names it.
std::string whyNotLoaded(const fs::path& path, const char* said, const char* symbol) {
    std::error_code ignored;
    if (!exists(symlink_status(path, ignored))) {
        return "No such file or directory: dwfhost loads its module from its own folder, or from "
               "../lib beside it where it is installed";
    }
    if (!said) return "the module gives no " + std::string(symbol);
    std::string_view words(said);
    const std::string name = path.string() + ": ";
    if (words.starts_with(name)) words.remove_prefix(name.size());
    return std::string(words);
}

}  // namespace

Module::Export Module::find(const char* name) const {
    void* address = library_ ? dlsym(library_.get(), name) : nullptr;
    if (!address) {
        throw Failure::because(path_, HostResult::CannotOpen, whyNotLoaded(path_, dlerror(), name));
    }
    return {address};
}

// The kernels come through the module's handle, which searches the libraries that it needs.
Module::Module()
    : path_(modulePath()),
      library_(dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL)),
      info_(find("fltInfo")),
      load_(find("fltLoad")),
      save_(find("fltSave")),
      freeData_(find("fltFreeData")),
      kernels_{
          .openFile = find("rkOpenFile"),
          .closeFile = find("rkCloseFile"),
          .initBitmap = find("rkInitBitmap"),
          .decodeImage = find("rkDecodeImage"),
          .initHandle = find("vkInitHandle"),
          .freeHandle = find("vkFreeHandle"),
          .describeLayer = find("vkDescribeLayer"),
          .enumObjects = find("vkEnumObjects"),
          .getObjectData = find("vkGetObjectData"),
          .freeObjectData = find("vkFreeObjectData"),
          .getObjectLink = find("vkGetObjectLink"),
      } {}

}  // namespace dwfhost
