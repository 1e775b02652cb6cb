#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "dwfhost/descriptor.h"
#include "dwfhost/file_attributes.h"
#include "dwfhost/output_place.h"
#include "platform/files.h"

namespace dwfhost {

/// A file that appears whole or not at all: it is written as a draft beside its place, and moved
/// there by `commit`. A device or a pipe, and what lies under /proc, is written directly by this
/// process. A writer by name goes back in what it writes, which a pipe cannot, so where /proc is
/// mounted it writes into a draft in memory, without a name anywhere, which `commit` copies into
/// the device whole: the device gets the finished file or nothing, unless a signal or a failed
/// write cuts that copy short. A plain file reached under /proc is emptied only as it is written,
/// so that a command that fails before leaves it as it was. Without /proc, a pipe, a FIFO,
/// a socket or a device that cannot go back to what was written, as the null device cannot, is
/// refused before anything is written; another device is written directly.
///
/// The name is followed once, as `findOutputPlace` says, and never again: the draft is made,
/// written, moved and removed through the output's folder, held open, so that a user who may
/// rename what lies in that folder or on the way to it cannot turn any of it to another file.
/// Where the file system allows and /proc is mounted, the draft has no name in the folder, and a
/// file that it replaces is replaced by a second, hidden name of the draft, which lasts no longer
/// than the move. Elsewhere it has a hidden name until `commit` or the destructor, which move or
/// remove it only while that name still holds it. Once `interruption::catchSignals` has run,
/// SIGINT, SIGTERM, SIGHUP and every other signal that ends a process leave the output as it was
/// and no draft: they remove the hidden name, and during `commit` they wait until the output is
/// whole, new or old. Only SIGKILL may leave a hidden `.dwfhost-…` draft, and with /proc a second
/// hidden name while a file is replaced. Every descriptor that it keeps is closed on `exec`.
class OutputFile {
public:
    /// Who writes the bytes.
    enum class Writer {
        /// This process, through `stream`.
        ThisProcess,
        /// Code that opens a file by its name, as the module does to save: through `name`. With
        /// /proc that name leads to the draft itself. Without it, it is the draft's own name, which
        /// another user could turn to another file unless the folder is one where no other user can
        /// rename what lies in it or on the way to it; elsewhere the constructor refuses.
        ByName,
    };

    /// Throws `Failure` with `HostResult::CannotOpen` where the output cannot be written, would
    /// replace or write into `input`, the file that the command reads, or the draft cannot be made,
    /// and with the reason where the writer would be given a name that another user could turn, or
    /// would have to write directly what cannot go back; then nothing has been made.
    OutputFile(std::filesystem::path name, Writer writer, const std::filesystem::path& input = {});
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    /// A stream of its own on the draft or the device, for writing from the start, which the caller
    /// closes before `commit`; null, with `errno` set, when one cannot be made.
    platform::File stream() const;

    /// The draft, also one in memory, or the device written directly, open for looking at what a
    /// write made of it.
    int descriptor() const { return file_.get(); }

    /// For `Writer::ByName`, what to open, in this process only; empty for `Writer::ThisProcess`.
    const std::string& name() const { return name_; }

    /// Gives the draft what the file that it replaces had, or else what a new file in its folder
    /// gets, as `FileAttributes` says, and moves it into place. Hard links to a replaced file keep
    /// what it held, since it is replaced whole. Throws `Failure` with `HostResult::WriteFailed`
    /// where that fails, also where the draft's name no longer holds the draft; then the output is
    /// as it was. A draft in memory is copied into its device from its start; where a write of it
    /// fails, the failure gives that write's error, and the device keeps what went before.
    void commit();

private:
    void makeDraft();
    void draftInMemory();
    void deliver() const;
    std::string nameForTheWriter(const std::optional<std::string>& keptFolder) const;
    bool onlyThisUserOrRootRenames(const std::string& name) const;
    bool holds(const std::string& name) const;
    void removeDraft();
    void linkInPlace();

    std::filesystem::path given_;
    OutputPlace place_;
    Descriptor file_;    ///< The draft, or the device that is written directly.
    Descriptor device_;  ///< Where the draft is in memory, the device that it is copied into.
    std::optional<FileAttributes> attributes_;  ///< What the draft is given at `commit`.
    std::string draftName_;  ///< While the draft has a name in the folder, that name.
    std::string name_;
    bool committed_ = false;
};

}  // namespace dwfhost
