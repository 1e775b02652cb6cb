#include "support/every_class.h"

#include <set>

#include <gmock/gmock.h>

namespace {

using namespace support;
using ID = WT_Object::ID;

/// Both sides of each version at which a form changes.
constexpr int kVersions[] = {22, 23, 24, 25, 30, 31, 32, 33,  36,  37,
                             38, 39, 40, 41, 42, 54, 55, 599, 600, 601};

/// Whether a writer adds objects of this class of its own accord.
bool isIncidental(ID id) {
    return id == ID::Fill || id == ID::Origin || id == ID::Compression_Marker ||
           id == ID::Directory;
}

/// The class and the value of an object.
std::string describe(const WT_Object& object, int version) {
    // A block reference is given the size of its block.
    const std::string value =
        object.object_id() == ID::BlockRef ? "" : writtenAscii(object, version);
    return std::to_string(static_cast<int>(object.object_id())) + value;
}

class EveryClass : public testing::TestWithParam<int> {};

TEST_P(EveryClass, ReadsBackFromEachKindOfStream) {
    const int version = GetParam();
    Reader fontReader("(Font (Name courier))");
    const WT_Font& courier = fontReader.next<WT_Font>();
    std::vector<std::string> written;
    forEachSample(version, [&](const WT_Object& object) {
        if (!isIncidental(object.object_id())) written.push_back(describe(object, version));
    });

    for (const Form form : {Form::Ascii, Form::Binary}) {
        for (const bool compressed : {false, true}) {
            const Bytes stream = streamOfEveryClass(version, form, compressed);
            for (const Pace pace : kPaces) {
                SCOPED_TRACE(testing::PrintToString(std::tuple(form, compressed, pace)));
                Reader reader(MemoryStream{stream}, pace);
                std::vector<std::string> read;
                WT_Result result;
                while ((result = reader.process()) == WT_Result::Ok) {
                    const WT_Object& object = *reader.file.current_object();
                    if (!isIncidental(object.object_id()))
                        read.push_back(describe(object, version));
                }
                EXPECT_EQ(result, WT_Result::End_Of_Stream_Opcode);
                // The first text of an old stream brings the font that the header chose.
                std::erase(read, describe(courier, version));
                ASSERT_THAT(read, testing::ContainerEq(written));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AtVersion, EveryClass, testing::ValuesIn(kVersions),
                         testing::PrintToStringParamName());

TEST(EveryClassOfTheTable, HasASampleIfItHasAnOpcode) {
    std::set<ID> missing;
#define WT_ENTER(Name, id, type) \
    if (WT_Object::Type::type != WT_Object::Type::Option) missing.insert(ID::Name);
    WT_OBJECT_CLASSES(WT_ENTER)
#undef WT_ENTER

    for (const int version : {55, 601}) {
        Reader reader(MemoryStream{streamOfEveryClass(version, Form::Binary, true)}, Pace::Whole);
        do {
            missing.erase(reader.file.current_object()->object_id());
        } while (reader.process() == WT_Result::Ok);
        missing.erase(reader.file.current_object()->object_id());
    }
    EXPECT_EQ(missing,
              (std::set{ID::Layer_List, ID::Named_View_List, ID::Object_Node_List, ID::URL_List}));
}

}  // namespace
