#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fonts.h"

namespace platform {

/// The outline fonts that are installed, listed once.
///
/// Fontconfig only makes the list. Its own matching depends on the user's language and is too slow
/// for a drawing that names thousands of faces.
class FontCatalog {
public:
    struct Face {
        std::string file;
        int indexInFile = 0;
    };

    FontCatalog();
    ~FontCatalog();

    /// The number of the face that suits best; nothing only when there are no faces.
    std::optional<std::size_t> match(const FontRequest& request) const;

    /// The number of the plainest face that has the character.
    std::optional<std::size_t> covering(char32_t character) const;

    const Face& face(std::size_t number) const;

private:
    struct Entry;

    std::optional<std::size_t> inFamily(std::string_view key, const FontRequest& request) const;
    bool has(std::size_t number, char32_t character) const;
    /// Of the faces that have the character, the one nearest to the style asked for.
    std::optional<std::size_t> nearestWith(char32_t character, const FontRequest& request) const;

    std::vector<Entry> entries_;
    std::multimap<std::string, std::size_t, std::less<>> families_;
};

}  // namespace platform
