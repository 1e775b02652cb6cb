#pragma once

// Owners for what the kernels hand out. Where a constructor cannot get it, it throws `HostFailure`.

#include <utility>

#include "Common/failure.h"
#include "Common/tracked_memory.h"
#include "dwffilter/raster_kernel.h"
#include "dwffilter/vector_kernel.h"

class OpenFile {
public:
    OpenFile(const WideChar* name, std::uint32_t flags, FilePermission permission)
        : file_(rkOpenFile(name, flags, permission)) {
        if (file_ == kNoFile) throw HostFailure{HostResult::CannotOpen};
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (file_ != kNoFile) rkCloseFile(file_);
    }

    HostFile handle() const { return file_; }

    /// False unless every byte was taken.
    [[nodiscard]] bool write(const void* bytes, std::size_t count) const {
        return rkWriteFile(file_, bytes, count) == static_cast<std::ptrdiff_t>(count);
    }

    /// False unless all that was written is in the file.
    [[nodiscard]] bool close() {
        return rkCloseFile(std::exchange(file_, kNoFile)) == HostResult::Success;
    }

private:
    HostFile file_;
};

class OwnedDrawing : public TrackedRecord {
public:
    OwnedDrawing() { require(vkInitHandle(&handle)); }
    OwnedDrawing(const OwnedDrawing&) = delete;
    OwnedDrawing& operator=(const OwnedDrawing&) = delete;
    ~OwnedDrawing() { vkFreeHandle(&handle); }

    VectorHandle handle;
};

/// The descriptor of one object of a drawing, with the arrays that the kernel lent for it.
class BorrowedObject {
public:
    BorrowedObject(VectorHandle& drawing, const ObjectHandle& object) : kind_(object.kind) {
        require(vkGetObjectData(&drawing, &object, kind_, &data));
    }
    BorrowedObject(const BorrowedObject&) = delete;
    BorrowedObject& operator=(const BorrowedObject&) = delete;
    ~BorrowedObject() { vkFreeObjectData(kind_, &data); }

    ObjectData data;

private:
    ObjectKind kind_;
};
