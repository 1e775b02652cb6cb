#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dwfhost/module.h"
#include "support/drawing.h"
#include "support/scratch_directory.h"
#include "support/temporary_files.h"

void PrintTo(HostResult result, std::ostream* out);

namespace support {

using Lines = std::vector<std::string>;

/// What `dwfhost list` prints for a drawing, with blanks for tabs.
Lines listingOf(VectorHandle& drawing);

/// A stream of version 00.55 whose paper is a square from (0, 0) to (1000, 1000).
Bytes onPaper(const Piece& body);

/// The rows that a load delivered.
struct Picture {
    HostColor at(int x, int y) const;

    std::vector<Bytes> rows{};
    std::vector<std::uint32_t> flags{};
    HostBitmap target{};

    /// What the row callback answers.
    HostResult answer = HostResult::Success;
};

/// Calls the loaded module as a host does, and expects a test to leave no block of the tracked
/// allocator, no open file and no temporary file behind.
class FilterTest : public testing::Test {
protected:
    void TearDown() override;

    /// Makes this the file that the calls below read.
    void setInput(const Piece& content);

    /// The calls for that file. The one of `fltInfo` has no file yet; `info` opens it.
    InfoCall infoCall();
    LoadCall vectorCall(VectorHandle& drawing);
    LoadCall rasterCall(Picture& picture, int width, int height);

    HostResult info(InfoCall call);
    HostResult load(LoadCall call) { return module.load(call); }
    HostResult load(const Piece& content, VectorHandle& drawing);
    HostResult load(const Piece& content);

    /// Saves as the input file, so that it can be loaded again.
    HostResult save(VectorHandle& drawing, FileFormat format = FileFormat::Dwf);
    Bytes saved() const { return readFile(inputName); }

    /// The listing of a file that must load.
    Lines listed(const Piece& content);

    /// The objects that `body` makes, each without its layer, in the stream's own units.
    Lines objectsOf(const Piece& body);

    dwfhost::Module module;
    ScratchDirectory directory;
    TemporaryFiles temporaryFiles;
    std::u16string inputName = (directory / "drawing.dwf").u16string();
    LoadOptions options{};
    FileInformation information{};
};

}  // namespace support
