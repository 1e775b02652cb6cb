#pragma once

#include <sys/stat.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, FileCloser>;

/// Opens a file by its wide name, with a mode as `fopen` takes it; null when that fails.
/// Programs that the host starts do not inherit the file.
File openFile(std::u16string_view name, std::string_view mode);

/// Another handle on the very file that `file` has open, whatever has become of its name, with a
/// mode as `fdopen` takes it; null when that fails. The two share a position.
File duplicate(std::FILE& file, std::string_view mode);

/// The size in bytes of an open file; nothing when the system cannot tell.
std::optional<std::uint64_t> fileSize(std::FILE& file);

enum class TemporaryLife {
    /// The file lasts no longer than the `TemporaryFile`. Where this process can reach a file
    /// through its descriptor (that needs /proc), the file has no name in the directory, so it is
    /// gone once the last handle on it is closed, however the process ends. Where the file system
    /// cannot make a file without a name, it is made under a name in a folder of its own, which go
    /// as soon as the file is open (the folder, where the file system keeps a removed open file
    /// under a hidden name, once the file is closed). Where /proc is absent, the file keeps that
    /// name until the `TemporaryFile` is destroyed, so that only a process that is killed leaves
    /// it behind.
    ///
    /// A name is made only where no other user can rename what lies in the directory or on the way
    /// to it: where each folder up to the root belongs to this user or to root, and only its owner
    /// may write in it or it has the sticky bit. The folder of its own is one that only its owner
    /// can write in, so that nobody else can put a link or another file under the file's name.
    WithItsOwner,
    /// The file keeps its name, which begins with the prefix; removing it is up to the caller. It
    /// is made in the directory only where no other user can rename what lies there, as above.
    UntilRemoved,
};

/// A file that this process made for itself, and a name under which it opens the file again.
///
/// It owns the file's handle and, where the file lasts with it and has a name in the directory,
/// that name and the directory made for it, which it removes after closing the handle. Where the
/// file system keeps a removed file that is still open under a hidden name, the directory goes only
/// once every handle on the file is closed: the object waits a moment for that, no longer. It can
/// be moved but not copied.
class TemporaryFile {
public:
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    ~TemporaryFile();

    /// Opening it gives a handle of its own, with its own position, while this object lives and
    /// `file` is open. The name of a file without a name in the directory works in this process
    /// only.
    std::u16string name;
    File file;  ///< Open for reading and writing.

private:
    friend std::optional<TemporaryFile> createTemporaryFile(std::u16string_view, TemporaryLife);

    TemporaryFile(std::u16string name, File file, std::string removed,
                  std::string removedDirectory = {}) noexcept;

    /// A new file named after `path`, a template for `mkostemp`, which the object removes unless
    /// told otherwise; nothing when it cannot be made.
    static std::optional<TemporaryFile> underTemplate(std::string path);

    /// A file without a name in `directory`, which this process reaches through its descriptor;
    /// nothing where it cannot, as when /proc is not mounted or the file system cannot make one.
    static std::optional<TemporaryFile> nameless(const std::string& directory);

    /// A file inside a new directory in `directory`, whose name `folder` is a template for
    /// `mkdtemp`, under the name that the new directory gets. Only this user can change the new
    /// directory; nothing where another user could rename anything on the way to it.
    static std::optional<TemporaryFile> inADirectoryOfItsOwn(const std::string& directory,
                                                             std::string_view folder);

    /// Where this process reaches the file through its descriptor, names it by that and removes
    /// its name from the directory, and its folder where the file system lets it go while the file
    /// is open; else leaves both.
    void dropNameWhereReachable();

    std::string removed_;  ///< What the destructor removes from the directory; empty for nothing.
    std::string removedDirectory_;  ///< What it then removes, empty for nothing.
};

/// Makes a new, empty file that only its owner can use, in the directory that TMPDIR names or else
/// in /tmp. `prefix` must not hold a slash. A file with a name, and the folder made for it, are
/// checked once made: where they do not belong to this user alone, with no right for its group or
/// others, as on a file system whose modes come from how it is mounted, nothing is made. On
/// failure, also when memory runs out, no file is left.
std::optional<TemporaryFile> createTemporaryFile(std::u16string_view prefix,
                                                 TemporaryLife life = TemporaryLife::WithItsOwner);

/// The directory where temporary files are made, ending in a slash: the one that TMPDIR names, or
/// else /tmp, also where TMPDIR is not UTF-8, since such a name could not be found again by its
/// wide name.
std::u16string temporaryDirectory();

/// What is wrong with the temporary directory, where that keeps a temporary file from being made.
enum class TemporaryDirectoryFault {
    Missing,        ///< Nothing stands under its name, or a folder on the way to it is missing.
    Loop,           ///< Its name leads through too many symbolic links, as a loop of them does.
    NotSearchable,  ///< This process may not search it, or a folder on the way to it.
    NotWritable,    ///< This process may search it, but not make files in it.
    Refused,        ///< Another user could rename what lies in it or on the way to it.
    NotADirectory,  ///< What stands under its name is no directory.
    /// Its file system gives what is made there an owner or a mode of its own, as one whose modes
    /// come from how it is mounted does, so that other users could read a file made there.
    KeepsNoPermissions,
};

/// Why `createTemporaryFile` cannot make a file with its own life, where the temporary directory is
/// the cause; nothing where a file can be made, or where the cause lies elsewhere, as in memory.
std::optional<TemporaryDirectoryFault> temporaryDirectoryFault();

/// A name under which this process opens the file that `descriptor` has open, again and with a
/// position of its own, while the descriptor stays open; nothing where the system gives no such
/// name, as when /proc is not mounted.
///
/// The name lies under /proc, which is trusted only where /proc itself, not followed where it is a
/// link, is the proc file system, and so is the folder of this process's descriptors reached in
/// it: only root can mount over either, so that what they hold is what the system makes up, and the
/// name leads to the very file for as long as the descriptor is open. Elsewhere, as in a chroot
/// whose /proc is a plain folder, or under another file system mounted over /proc that others may
/// write in, another user could put a link of their own under the name, to lead anywhere later;
/// there is no such name.
[[nodiscard]] std::optional<std::string> nameOfDescriptor(int descriptor);

/// The name without links of the program that this process runs, as the system's /proc tells it,
/// which is trusted as for `nameOfDescriptor`; nothing where it does not tell.
[[nodiscard]] std::optional<std::string> nameOfThisProgram();

/// Whether `nameOfDescriptor` gives names here: /proc is mounted, and is the proc file system.
[[nodiscard]] bool descriptorsHaveNames();

/// Whether the two describe one file: the same one on the same device, whatever its names.
[[nodiscard]] inline bool sameFile(const struct stat& one, const struct stat& other) noexcept {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// Whether neither the group nor others may write what `status` describes, or in it.
[[nodiscard]] bool onlyItsOwnerWrites(const struct stat& status);

/// Whether what `status` describes belongs to this user or to root.
[[nodiscard]] bool isOwnersOrRoots(const struct stat& status);

/// Whether no other user can rename what lies in the directory that `directory` describes: it
/// belongs to this user or to root, and only its owner may write in it, or it has the sticky bit.
[[nodiscard]] bool keepsWhatItsUsersMake(const struct stat& directory);

/// `directory` without links, ending in a slash, where no other user can rename what this process
/// makes in it, nor a folder on the way to it: each folder up to the root belongs to this user or
/// to root, and only its owner may write in it or it has the sticky bit. So a name under which this
/// process makes a file there goes on opening that file until this process moves it; nothing
/// elsewhere, also where the directory cannot be found.
[[nodiscard]] std::optional<std::string> keptDirectory(const std::string& directory);

/// `folder` without links, ending in a slash, where no user but this one and root can change what
/// lies in it: it belongs to one of them and only its owner may write in it, and nobody else can
/// rename it or a folder on the way to it, as for the temporary directory; nothing elsewhere. What
/// is opened under the name given stays what it was when this looked.
[[nodiscard]] std::optional<std::string> privateFolder(const std::string& folder);

/// `file` without links where no user but this one and root can change it: it is a plain file that
/// belongs to one of them and only its owner may write in, in a folder as `privateFolder` takes
/// it; nothing elsewhere.
[[nodiscard]] std::optional<std::string> privateFile(const std::string& file);

/// How many files the process may have open at once.
std::size_t openFileLimit();

/// A file's name as the system takes it: UTF-8, ending in a NUL.
using SystemName = std::array<char, PATH_MAX>;

/// Writes `name` into `path` without allocating, so that running out of memory cannot make a file
/// look missing; false for a name that holds a NUL or is too long for the system.
[[nodiscard]] bool toSystemName(std::u16string_view name, SystemName& path) noexcept;

/// False when the file could not be deleted. Allocates nothing, so a destructor may call it.
bool removeFile(std::u16string_view name) noexcept;

}  // namespace platform
