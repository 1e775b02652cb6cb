/*
 * Opens the input as a ZIP archive twice over one stream: a descriptor locates and unzips members,
 * while a second reader walks the entries to collect their names. Each collected name is then
 * located, and read with two passwords. Limits on entries and on bytes bound the work for one
 * input, and the checks compare what a member says is available with what it has delivered.
 */
#include <array>
#include <string>
#include <vector>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/zip/UnzippingInputStream.h"
#include "dwfcore/zip/ZipReader.h"
#include "fuzz/attempt.h"
#include "fuzz/require.h"

using namespace DWFCore;
using fuzz::attempt;
using fuzz::require;

namespace {

/// A few bytes can inflate to any size, and any number of entries can share them.
constexpr std::size_t kMostBytesOfAMember = 64 * 1024;
constexpr std::size_t kMostMembers = 16;

std::vector<DWFString> listMembers(ZipReader& archive) {
    std::vector<DWFString> names;
    for (auto result = archive.goToFirstEntry();
         result == ZipResult::Ok && names.size() < kMostMembers; result = archive.goToNextEntry()) {
        std::string text;
        static_cast<void>(archive.currentEntry()->date());
        static_cast<void>(archive.readCurrentText(ZipReader::Text::ExtraField, text));
        static_cast<void>(archive.readCurrentText(ZipReader::Text::Comment, text));
        static_cast<void>(archive.readCurrentText(ZipReader::Text::Name, text));
        // The name is read last because the three texts share one string. Passing c_str() ends the
        // name at its first zero byte.
        names.emplace_back(text.c_str());
    }
    return names;
}

void readMember(DWFZipFileDescriptor& archive, const DWFString& name, const DWFString& password) {
    const auto member = archive.unzip(name, password);
    const std::size_t size = member->available();
    std::array<std::uint8_t, 8192> buffer;
    // Full reads ask for 1, 2, 4, 8 bytes and so on, up to the buffer's 8192. The limit is tested
    // before a read, so the last one can pass it, as from 65535 to 73727.
    for (std::size_t total = 0; total < std::min(size, kMostBytesOfAMember);) {
        // Reads begin at one byte and grow, so that they end at odd places.
        const std::size_t count = member->read(buffer.data(), std::min(total + 1, buffer.size()));
        total += count;
        // The loop depends on this too: a count of zero would leave total where it is.
        require(count > 0, "a member that has bytes available delivers some or throws");
        require(member->available() == size - total, "what is read is no longer available");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    attempt([&] {
        DWFBufferInputStream stream(data, size);
        DWFZipFileIndex index;
        DWFZipFileDescriptor archive(stream);
        archive.openIndexed(index);

        // This uses the index that openIndexed was given, so it has to come after that call.
        const auto listing = unzLocal_OpenStream(stream, index);
        require(listing != nullptr, "an archive that opened opens again");
        for (const DWFString& name : listMembers(*listing)) {
            attempt([&] { archive.locate(name); });
            attempt([&] { readMember(archive, name, u""); });
            // The encrypted members in zip_seeds.cpp have this password.
            attempt([&] { readMember(archive, name, u"123"); });
        }
        static_cast<void>(listing->locateEntry(u"A/PAGE.W2D", ZipReader::Case::Ignored));
    });
    return 0;
}
