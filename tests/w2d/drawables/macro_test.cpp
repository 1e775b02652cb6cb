/*
 * Checks macro definitions, which hold a list of objects, and the macro draws that place them. The
 * definition tests follow the contained objects through writing and reading, and watch which state
 * leaks out: the last point does, fill and visibility do not. Limits on nesting and on versions
 * are checked together with overposts, the other object that contains objects. The draw tests
 * cover the split between the legacy and current class and the gathering of positions.
 */
#include "support/shapes.h"
#include "w2d/attributes/macro_attributes.h"
#include "w2d/drawables/group.h"
#include "w2d/drawables/macro_definition.h"
#include "w2d/drawables/macro_draw.h"
#include "w2d/drawables/overpost.h"
#include "w2d/drawables/polygon.h"
#include "w2d/drawables/polyline.h"
#include "w2d/metadata/inked_area.h"
#include "w2d/metadata/sign_data.h"
#include "w2d/stream/unknown.h"

namespace {

using namespace support;
using ID = WT_Object::ID;

const Points kLine{{0, 0}, {1, 1}};

std::vector<ID> idsOf(const WT_Object_Stream& stream) {
    std::vector<ID> ids;
    for (const auto& item : stream.items()) ids.push_back(item->object_id());
    return ids;
}

TEST(MacroDefinition, HoldsItsObjectsUnmerged) {
    WT_Macro_Definition macro(7, -2);
    EXPECT_EQ(writtenAscii(macro), "\r\n(Macro 7 -2 )");
    expectReads<WT_Macro_Definition>("(Macro 7 -2 )", [](auto& read) {
        EXPECT_EQ(read.index(), 7);
        EXPECT_EQ(read.scale(), -2);
        EXPECT_EQ(read.count(), 0U);
    });

    // Two equal lines share their ends and would be joined in a plain stream. Inside a macro they
    // must stay two objects.
    macro.add(std::make_unique<WT_Polyline>(kLine));
    macro.add(std::make_unique<WT_Polyline>(kLine));
    // Steps go on counting from one contained object to the next: the first line ends at (1,1), so
    // the second starts with (-1,-1) to get back to (0,0).
    const Bytes binary = bytes(
        {"(Macro 7 -2 (", 0x0C, shortSteps(kLine), 0x0C, shortSteps({{-1, -1}, {1, 1}}), "))"});
    const std::string ascii = "\r\n(Macro 7 -2 (\r\n   L 0,0 1,1\r\n   L 0,0 1,1))";
    EXPECT_EQ(written(macro, Form::Binary), binary);
    EXPECT_EQ(writtenAscii(macro), ascii);
    for (const Piece& form : {Piece(binary), Piece(ascii)}) {
        expectReads<WT_Macro_Definition>(form, [](auto& read) {
            ASSERT_EQ(idsOf(read), (std::vector{ID::Polyline, ID::Polyline}));
            EXPECT_EQ(pointsOf(static_cast<WT_Polyline&>(*read.items().back())), kLine);
        });
    }

    Writer old(Form::Ascii, 600);
    EXPECT_EQ(macro.serialize(old.file), WT_Result::Not_Applicable);
    EXPECT_EQ(old.take(), Bytes());
}

// The outer F does not reach inside, so the first P is a polyline and only the one after the inner
// F is a polygon. Afterwards the outer fill is on again and the contained v has changed nothing,
// but the origin has moved the last point to (3,4).
TEST(MacroDefinition, ProcessesOnlyFillsAndOriginsAndKeepsTheFillToItself) {
    for (const Pace pace : kPaces) {
        Reader reader(bytes({"F(Macro 1 1 (P 1 0,0 F v P 1 0,0 f O", longSteps({{3, 4}}), "))"}),
                      WT_Version::kDefault, pace);
        ASSERT_OK(reader.process());
        EXPECT_EQ(idsOf(reader.next<WT_Macro_Definition>()),
                  (std::vector{ID::Polyline, ID::Fill, ID::Visibility, ID::Polygon, ID::Fill,
                               ID::Origin}));
        EXPECT_TRUE(reader.rendition().fill().fill());
        EXPECT_TRUE(reader.rendition().visibility().visible());
        EXPECT_EQ(reader.file.last_point(), (WT_Point32{3, 4}));
    }
}

// Fill is turned off before the macro and set again inside it. A reader drops the inner fill at
// the end of the macro, so the second polygon needs its own F even though the writer last sent
// one.
TEST(MacroDefinition, LeavesTheWriterWithTheFillThatAReaderWillHave) {
    WT_Macro_Definition macro;
    macro.add(std::make_unique<WT_Polygon>(kLine));
    const WT_Polygon polygon(kLine);

    Writer writer(Form::Ascii);
    for (const WT_Object* object :
         std::initializer_list<const WT_Object*>{&polygon, &macro, &polygon}) {
        ASSERT_OK(object->serialize(writer.file));
    }
    const std::string filled = "\r\nF\r\n   P 2 0,0 1,1";
    EXPECT_EQ(writer.takeText(), filled + "\r\nf\r\n(Macro 0 1 (" + filled + "))" + filled);
}

TEST(MacroDefinition, ReadsOnThroughACompressedBlockThatBeginsInside) {
    WT_Macro_Definition macro;
    // The unknown object is copied within this expression, because the temporary Reader is gone at
    // its end.
    macro.add(std::make_unique<WT_Unknown>(Reader("(Later)").next<WT_Unknown>()));
    macro.add(std::make_unique<WT_Polyline>(kLine));
    Writer writer(Form::Binary);
    writer.file.options().set_compress_output(true);
    ASSERT_OK(macro.serialize(writer.file));

    Reader reader(MemoryStream{writer.finish()}, Pace::Whole);
    ASSERT_OK(reader.process());
    EXPECT_EQ(idsOf(reader.next<WT_Macro_Definition>()), (std::vector{ID::Unknown, ID::Polyline}));
}

TEST(MacroDefinition, RefusesDamagedOperands) {
    // A blank is accepted in place of the list, as in "(Macro 7 -2 )", but not between the two
    // closing parentheses. A contained object that is damaged, such as P 0, spoils the whole
    // macro.
    for (const char* body : {"(Macro 65536 1 )", "(Macro 1 1 F)", "(Macro 1 1 (Z))",
                             "(Macro 1 1 (F) )", "(Macro 1 1 (P 0))"}) {
        EXPECT_EQ(resultOfReading(body), WT_Result::Corrupt_Data) << body;
    }
    // The size 3 covers just the two opcode bytes and the closing brace, so the frame has no
    // operand at all.
    EXPECT_EQ(resultOfReading(bytes({'{', le32(3), le16(0x171), '}'})),
              WT_Result::Wrong_Opcode_Kind);
}

// The loop adds 63 macros around the first, which makes 64 levels. Overposts count towards the
// same limit, so one around them makes 65 and is refused by the reader. The writer refuses that
// depth too, so it cannot produce a stream that the reader would reject.
TEST(MacroDefinition, NestsNoDeeperThan64) {
    const auto around = [](std::unique_ptr<WT_Object> inner) {
        auto outer = std::make_unique<WT_Macro_Definition>();
        outer->add(std::move(inner));
        return outer;
    };
    auto macro = std::make_unique<WT_Macro_Definition>();
    for (int depth = 1; depth < 64; ++depth) macro = around(std::move(macro));
    // Taken before the macro is moved into one more level at the end of the test.
    const Bytes deepest = written(*macro, Form::Binary);
    EXPECT_EQ(resultOfReading(deepest), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(resultOfReading(bytes({"(Overpost All True True (", deepest, "))"})),
              WT_Result::Corrupt_Data);

    Writer writer(Form::Binary);
    EXPECT_EQ(around(std::move(macro))->serialize(writer.file), WT_Result::Not_Supported);
}

TEST(MacroDefinition, WritesNothingWhenAnItemHasNoFormAtTheTargetVersion) {
    // Factories, because each container takes ownership of its item and every round needs two of
    // them.
    const std::function<std::unique_ptr<WT_Object>()> formless[] = {
        [] { return std::make_unique<WT_Group_Begin>("g"); },
        [] { return std::make_unique<WT_Group_End>(); },
        [] { return std::make_unique<WT_Inked_Area>(); },
        [] { return std::make_unique<WT_SignData>(); },
        [] { return std::make_unique<WT_Legacy_Macro_Index>(3); },
        [] { return std::make_unique<WT_Legacy_Macro_Draw>(kLine); },
    };
    for (const auto& make : formless) {
        WT_Macro_Definition macro;
        // This line could be written by itself. As nothing may come out, the items have to be
        // checked before the first one is sent.
        macro.add(std::make_unique<WT_Polyline>(kLine));
        macro.add(make());
        const ID id = macro.items().back()->object_id();
        auto overpost = std::make_unique<WT_Overpost>();
        overpost->add(make());
        WT_Macro_Definition outer;
        outer.add(std::move(overpost));

        for (const Form form : {Form::Ascii, Form::Binary}) {
            Writer writer(form);
            // The overpost is tried by itself and also inside the outer macro, so the check has to
            // reach through more than one level.
            const WT_Object& inner = *outer.items().front();
            for (const WT_Object* stream :
                 std::initializer_list<const WT_Object*>{&macro, &inner, &outer}) {
                EXPECT_EQ(stream->serialize(writer.file), WT_Result::Not_Applicable);
                EXPECT_EQ(writer.take(), Bytes()) << static_cast<int>(id);
            }
        }
    }
}

// Up to version 600 the legacy class stands for these opcodes and from 601 the current one. Their
// bytes are the same, so the version alone decides which class a reader creates, and each class
// refuses to be written on the other side.
TEST(MacroDraw, HasAClassForEachSideOfVersion601) {
    const auto isLine = [](auto& read) { EXPECT_EQ(pointsOf(read), kLine); };
    const Bytes binary = bytes({0x8D, 2, shortSteps(kLine)});
    EXPECT_EQ(written(WT_Macro_Draw(kLine), Form::Binary, 601), binary);
    EXPECT_EQ(written(WT_Legacy_Macro_Draw(kLine), Form::Binary, 600), binary);
    for (const Piece& form :
         {Piece(binary), Piece(bytes({'m', 2, longSteps(kLine)})), Piece("M 2 0,0 1,1")}) {
        expectReads<WT_Macro_Draw>(form, isLine, 601);
        expectReads<WT_Legacy_Macro_Draw>(form, isLine, 600);
    }

    Writer old(Form::Binary, 600);
    EXPECT_EQ(WT_Macro_Draw(kLine).serialize(old.file), WT_Result::Not_Applicable);
    Writer current(Form::Binary, 601);
    EXPECT_EQ(WT_Legacy_Macro_Draw(kLine).serialize(current.file), WT_Result::Not_Applicable);
}

// The first two draws are gathered into one M although their points do not meet. The index 3 is
// held back while no size is set. Setting the size ends the gathering, and S 10 and G 3 then come
// before the last draw.
TEST(MacroDraw, GathersPositionsAndInAnOldStreamNamesNoMacroWithoutASize) {
    Writer writer(Form::Ascii, 55);
    WT_Attribute_State& desired = writer.file.desired_attribute_state();
    desired.legacy_macro_index().set(3);
    ASSERT_OK(WT_Legacy_Macro_Draw(kLine).serialize(writer.file));
    ASSERT_OK(WT_Legacy_Macro_Draw({{5, 5}, {6, 6}}).serialize(writer.file));
    desired.legacy_macro_size().set(10);
    ASSERT_OK(WT_Legacy_Macro_Draw(kLine).serialize(writer.file));
    EXPECT_EQ(writer.takeText(), "\r\n   M 4 0,0 1,1 5,5 6,6\r\nS 10\r\n   G 3\r\n   M 2 0,0 1,1");
}

}  // namespace
