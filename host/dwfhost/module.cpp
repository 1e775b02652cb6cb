#include "dwfhost/module.h"

#include <sys/auxv.h>

#include "dwfhost/failure.h"

namespace dwfhost {
namespace {

namespace fs = std::filesystem;

/// Without /proc, the program is found by the name that started it, from the folder where it
/// started: dwfhost never changes its working folder.
fs::path programFolder() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
        if (started) program = fs::canonical(started, error);
    }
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
