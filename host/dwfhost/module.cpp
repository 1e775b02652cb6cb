#include "dwfhost/module.h"

#include <sys/auxv.h>

#include <string>
#include <string_view>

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
