/*
 * Turns the words of the command line into Arguments, or throws BadUsage with a reason for the
 * user. The first word selects a row of kForms, which settles how many file names are needed. One
 * pass then sorts the other words into options and names, and the names are counted after it.
 * Option values go through numberIn and a range check before they are stored.
 */
#include "dwfhost/arguments.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "raster/pixels.h"

namespace dwfhost {
namespace {

struct Form {
    std::string_view name;
    Command command;
    bool hasOutput;
};

/// After it, every word is a file's name.
constexpr std::string_view kEndOfOptions = "--";

constexpr Form kForms[] = {
    {"info", Command::Info, false},
    {"list", Command::List, false},
    {"render", Command::Render, true},
    {"save", Command::Save, true},
};

// The whole text must be one number that fits: an empty text, "12x", "+5" and "2147483648" all
// give nothing. A minus sign is accepted, so callers check the range themselves.
std::optional<std::int32_t> numberIn(std::string_view text) {
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && rest == end ? std::optional(number) : std::nullopt;
}

void readPage(std::string_view text, Arguments& arguments) {
    const std::optional<std::int32_t> page = numberIn(text);
    if (!page || *page < 1) throw BadUsage{"--page needs a number from 1"};
    arguments.page = *page;
}

void readSize(std::string_view text, Arguments& arguments) {
    const auto side = [](std::string_view digits) {
        const std::int32_t pixels = numberIn(digits).value_or(0);
        if (pixels >= 1 && pixels <= host::kLongestPaintedSide) return pixels;
        throw BadUsage{"--size needs WxH, each from 1 to " +
                       std::to_string(host::kLongestPaintedSide)};
    };
    // "640x480" splits at 3 into "640" and "480". Without a cross the width takes the whole text
    // and the height an empty one, which counts as 0 and is refused. "1x2x3" fails on "2x3".
    const std::size_t cross = text.find('x');
    arguments.width = side(text.substr(0, cross));
    arguments.height = side(cross == std::string_view::npos ? "" : text.substr(cross + 1));
}

}  // namespace

// This text repeats the commands of kForms, the options parsed below and the defaults of
// Arguments, so it has to change with them.
const char* const kUsage =
    "Usage: dwfhost info FILE [--page N]\n"
    "       dwfhost list FILE [--page N]\n"
    "       dwfhost render FILE OUT.png [--page N] [--size WxH]\n"
    "       dwfhost save FILE OUT.dwf [--page N] [--outlines]\n"
    "       dwfhost --help\n"
    "\n"
    "Loads the DWF filter module and drives it as an imaging host would.\n"
    "\n"
    "  info        print the format, the size in pixels and, for a package, the pages\n"
    "  list        print the background, then a line for each object\n"
    "  render      paint the drawing into a PNG file\n"
    "  save        write the drawing as a single-stream DWF file\n"
    "\n"
    "  --page N    the page of a package, counted from 1 (default 1)\n"
    "  --size WxH  the picture's size in pixels (default 640x480)\n"
    "  --outlines  write text as its outlines\n"
    "  --          end the options: every word after it is a FILE or an OUT\n"
    "\n"
    "The exit status is 0 on success, 1 on failure and 2 for bad usage.\n";

Arguments parseArguments(std::span<const std::string_view> words) {
    Arguments arguments;
    const auto optionsEnd = std::ranges::find(words, kEndOfOptions);
    // Help is looked for before anything is checked, so it wins over an unknown command or a bad
    // option. The untouched Arguments already hold Command::Help.
    if (std::ranges::find(words.begin(), optionsEnd, "--help") != optionsEnd) return arguments;
    if (words.empty()) throw BadUsage{"a command is needed"};
    const Form* form = std::ranges::find(kForms, words[0], &Form::name);
    if (form == std::end(kForms)) throw BadUsage{"unknown command " + std::string(words[0])};
    arguments.command = form->command;

    std::vector<std::string_view> files;
    bool options = true;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // Moves the loop's own index on, so that the value is not taken for a file name
        // afterwards. When no word is left, the empty text is refused by readPage or readSize.
        const auto value = [&] { return ++i < words.size() ? words[i] : std::string_view(); };
        if (!options) {
            files.push_back(word);
        } else if (word == kEndOfOptions) {
            options = false;
        } else if (word == "--page") {
            readPage(value(), arguments);
        } else if (word == "--size" && form->command == Command::Render) {
            readSize(value(), arguments);
        } else if (word == "--outlines" && form->command == Command::Save) {
            arguments.outlines = true;
        } else if (word.starts_with('-')) {
            // An option of another command ends here too: "list --outlines" gives "list has no
            // option --outlines". So does a lone "-", unless it follows "--".
            throw BadUsage{std::string(form->name) + " has no option " + std::string(word)};
        } else {
            files.push_back(word);
        }
    }

    if (files.size() != (form->hasOutput ? 2 : 1)) {
        throw BadUsage{std::string(form->name) +
                       (form->hasOutput ? " takes a FILE and an OUT" : " takes one FILE")};
    }
    // Only the order of the names tells them apart: "save a.dwf --outlines -- -b.dwf" takes a.dwf
    // as input and -b.dwf as output.
    arguments.input = files.front();
    if (form->hasOutput) arguments.output = files.back();
    return arguments;
}

}  // namespace dwfhost
