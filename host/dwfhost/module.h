#pragma once

#include <dlfcn.h>

#include <filesystem>

#include "dwffilter/filter.h"
#include "platform/c_handle.h"

namespace dwfhost {

/// The filter module, loaded from beside this program or, when that is installed, from ../lib, both
/// found from the folder that holds the program. Throws a `Failure` where that folder cannot be
/// told.
class Module {
public:
    Module();

    /// The file that was loaded.
    const std::filesystem::path& path() const { return path_; }

    HostResult info(InfoCall& call) const { return info_(&call); }
    HostResult load(LoadCall& call) const { return load_(&call); }
    HostResult save(SaveCall& call) const { return save_(&call); }
    HostResult freeData(void* block, std::uint32_t keep = 0) const {
        return freeData_(block, keep);
    }

private:
    template <class Function>
    Function* find(const char* name) const;

    std::filesystem::path path_;
    platform::CHandle<void, dlclose> library_;
    decltype(fltInfo)* info_;
    decltype(fltLoad)* load_;
    decltype(fltSave)* save_;
    decltype(fltFreeData)* freeData_;
};

}  // namespace dwfhost
