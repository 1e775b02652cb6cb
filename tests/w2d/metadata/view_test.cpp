/*
 * Checks a view given either by a box or by the name of a named view. A name is written without
 * its box, so a reader has to find the box among the named views read before it. The tests
 * therefore put the named views ahead of the view, in the stream and in the desired state alike.
 */
#include "w2d/metadata/view.h"

#include "support/w2d_streams.h"

namespace {

using namespace support;

constexpr WT_View_Box kBox{{10, 20}, {300, 400}};

TEST(View, WritesItsBoxMappedAndInOrder) {
    expectForms(WT_View(kBox), "\r\n(View 10,20 300,400)", "(View 10,20 300,400)");

    Writer writer(Form::Binary);
    writer.file.options().apply_transform = true;
    writer.file.options().transform.translation = {1, 2};
    // Each axis is ordered separately: the mapped corners are (51, 22) and (11, 82), of which just
    // the x values change places.
    EXPECT_OK(WT_View({{50, 20}, {10, 80}}).serialize(writer.file));
    EXPECT_EQ(writer.takeText(), "(View 11,22 51,82)");
}

TEST(View, TakesTheBoxOfTheFirstViewOfItsName) {
    const std::string named = "(NamedView 10,20 300,400 Plan)(NamedView 0,0 1,1 Plan)";
    for (const Pace pace : kPaces) {
        Reader reader(named + "(View 'Plan')", WT_Version::kDefault, pace);
        EXPECT_EQ(reader.processAll(), WT_Result::End_Of_Stream_Opcode);
        EXPECT_EQ(reader.rendition().drawing_settings().view().box(), kBox);
        EXPECT_EQ(reader.rendition().drawing_settings().view().name(), "Plan");
        EXPECT_EQ(reader.rendition().drawing_metadata().named_views().count(), 2U);
    }
    // An empty name is accepted once the file has named views and is corrupt data without them.
    // Other names must match in case.
    EXPECT_EQ(resultOfReading(named + "(View '')"), WT_Result::End_Of_Stream_Opcode);
    EXPECT_EQ(resultOfReading(named + "(View 'plan')"), WT_Result::Corrupt_Data);
    EXPECT_EQ(resultOfReading("(View '')"), WT_Result::Corrupt_Data);
}

TEST(View, SyncsItsNamedViewFirstAndOnlyWhenTheBoxChanges) {
    const WT_Named_View plan(kBox, "Plan");
    Writer writer(Form::Binary);
    EXPECT_EQ(WT_View(plan).sync(writer.file), WT_Result::Named_View_Missing);

    WT_Attribute_State& desired = writer.file.desired_attribute_state();
    desired.drawing_metadata().named_views().add(plan);
    desired.drawing_settings().view() = WT_View(plan);
    EXPECT_OK(desired.drawing_metadata().named_views().head()->serialize(writer.file));
    // This view has a box but no name. The name in the output comes from the desired state, and
    // the named view is not written a second time.
    EXPECT_OK(WT_View(kBox).sync(writer.file));
    EXPECT_EQ(writer.takeText(), "(NamedView 10,20 300,400 Plan)(View 'Plan')");
}

TEST(View, ReadsBackWithANameInUtf16) {
    const WT_Named_View named(kBox, u"\u4E2D");
    for (const Form form : {Form::Ascii, Form::Binary}) {
        // A named view is written once, so each form needs a fresh copy; the second pass would
        // otherwise write nothing for it.
        Reader reader(bytes({written(WT_Named_View(named), form), written(WT_View(named), form)}));
        reader.next<WT_Named_View>();
        EXPECT_EQ(reader.next<WT_View>().box(), kBox);
    }
}

}  // namespace
