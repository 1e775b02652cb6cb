#include "dwfcore/TempFile.h"

#include "dwfcore/Memory.h"
#include "dwfcore/StreamFileDescriptor.h"
#include "platform/files.h"

namespace DWFCore {

std::unique_ptr<DWFTempFile> DWFTempFile::Create(const DWFString& nameTemplate,
                                                 bool deleteOnClose) {
    auto created = platform::createTemporaryFile(nameTemplate);
    if (!created) throw DWFIOException(u"Failed to open file");

    try {
        DWFFile file(created->name);
        auto descriptor =
            allocate<DWFStreamFileDescriptor>(u"Failed to allocate file descriptor", file, u"wb");
        auto output = allocate<DWFFileOutputStream>(u"Failed to allocate new stream");
        descriptor->adopt(std::move(created->file));
        output->attach(std::move(descriptor));
        return allocate<DWFTempFile>(u"Failed to allocate new temporary file object",
                                     std::move(file), std::move(output), deleteOnClose);
    } catch (...) {
        platform::removeFile(created->name);
        throw;
    }
}

DWFTempFile::DWFTempFile(DWFFile file, std::unique_ptr<DWFFileOutputStream> output,
                         bool deleteOnClose)
    : file_(std::move(file)), output_(std::move(output)), deleteOnClose_(deleteOnClose) {}

DWFTempFile::~DWFTempFile() {
    output_.reset();
    if (deleteOnClose_) platform::removeFile(file_.name());
}

DWFOutputStream& DWFTempFile::getOutputStream() {
    if (!output_) throw DWFIOException(u"No valid output stream is available");
    return *output_;
}

void DWFTempFile::finishWriting() {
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
