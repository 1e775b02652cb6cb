#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/bytes.h"
#include "support/memory_stream.h"
#include "w2d/attributes/attribute_state.h"
#include "w2d/stream/stream_file.h"

void PrintTo(WT_Result result, std::ostream* out);
void PrintTo(WT_Point32 point, std::ostream* out);
void PrintTo(WT_Packed_Color color, std::ostream* out);

#define EXPECT_OK(...) EXPECT_EQ(WT_Result(__VA_ARGS__), WT_Result::Ok)
#define ASSERT_OK(...) ASSERT_EQ(WT_Result(__VA_ARGS__), WT_Result::Ok)

namespace support {

enum class Form { Ascii, Binary };

/// Whether a reader is given its input at once, or has to stop at every byte.
enum class Pace { Whole, Trickle };
inline constexpr Pace kPaces[] = {Pace::Whole, Pace::Trickle};

/// A file open for writing into memory, with its header written.
struct Writer {
    explicit Writer(Form form, int version = WT_Version::kDefault);

    /// What has been written since the header or the last call, the drawable held back included.
    Bytes take();
    std::string takeText() { return asText(take()); }

    /// Closes the file and gives the whole stream.
    Bytes finish();

    MemoryStream stream;
    WT_Stream_File file;

private:
    std::size_t taken_ = 0;
};

/// The bytes of an object that is written alone, which must succeed.
Bytes written(const WT_Object& object, Form form, int version = WT_Version::kDefault);
inline std::string writtenAscii(const WT_Object& object, int version = WT_Version::kDefault) {
    return asText(written(object, Form::Ascii, version));
}

/// A header, `body` and the trailer.
Bytes streamOf(const Piece& body, int version = WT_Version::kDefault);

/// A file open for reading from memory, with its header processed.
struct Reader {
    explicit Reader(const Piece& body, int version = WT_Version::kDefault, Pace pace = Pace::Whole);

    /// Reads a whole stream, not a body.
    Reader(MemoryStream whole, Pace pace);

    /// Repeats a read for as long as it waits for input that is there.
    WT_Result retry(const std::function<WT_Result()>& read);

    /// Processes one object, and expects the parenthesis depth to be back at 0 after it.
    WT_Result process();

    /// Processes objects up to the first result that is not `Ok`.
    WT_Result processAll();

    /// Processes one object, which must succeed and be of this class.
    template <class Class>
    Class& next() {
        return static_cast<Class&>(next(Class::kId));
    }

    const WT_Attribute_State& rendition() const { return file.current_attribute_state(); }

    MemoryStream stream;
    WT_Stream_File file;

private:
    WT_Object& next(WT_Object::ID id);
};

/// What processing the objects of `body` ends with, which must be the same at both paces.
/// A sound body gives `End_Of_Stream_Opcode`.
WT_Result resultOfReading(const Piece& body, int version = WT_Version::kDefault);

/// Expects the one object of `body` to be skipped exactly, at both paces.
void expectSkips(const Piece& body, int version = WT_Version::kDefault);

/// Reads the one object of `body` at both paces, hands it to `check`, and expects the trailer next.
/// Then expects it to be skipped.
template <class Class, class Check>
void expectReads(const Piece& body, Check check, int version = WT_Version::kDefault) {
    SCOPED_TRACE(testing::PrintToString(asText(body.run)));
    for (const Pace pace : kPaces) {
        Reader reader(body, version, pace);
        check(reader.next<Class>());
        EXPECT_EQ(reader.process(), WT_Result::End_Of_Stream_Opcode);
    }
    expectSkips(body, version);
}

/// Expects an attribute to be written as `ascii` and as `binary`, and to be read back from both.
template <class Attribute>
void expectForms(const Attribute& attribute, const std::string& ascii, const Piece& binary,
                 int version = WT_Version::kDefault) {
    EXPECT_EQ(writtenAscii(attribute, version), ascii);
    EXPECT_EQ(written(attribute, Form::Binary, version), binary.run);
    for (const Piece& form : {Piece(ascii), binary}) {
        expectReads<Attribute>(
            form, [&](const Attribute& read) { EXPECT_TRUE(read == attribute); }, version);
    }
}

}  // namespace support
