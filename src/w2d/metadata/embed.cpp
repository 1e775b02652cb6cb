/*
 * Reads and writes an embed: one quoted MIME text, then the description, the file name and the
 * link. Reading splits the MIME text into type, subtype and options with set_mime, and serialize
 * joins them again with the same separators. The file also hands out serial numbers while the MIME
 * text is read.
 */
#include "w2d/metadata/embed.h"

#include <algorithm>
#include <string>
#include <utility>

#include "w2d/stream/stream_file.h"

WT_Embed::WT_Embed(const WT_Text_String& mime, WT_Text_String description, WT_Text_String filename,
                   WT_Text_String url)
    : description_(std::move(description)), filename_(std::move(filename)), url_(std::move(url)) {
    set_mime(mime);
}

void WT_Embed::set_mime(const WT_Text_String& mime) {
    const std::string bytes = mime.ascii();
    const std::string_view text = bytes;
    const std::size_t slash = text.find('/');
    const std::size_t semicolon = text.find(';');
    // A part runs from its separator to the other one if that comes later, else to the end.
    // "image/png;q=1" has its cuts at 5 and 9, which gives "png" and "q=1"; "a;b/c" gives the
    // options "b" and the subtype "c".
    const auto after = [&](std::size_t cut, std::size_t other_cut) -> WT_Text_String {
        if (cut == std::string_view::npos) return {};
        return text.substr(0, other_cut > cut ? other_cut : text.size()).substr(cut + 1);
    };

    // npos is the largest value, so a text with neither separator becomes the type as a whole.
    WT_Text_String type = text.substr(0, std::min(slash, semicolon));
    WT_Text_String subtype = after(slash, semicolon);
    mime_options_ = after(semicolon, slash);
    mime_subtype_ = std::move(subtype);
    mime_type_ = std::move(type);
}

WT_Result WT_Embed::materialize(const WT_Opcode& opcode, WT_Stream_File& file) {
    if (!opcode.is_extended_ascii()) return WT_Result::Wrong_Opcode_Kind;

    WT_TRY(operand_.run(
        [&] { return read_mime(file); }, [&] { return description_.materialize(file); },
        [&] { return filename_.materialize(file); }, [&] { return url_.materialize(file); },
        [&] { return opcode.skip_operand(file); }));
    return complete();
}

WT_Result WT_Embed::read_mime(WT_Stream_File& file) {
    WT_Text_String mime;
    WT_TRY(mime.materialize(file));
    set_mime(mime);
    constexpr int kMimeParts = 3;
    // Three numbers are taken and the last is kept: 4, 5 and 6 leave 6. A failed read of the text
    // takes none.
    for (int part = 0; part < kMimeParts; ++part) serial_ = file.next_serial();
    return WT_Result::Ok;
}

WT_Result WT_Embed::skip_operand(const WT_Opcode& opcode, WT_Stream_File& file) {
    return opcode.skip_operand(file);
}

WT_Result WT_Embed::serialize(WT_Stream_File& file) const {
    const std::string mime = narrow_copy(mime_type_.unicode() + u'/' + mime_subtype_.unicode() +
                                         u';' + mime_options_.unicode());
    // The checks come before the first write, so a refused embed leaves nothing in the file.
    if (mime.size() >= WT_Text_String::kMaxOperandBytes) return WT_Result::Not_Supported;
    if (!description_.is_writable() || !filename_.is_writable() || !url_.is_writable()) {
        return WT_Result::Not_Supported;
    }

    WT_TRY(file.write_preamble());
    WT_TRY(file.write_ascii(WT_Line_Break::Plain, EXAO_DEFINE_EMBED, ' ', WT_Quoted{mime}));
    for (const WT_Text_String* text : {&description_, &filename_, &url_}) {
        WT_TRY(file.write(" "));
        WT_TRY(text->serialize(file, true));
    }
    // The loop has already written a space before the link, so an empty link gets no second one.
    return file.write(url_.is_empty() ? ")" : " )");
}
