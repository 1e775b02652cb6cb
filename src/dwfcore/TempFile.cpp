/*
 * Creates a temporary file, lets it be written through one stream and then hands out readers over
 * it. The file is held by temporary_, while the writing stream works on a duplicate of that
 * handle; Create sets up both. getInputStream goes through finishWriting, so asking for a reader
 * ends the writing.
 */
#include "dwfcore/TempFile.h"

#include "dwfcore/Memory.h"
#include "dwfcore/StreamFileDescriptor.h"

namespace DWFCore {

std::unique_ptr<DWFTempFile> DWFTempFile::Create(const DWFString& nameTemplate,
                                                 bool deleteOnClose) {
    using platform::TemporaryLife;
    auto created = platform::createTemporaryFile(
        nameTemplate, deleteOnClose ? TemporaryLife::WithItsOwner : TemporaryLife::UntilRemoved);
    if (!created) throw DWFIOException(u"Failed to open file");

    try {
        DWFFile file(created->name);
        auto descriptor =
            allocate<DWFStreamFileDescriptor>(u"Failed to allocate file descriptor", file, u"wb");
        auto output = allocate<DWFFileOutputStream>(u"Failed to allocate new stream");
        // Not through the name, where another user may have put a link in its place.
        descriptor->adopt(platform::duplicate(*created->file, "wb"));
        output->attach(std::move(descriptor));
        // Nothing is moved unless the object is made.
        return allocate<DWFTempFile>(u"Failed to allocate new temporary file object",
                                     std::move(file), std::move(*created), std::move(output));
    } catch (...) {
        // A file that is to be kept would otherwise stay behind under a name that no caller has
        // been given.
        if (!deleteOnClose) platform::removeFile(created->name);
        throw;
    }
}

DWFTempFile::DWFTempFile(DWFFile file, platform::TemporaryFile temporary,
                         std::unique_ptr<DWFFileOutputStream> output) noexcept
    : temporary_(std::move(temporary)), file_(std::move(file)), output_(std::move(output)) {}

// Members go in reverse order of declaration: the stream with its duplicate handle first,
// temporary_ last.
DWFTempFile::~DWFTempFile() = default;

DWFOutputStream& DWFTempFile::getOutputStream() {
    if (!output_) throw DWFIOException(u"No valid output stream is available");
    return *output_;
}

void DWFTempFile::finishWriting() {
    // Flushed apart from the reset, so that an exception from flush reaches the caller and leaves
    // output_ set. A second call finds output_ null and does nothing.
    if (output_) output_->flush();
    output_.reset();
}

std::unique_ptr<DWFInputStream> DWFTempFile::getInputStream() {
    finishWriting();
    auto input = allocate<DWFFileInputStream>(u"Failed to allocate input stream");
    auto descriptor = allocate<DWFStreamFileDescriptor>(
        u"Failed to allocate new stream file descriptor", file_, u"rb");
    descriptor->open();
    input->attach(std::move(descriptor));
    return input;
}

}  // namespace DWFCore
