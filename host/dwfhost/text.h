#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dwfhost {

/// A file's name as the module takes it.
std::u16string wideName(const std::filesystem::path& file);

/// Well-formed UTF-8 that can break neither a line nor a terminal: a backslash becomes `\\`, a tab,
/// a line feed and a carriage return become `\t`, `\n` and `\r`, and any other control character
/// U+FFFD, as do the separators of lines and paragraphs and the marks that change the direction of
/// what follows them. So a text that holds a backslash and an `n` stays apart from one that holds a
/// line feed.
///
/// What this gives, given to it again, has each backslash doubled: a line is made safe once, as a
/// whole, where it is written, and the names and words it is made of stay as they are until then.
std::string oneField(std::u16string_view text);

/// As for UTF-16, for UTF-8, in which a byte that belongs to no well-formed sequence, as in a name
/// that is not UTF-8, is U+FFFD.
std::string oneField(std::string_view text);

}  // namespace dwfhost
