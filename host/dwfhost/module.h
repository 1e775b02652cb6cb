#pragma once

#include <dlfcn.h>

#include <filesystem>

#include "dwffilter/filter.h"
#include "dwfhost/kernels.h"
#include "platform/c_handle.h"

namespace dwfhost {

/// The filter module, loaded from beside this program or, when that is installed, from ../lib, both
/// found from the folder that holds the program, with the kernels that it needs. Throws a `Failure`
/// where that folder cannot be told, or the module or its kernels lack an operation.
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

    /// Those of the kernels that the module loaded.
    const Kernels& kernels() const { return kernels_; }

private:
    /// An address that `find` gave, which becomes the function that it is taken for.
    struct Export {
        void* address;

        template <class Function>
        operator Function*() const {
            return reinterpret_cast<Function*>(address);
        }
    };

    /// What the module or a library that it needs exports as `name`.
    Export find(const char* name) const;

    std::filesystem::path path_;
    platform::CHandle<void, dlclose> library_;
    decltype(fltInfo)* info_;
    decltype(fltLoad)* load_;
    decltype(fltSave)* save_;
    decltype(fltFreeData)* freeData_;
    Kernels kernels_;
};

}  // namespace dwfhost
