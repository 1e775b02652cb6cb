/*
 * Drives a stream file over memory in both directions. Writer marks how far its output has been
 * handed out, so a test can look at one object at a time; Reader processes one object after
 * another and hides the pauses of a slow input. The free functions build on these two and start a
 * new file at each call, so nothing carries over between them.
 */
#include "support/w2d_streams.h"

#include <stdexcept>

// The printers stand outside `support` because googletest finds them by argument-dependent lookup,
// in the namespace of the type.
void PrintTo(WT_Result result, std::ostream* out) {
    *out << static_cast<int>(result);
}

void PrintTo(WT_Point32 point, std::ostream* out) {
    *out << point.x << ',' << point.y;
}

void PrintTo(WT_Packed_Color color, std::ostream* out) {
    *out << +color.red() << ',' << +color.green() << ',' << +color.blue() << ',' << +color.alpha();
}

namespace support {

Writer::Writer(Form form, int version) {
    // The version comes before `open`, which writes the header that states it. `taken_` then
    // starts behind that header.
    file.options().set_version(version, &file);
    file.options().set_binary_output(form == Form::Binary);
    EXPECT_OK(stream.open(file, WT_File_Mode::Write));
    taken_ = stream.bytes.size();
}

Bytes Writer::take() {
    // Without this, a drawable held back for merging would be missing here and turn up in a later
    // call.
    EXPECT_OK(file.dump_delayed_drawable());
    // Takes the old mark and sets the new one in one step: with 12 bytes taken and 20 present, it
    // gives the last 8 and leaves the mark at 20.
    const WT_Bytes fresh =
        WT_Bytes(stream.bytes).subspan(std::exchange(taken_, stream.bytes.size()));
    return {fresh.begin(), fresh.end()};
}

Bytes Writer::finish() {
    EXPECT_OK(file.close());
    return stream.bytes;
}

Bytes written(const WT_Object& object, Form form, int version) {
    Writer writer(form, version);
    EXPECT_OK(object.serialize(writer.file));
    return writer.take();
}

Bytes streamOf(const Piece& body, int version) {
    // Picks one decimal digit: version 55 gives "00.55" and 600 gives "06.00".
    const auto digit = [&](int place) { return '0' + version / place % 10; };
    return bytes({version < 600 ? "(DWF V" : "(W2D V", digit(1000), digit(100), '.', digit(10),
                  digit(1), ')', body, "(EndOfDWF)"});
}

Reader::Reader(const Piece& body, int version, Pace pace)
    : Reader(MemoryStream{streamOf(body, version)}, pace) {}

// The stream is moved into the member before it is opened, since the callbacks keep its address.
Reader::Reader(MemoryStream whole, Pace pace) : stream(std::move(whole)) {
    if (pace == Pace::Trickle) stream.bytesPerRead = 1;
    EXPECT_OK(stream.open(file, WT_File_Mode::Read));
    EXPECT_OK(process());
}

WT_Result Reader::retry(const std::function<WT_Result()>& read) {
    constexpr int kPatience = 3;
    WT_Result result = read();
    // A trickling stream delivers nothing at every other read, so one idle attempt is normal.
    // Progress resets the count; three idle attempts in a row give up with `Partial_Read`, which
    // keeps a stuck reader from looping forever.
    for (int idle = 0; result == WT_Result::Partial_Read && idle < kPatience;) {
        const std::size_t before = stream.position;
        result = read();
        idle = stream.position == before ? idle + 1 : 0;
    }
    return result;
}

WT_Result Reader::process() {
    WT_TRY(retry([&] { return file.process_next_object(); }));
    EXPECT_EQ(file.paren_depth(), 0);
    return WT_Result::Ok;
}

// Leaves only through the return inside WT_TRY, so the result is never `Ok`.
WT_Result Reader::processAll() {
    while (true) WT_TRY(process());
}

// Throws, since a function that returns a reference cannot use a fatal assertion. The id test also
// guards the downcast in the public `next`.
WT_Object& Reader::next(WT_Object::ID id) {
    if (const WT_Result result = process(); result != WT_Result::Ok) {
        throw std::runtime_error("reading gave result " + testing::PrintToString(result));
    }
    WT_Object& object = *file.current_object();
    if (object.object_id() != id) {
        throw std::runtime_error("read an object of id " +
                                 std::to_string(static_cast<int>(object.object_id())));
    }
    return object;
}

WT_Result resultOfReading(const Piece& body, int version) {
    const WT_Result result = Reader(body, version).processAll();
    EXPECT_EQ(Reader(body, version, Pace::Trickle).processAll(), result);
    return result;
}

void expectSkips(const Piece& body, int version) {
    for (const Pace pace : kPaces) {
        Reader reader(body, version, pace);
        const auto getNext = [&] { return reader.file.get_next_object(); };
        ASSERT_OK(reader.retry(getNext));
        // The first call reads the opcode; this one has to pass over the operand and land on the
        // trailer.
        ASSERT_OK(reader.retry(getNext)) << "when skipping";
        EXPECT_EQ(reader.file.current_object()->object_id(), WT_Object::ID::End_Of_DWF)
            << "after skipping";
        EXPECT_EQ(reader.file.opcode().prior_depth(), 0) << "after skipping";
    }
}

}  // namespace support
