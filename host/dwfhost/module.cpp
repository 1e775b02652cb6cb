#include "dwfhost/module.h"

#include "dwfhost/failure.h"

namespace dwfhost {
namespace {

std::filesystem::path modulePath() {
    constexpr const char* kName = "libdwffilter.so";
    std::error_code ignored;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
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
