/*
 * Points TMPDIR at a scratch directory; that member is built before the constructor's body runs,
 * so it lies under the former setting.
 */
#include "support/temporary_files.h"

#include <cstdlib>

namespace support {

TemporaryFiles::TemporaryFiles() {
    // Copied, since setenv may invalidate the pointer.
    if (const char* former = std::getenv("TMPDIR")) former_ = former;
    setenv("TMPDIR", path().c_str(), 1);
}

TemporaryFiles::~TemporaryFiles() {
    if (former_) {
        setenv("TMPDIR", former_->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

std::size_t TemporaryFiles::count() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path()), {}));
}

}  // namespace support
