#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dwfhost/failure.h"
#include "dwfhost/output_file.h"
#include "support/open_files.h"

namespace dwfhost {

using Writer = OutputFile::Writer;
inline constexpr Writer kWriters[] = {Writer::ThisProcess, Writer::ByName};

inline std::string nameOf(Writer writer) {
    return writer == Writer::ThisProcess ? "this process" : "a writer by name";
}

/// Writes `content` as the output's writer does: through its stream, or as the module does, by
/// opening its name anew, making and emptying what stands there.
inline void writeAsItsWriter(const OutputFile& output, Writer writer, std::string_view content) {
    const std::vector<int> before = support::openDescriptors();
    if (writer == Writer::ThisProcess) {
        const platform::File file = output.stream();
        ASSERT_TRUE(file);
        EXPECT_EQ(support::inheritedSince(before), std::vector<int>());
        EXPECT_EQ(std::fwrite(content.data(), 1, content.size(), file.get()), content.size());
        return;
    }
    const int file = open(output.name().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(file, 0) << output.name();
    EXPECT_EQ(write(file, content.data(), content.size()), std::ssize(content));
    close(file);
}

/// The message of the failure that making an output under `name` throws; empty where it is made.
inline std::string refusalOf(const std::filesystem::path& name, Writer writer) {
    try {
        OutputFile output(name, writer);
    } catch (const Failure& failure) {
        return failure.message();
    }
    return {};
}

/// The message of the failure that `commit` throws; empty where the output is committed.
inline std::string commitRefusalOf(OutputFile& output) {
    try {
        output.commit();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return {};
}

}  // namespace dwfhost
