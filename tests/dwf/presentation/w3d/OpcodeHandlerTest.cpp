/*
 * Checks the byte form of W3D opcode handlers by writing them into a small toolkit and reading the
 * bytes back. Stream hands its accumulator a limited portion of room or input at a time and
 * repeats a handler's call while it returns Pending, so the handler itself must remember how far
 * it got. expectForm() runs this round trip for the handler tests, while written() yields the
 * bytes of a single write. Errors and reports from the toolkit are collected as events, which the
 * tests compare as text.
 */
#include <bit>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include <gmock/gmock.h>

#include "dwf/presentation/w3d/Color.h"
#include "dwf/presentation/w3d/CuttingPlane.h"
#include "dwf/presentation/w3d/Matrix.h"
#include "dwf/presentation/w3d/StreamToolkit.h"
#include "dwf/presentation/w3d/Visibility.h"
#include "platform/c_handle.h"
#include "support/bytes.h"

namespace {

using enum W3DStatus;
using support::Bytes;
using support::bytes;
using support::le32;
using testing::ElementsAre;

// Lays out each value as its 32-bit pattern in little-endian order, the way the expected forms
// hold floats.
Bytes floats(std::initializer_list<float> values) {
    Bytes result;
    for (const float value : values)
        result = bytes({result, le32(std::bit_cast<std::int32_t>(value))});
    return result;
}

/// A toolkit that supplies room or input `portion` bytes at a time.
struct Stream : W3DStreamToolkit {
    // The accumulator writes straight into the storage of `room`, so the vector must not be
    // resized while the stream is in use; its size also serves as the portion for input.
    explicit Stream(std::size_t portion = 1000) : room(portion) {
        EXPECT_EQ(accumulator().provideRoom(room), Done);
    }

    W3DStatus error(const char* message) override {
        // A handler may report an error with no message, and a std::string cannot be built from a
        // null pointer.
        events.emplace_back(message ? message : "null");
        return Error;
    }
    W3DStatus onObjectWritten(std::int32_t key) override {
        events.push_back("written " + std::to_string(key));
        return Done;
    }

    // Repeats `operation` until it returns something other than Pending. The operation has to
    // continue where it stopped, or bytes would be written twice.
    W3DStatus withRoom(const std::function<W3DStatus()>& operation) {
        for (;;) {
            const W3DStatus status = operation();
            // Fresh room takes what was spilled, which then has to be collected too.
            while (accumulator().room() < room.size()) EXPECT_NE(collect(), Error);
            // The status is looked at only after the room was emptied, so `data` is complete even
            // when the last call returned Done with a partly filled room.
            if (status != Pending) return status;
        }
    }
    W3DStatus write(BBaseOpcodeHandler& handler) {
        return withRoom([&] { return handler.Write(*this); });
    }
    W3DStatus collect() {
        // Takes the filled front of the room and then offers the whole room again, which may at
        // once be filled from the spill.
        data.insert(data.end(), room.data(), room.data() + room.size() - accumulator().room());
        return accumulator().provideRoom(room);
    }

    /// Takes the opcode, and then has `handler` read.
    W3DStatus read(BBaseOpcodeHandler& handler) {
        // A handler's Write puts the opcode itself, but its Read expects the opcode to be consumed
        // already.
        W3DOpcode opcode{};
        EXPECT_EQ(withInput([&] { return accumulator().get(&opcode, 1); }), Done);
        EXPECT_EQ(opcode, handler.opcode());
        return withInput([&] { return handler.Read(*this); });
    }
    W3DStatus withInput(const std::function<W3DStatus()>& operation) {
        for (;;) {
            const W3DStatus status = operation();
            // Pending is passed on once all data was given: this is how a test sees that a form is
            // cut short.
            if (status != Pending || given == data.size()) return status;
            const std::size_t count = std::min(room.size(), data.size() - given);
            accumulator().provideInput({&data[given], count});
            given += count;
        }
    }

    Bytes room;
    Bytes data;
    // Counts from the start of `data`, so a stream that has written can read its own output back.
    std::size_t given = 0;
    std::vector<std::string> events;
};

// Takes the handler as an rvalue because writing uses it up: it cannot be written again without a
// Reset. Callers therefore pass a copy.
Bytes written(BBaseOpcodeHandler&& handler, std::size_t portion = 1000, bool compressed = false) {
    Stream stream(portion);
    if (compressed) {
        EXPECT_EQ(stream.accumulator().startCompression(), Done);
    }
    EXPECT_EQ(stream.write(handler), Done);
    // Also called for plain output, where ending a compression that was not started must be Done.
    EXPECT_EQ(stream.withRoom([&] { return stream.accumulator().endCompression(); }), Done);
    return stream.data;
}

/// `filled` writes `form`, and `blank` reads it, whole and byte by byte, plain and compressed.
template <class Handler>
void expectForm(const Handler& filled, const Bytes& form, const Handler& blank = Handler()) {
    // With a portion of 1, room or input runs out in the middle of a form, so the handler has to
    // resume there; with 1000, the shorter forms pass in one go.
    for (const std::size_t portion : {1U, 1000U}) {
        EXPECT_EQ(written(Handler(filled), portion), form);
        for (const bool compressed : {false, true}) {
            Stream stream(portion);
            // Compressed bytes are not compared with `form`, since they are zlib's choice; they
            // are checked by reading them back.
            stream.data = written(Handler(filled), portion, compressed);
            if (compressed) {
                ASSERT_EQ(stream.accumulator().startDecompression(), Done);
            }
            Handler read = blank;
            ASSERT_EQ(stream.read(read), Done);
            // Writing again what was read shows that reading restored everything the form
            // contains.
            EXPECT_EQ(written(Handler(read)), form) << portion << ' ' << compressed;
        }
    }
}

// After the opcode 0x22 come the mask, the channel bits, and then for each channel a name length.
// Length 0 is followed by three component bytes, any other length by the name instead. 0.5 becomes
// 0x7F because 0.5 * 255.999 = 127.9995 is cut to 127.
TEST(W3DColor, HasComponentsOrANameForEachChannel) {
    TK_Color color;
    color.setMask(1);
    color.setComponents(TK_Color::eDiffuse, {1, 0.5F, 0});
    expectForm(color, {0x22, 0x01, 0x01, 0x00, 0xFF, 0x7F, 0x00});
    // Scaled by 255.999, not 255, so that all of the top 1/256 of the range becomes 0xFF.
    color.setComponents(TK_Color::eDiffuse, {0.999F, 0.25F, 0.004F});
    EXPECT_EQ(written(TK_Color(color)), (Bytes{0x22, 0x01, 0x01, 0x00, 0xFF, 0x3F, 0x01}));
    color.setComponents(TK_Color::eDiffuse, {1, 0.5F, 0});

    color.setChannelName(TK_Color::eDiffuse, "wood");
    expectForm(color, bytes({0x22, 0x01, 0x01, 4, "wood"}));

    // A null name takes the channel away altogether: the channel byte in the form below is 0x00,
    // and no components follow.
    color.setChannelName(TK_Color::eDiffuse, nullptr);
    color.setMask(0x100);
    expectForm(color, {0x22, 0x80, 0x01, 0x00});

    // A mask byte gives its top bit to the sign that another byte follows, so 0x10000 takes three:
    // 0x80, 0x80, 0x01. The fields then follow a fixed channel order, not the order of these
    // calls: gloss 2 is written ahead of index 3, and "m" comes before both.
    color.setMask(0x10000);
    color.setChannelName(TK_Color::eBump, "dents");
    color.setChannelName(TK_Color::eEnvironment, "");
    color.setIndex(3);
    color.setGloss(2);
    color.setComponents(TK_Color::eEmission, {0, 0, 1});
    color.setChannelName(TK_Color::eMirror, "m");
    expectForm(color, bytes({0x22, 0x80, 0x80, 0x01, 0xF4, 0x03, 1, "m", 0, 0, 0, 0xFF,
                             floats({2, 3}), 0, 5, "dents"}));
}

// Reading divides by 255 although writing multiplies by 255.999. Bytes still survive the round
// trip: 0x33 is 51, read as 0.2, and 0.2 * 255.999 = 51.2 is cut to 51 again.
TEST(W3DColor, ScalesComponentsAndSurvivesThoseThatAreNoNumbers) {
    Stream stream;
    stream.data = {0x22, 0x00, 0x02, 0x00, 0xFF, 0x33, 0x00};
    TK_Color color;
    ASSERT_EQ(stream.read(color), Done);
    EXPECT_THAT(color.components(TK_Color::eSpecular), ElementsAre(1, testing::FloatEq(0.2F), 0));

    // Casting such floats directly to a byte is undefined in C++. The expected result is fixed
    // instead: NaN and 1e30 give 0, and -0.5 gives -127, whose low byte is 0x81.
    color.setComponents(TK_Color::eSpecular,
                        {std::numeric_limits<float>::quiet_NaN(), 1e30F, -0.5F});
    EXPECT_EQ(written(TK_Color(color)), (Bytes{0x22, 0x00, 0x02, 0x00, 0x00, 0x00, 0x81}));
}

TEST(W3DColor, RefusesANameThatItsLengthByteCannotCount) {
    TK_Color color;
    color.setChannelName(TK_Color::eDiffuse, std::string(255, 'n').c_str());
    expectForm(color, bytes({0x22, 0x00, 0x01, 255, std::string(255, 'n')}));

    // One character more than a byte can count. The name is refused before anything goes out, so
    // not even the opcode reaches `data`.
    color.setChannelName(TK_Color::eBump, std::string(256, 'n').c_str());
    Stream stream;
    EXPECT_EQ(stream.write(color), Error);
    EXPECT_EQ(stream.data, Bytes());
}

// From version 1305 on, a count precedes the planes. The older form is exactly one plane without a
// count, so an empty list cannot be written in it, and of two planes just the first is.
TEST(W3DCuttingPlane, StoresACountFromVersion1305) {
    TK_Cutting_Plane planes;
    expectForm(planes, bytes({0x2F, le32(0)}));
    planes.setPlanes({{1, 2, 3, 4}, {5, 6, 7, 8}});
    expectForm(planes, bytes({0x2F, le32(2), floats({1, 2, 3, 4, 5, 6, 7, 8})}));

    Stream old(1);
    old.settings().readVersion = old.settings().writeVersion = 1304;
    TK_Cutting_Plane other;
    EXPECT_EQ(old.write(other), Error);
    EXPECT_EQ(old.write(planes), Done);
    EXPECT_EQ(old.data, bytes({0x2F, floats({1, 2, 3, 4})}));
    // The version needed depends on the form last written: 0 for the old one, 1305 for the one
    // with a count.
    EXPECT_EQ(planes.NeededVersion(), 0);
    EXPECT_EQ(old.read(other), Done);
    EXPECT_THAT(other.planes(), ElementsAre(ElementsAre(1, 2, 3, 4)));

    Stream current(1);
    // With this option, a finished write calls onObjectWritten(), which Stream records.
    current.settings().writeOptions = W3DStreamToolkit::kReportObjects;
    other.Reset();
    EXPECT_EQ(current.write(other), Done);
    EXPECT_EQ(other.NeededVersion(), 1305);
    EXPECT_THAT(current.events, ElementsAre("written -1"));
}

TEST(W3DCuttingPlane, TakesItsCountForAClaim) {
    Stream huge;
    // The count promises over two billion planes, but the data holds one plane and a single float
    // of the next. The whole plane is kept and the read stays Pending.
    huge.data = bytes({0x2F, le32(0x7FFF'FFFF), floats({1, 2, 3, 4, 5})});
    TK_Cutting_Plane planes;
    EXPECT_EQ(huge.read(planes), Pending);
    EXPECT_THAT(planes.planes(), ElementsAre(ElementsAre(1, 2, 3, 4)));
    // The count must not be used to reserve memory up front: at four floats a plane it would ask
    // for about 32 GiB.
    EXPECT_LT(planes.planes().capacity(), 100U);

    Stream negative;
    negative.data = bytes({0x2F, le32(-1)});
    planes.Reset();
    EXPECT_EQ(negative.read(planes), Error);
}

TEST(W3DMatrix, LeavesOutTheLastColumn) {
    // Elements 3, 7, 11 and 15 of the sixteen are not stored.
    const Bytes operand = floats({0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14});
    TK_Matrix matrix(W3DOpcode::TextureMatrix);
    matrix.setMatrix({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // The blank needs the same opcode, as Stream::read() compares it with the one in the data.
    expectForm(matrix, bytes({0x24, operand}), TK_Matrix(W3DOpcode::TextureMatrix));

    Stream stream;
    stream.data = bytes({0x24, operand});
    // The matrix still holds 3, 7, 11 and 15 in its last column, so this shows that reading
    // overwrites them with 0, 0, 0 and 1.
    ASSERT_EQ(stream.read(matrix), Done);
    EXPECT_THAT(matrix.matrix(), ElementsAre(0, 1, 2, 0, 4, 5, 6, 0, 8, 9, 10, 0, 12, 13, 14, 1));
}

// Mask and value go out in turns: one byte each, then two, then one. The top bit of a mask part
// says that more follows. For 0x1000000 the parts are 0x80, then 0x8000 in little-endian order,
// then 0x01, interleaved with the value bytes 0x11, 0x22 0x33 and 0x44.
TEST(W3DVisibility, UsesAsManyBytesAsItsMaskNeeds) {
    const struct {
        std::int32_t mask;
        Bytes form;
    } cases[] = {
        {0x7F, {0x56, 0x7F, 0x11}},
        {0x100, {0x56, 0x80, 0x11, 0x01, 0x00, 0x22, 0x33}},
        {0x100'0000, {0x56, 0x80, 0x11, 0x00, 0x80, 0x22, 0x33, 0x01, 0x44}},
    };
    for (const auto& [mask, form] : cases) {
        TK_Visibility visibility;
        visibility.setMask(mask);
        visibility.setValue(0x4433'2211);
        expectForm(visibility, form);
    }
}

TEST(W3DOpcodeHandler, ReportsWhatItCannotDo) {
    Stream stream;
    TK_Visibility handler;
    EXPECT_EQ(stream.write(handler), Done);
    // A handler that has finished writing refuses to start over until Reset() is called; the
    // refusal is the "null" event below.
    EXPECT_EQ(stream.write(handler), Error);
    handler.Reset();
    EXPECT_EQ(stream.write(handler), Done);

    std::int32_t slot = 7;
    // Without an implementation of its own, Execute() stores -1 in the slot that current() points
    // to and still returns Done, until the option below turns this into an error.
    stream.current() = {&slot, 7};
    EXPECT_EQ(handler.Execute(stream), Done);
    EXPECT_EQ(slot, -1);
    stream.settings().readOptions = W3DStreamToolkit::kRefuseUnhandled;
    EXPECT_EQ(handler.Execute(stream), Error);
    EXPECT_EQ(handler.Interpret(stream, "name", 0), Error);
    // Logging is on but no file is set, so logMessage() reports through error() rather than
    // writing.
    stream.settings().logging = true;
    stream.logMessage("lost");

    const std::string rest =
        " function not implemented for opcode 0x56 (V)    Visibility          ";
    EXPECT_THAT(stream.events, ElementsAre("null", "Execute" + rest, "Interpret(string)" + rest,
                                           "Log file not open"));
}

TEST(W3DOpcodeHandler, LogsALineForEachOpcodeWritten) {
    // Declared ahead of the stream, which holds just the raw pointer, so the file is closed after
    // the stream is gone.
    const platform::CHandle<std::FILE, std::fclose> log(std::tmpfile());
    Stream stream;
    stream.settings() = {
        .logging = true, .logFile = log.get(), .logOptions = W3DStreamToolkit::kNumberLines};
    for (const int opcode : {0x25, 0x30, 0x80, 0xA0}) {
        // The 2 is added to the opcode total, which makes 8 after four calls.
        EXPECT_EQ(TK_Matrix(static_cast<W3DOpcode>(opcode)).PutOpcode(stream, 2), Done);
    }
    EXPECT_EQ(stream.opcodeTotal(), 8);

    std::string text(1000, '\0');
    // A file open for both needs a repositioning between writing and reading. The text read has no
    // final newline, because a newline is written ahead of the next line rather than after the
    // current one.
    std::rewind(log.get());
    text.resize(std::fread(text.data(), 1, text.size(), log.get()));
    EXPECT_EQ(text,
              "     1: 0x25 (%)    Modelling_Matrix    \n"
              "     2: 0x30 (0)    -- 0 --             \n"
              "     3: 0x80        -- 0x80 --          \n"
              "     4: 0xA0        -< 0xA0 >-          ");
}

}  // namespace
