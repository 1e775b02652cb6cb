#include "dwfhost/module.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dwfhost/failure.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUntold =
    "cannot be resolved to the folder that holds dwfhost, nor can /proc/self/exe be read, so no "
    "module is loaded: ";

[[noreturn]] void untold(const fs::path& started, std::string_view why) {
    throw Failure{started, HostResult::CannotOpen, std::string(kUntold) + std::string(why)};
}

/// Whether `program` is the file that this process runs: its program headers are those that the
/// system mapped. The name that started the process may be a script's, which names dwfhost as the
/// program that runs it, and may lie in anyone's folder.
bool isThisProgram(const fs::path& program) {
    const auto* mapped = reinterpret_cast<const char*>(getauxval(AT_PHDR));
    const std::size_t size = getauxval(AT_PHNUM) * getauxval(AT_PHENT);
    const int descriptor = open(program.c_str(), O_RDONLY | O_CLOEXEC);
    if (!mapped || descriptor < 0) return false;
    ElfW(Ehdr) header{};
    std::vector<char> headers(size);
    const bool same = pread(descriptor, &header, sizeof header, 0) == sizeof header &&
                      std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
                      std::size_t{header.e_phnum} * header.e_phentsize == size &&
                      pread(descriptor, headers.data(), size, static_cast<off_t>(header.e_phoff)) ==
                          static_cast<ssize_t>(size) &&
                      std::memcmp(headers.data(), mapped, size) == 0;
    close(descriptor);
    return same;
}

/// The folder that holds this program, resolved. Without /proc, the program is found by the name
/// that started it, from the folder where it started: dwfhost never changes its working folder.
/// Where neither tells, no folder is taken for it, least of all the working folder, where anyone
/// may have put a module.
fs::path programFolder() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) return program.parent_path();

    const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (!started) untold("dwfhost", "the system gives no name that started it");
    program = fs::canonical(started, error);
    if (error) untold(started, error.message());
    if (!isThisProgram(program)) untold(started, "it names a script or another program");
    return program.parent_path();
}

fs::path modulePath() {
    constexpr const char* kName = "libdwffilter.so";
    std::error_code ignored;
    const fs::path folder = programFolder();
    const auto installed = folder.parent_path() / "lib" / kName;
    const bool isInstalled = !exists(folder / kName, ignored) && exists(installed, ignored);
    return isInstalled ? installed : folder / kName;
}

}  // namespace

template <class Function>
Function* Module::find(const char* name) const {
    void* address = library_ ? dlsym(library_.get(), name) : nullptr;
    if (!address) throw Failure{path_, HostResult::CannotOpen, dlerror()};
    return reinterpret_cast<Function*>(address);
}

Module::Module()
    : path_(modulePath()),
      library_(dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL)),
      info_(find<decltype(fltInfo)>("fltInfo")),
      load_(find<decltype(fltLoad)>("fltLoad")),
      save_(find<decltype(fltSave)>("fltSave")),
      freeData_(find<decltype(fltFreeData)>("fltFreeData")) {}

}  // namespace dwfhost
