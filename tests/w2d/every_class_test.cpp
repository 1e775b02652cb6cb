/*
 * Runs samples of the object classes through writing, reading and skipping at each version where a
 * form changes. The parameterised tests compare whole streams in all eight ways of kWays, and then
 * single objects followed by a title, with their frame sizes altered. Reading and skipping must
 * agree on where each object ends, since a disagreement would make the rest of the stream
 * unreadable. The last two tests check that the samples cover the table of classes and that the
 * expected opcodes are the only unknown ones.
 */
#include "support/every_class.h"

#include <cstring>
#include <map>
#include <optional>
#include <set>

#include <gmock/gmock.h>

namespace {

using namespace support;
using ID = WT_Object::ID;

/// Both sides of each version at which a form changes.
constexpr int kVersions[] = {22, 23, 24, 25, 30, 31, 32, 33,  36,  37,
                             38, 39, 40, 41, 42, 54, 55, 599, 600, 601};

const struct {
    Form form;
    bool compressed;
    Pace pace;
} kWays[] = {
    {Form::Ascii, false, Pace::Whole},  {Form::Ascii, false, Pace::Trickle},
    {Form::Ascii, true, Pace::Whole},   {Form::Ascii, true, Pace::Trickle},
    {Form::Binary, false, Pace::Whole}, {Form::Binary, false, Pace::Trickle},
    {Form::Binary, true, Pace::Whole},  {Form::Binary, true, Pace::Trickle},
};

/// Whether a writer adds objects of this class of its own accord.
bool isIncidental(ID id) {
    // The samples and the objects read are both filtered by this. Otherwise a fill added for a
    // polygon, for example, would put the two lists out of step.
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

// Each instance of a test runs at one version, which it gets from GetParam().
class EveryClass : public testing::TestWithParam<int> {};

TEST_P(EveryClass, ReadsBackFromEachKindOfStream) {
    const int version = GetParam();
    Reader fontReader("(Font (Name courier))");
    const WT_Font& courier = fontReader.next<WT_Font>();
    std::vector<std::string> written;
    // Described once from the samples themselves. Every way of writing and reading the stream has
    // to give this same list in the same order.
    forEachSample(version, [&](const WT_Object& object) {
        if (!isIncidental(object.object_id())) written.push_back(describe(object, version));
    });

    for (const auto& [form, compressed, pace] : kWays) {
        SCOPED_TRACE(testing::PrintToString(std::tuple(form, compressed, pace)));
        Reader reader(MemoryStream{streamOfEveryClass(version, form, compressed)}, pace);
        std::vector<std::string> read;
        WT_Result result;
        while ((result = reader.process()) == WT_Result::Ok) {
            const WT_Object& object = *reader.file.current_object();
            if (!isIncidental(object.object_id())) read.push_back(describe(object, version));
        }
        EXPECT_EQ(result, WT_Result::End_Of_Stream_Opcode);
        // The first text of an old stream brings the font that the header chose.
        std::erase(read, describe(courier, version));
        ASSERT_THAT(read, testing::ContainerEq(written));
    }
}

// Goes through one stream twice, once skipping what it can and once reading every object, and
// compares the opcodes met and their positions. The reference always reads a whole stream, so a
// difference can also come from the pace.
TEST_P(EveryClass, IsSkippedInEachKindOfStream) {
    // A skipped fill leaves the class of a shape open, but not its opcode.
    const auto opcodesOf = [](const Bytes& stream, Pace pace, auto step) {
        Reader reader(MemoryStream{stream}, pace);
        std::map<std::uint64_t, std::string> opcodes;
        WT_Result result;
        // The step goes through retry so that it can be repeated when input runs short in the
        // middle of an object.
        while ((result = reader.retry([&] { return step(reader.file); })) == WT_Result::Ok) {
            // An object is recorded when its opcode has been met but its operand has not been
            // read. Once it is materialized, its opcode has had its turn.
            if (reader.file.current_object()->materialized()) continue;
            // Checked at each new opcode: a skip that left a parenthesis open would show up as a
            // depth above 0.
            EXPECT_EQ(reader.file.opcode().prior_depth(), 0);
            opcodes.emplace(reader.file.logical_position(), reader.file.opcode().token());
        }
        EXPECT_EQ(result, WT_Result::End_Of_Stream_Opcode);
        return opcodes;
    };
    const auto readInTwoSteps = [](WT_Stream_File& file) {
        const WT_Object* object = file.current_object();
        // An object that has just been fetched is processed by the next call, and one that is
        // already read makes way for its successor. No operand is skipped here.
        return object && !object->materialized() ? file.process_next_object()
                                                 : file.get_next_object();
    };

    for (const auto& [form, compressed, pace] : kWays) {
        SCOPED_TRACE(testing::PrintToString(std::tuple(form, compressed, pace)));
        const Bytes stream = streamOfEveryClass(GetParam(), form, compressed);
        ASSERT_EQ(opcodesOf(stream, pace, skipUnlessNeeded),
                  opcodesOf(stream, Pace::Whole, readInTwoSteps));
    }
}

/// What comes after an object: how its operand ended, and the opcode that follows.
struct Sequel {
    WT_Result operand;
    std::uint64_t position = 0;
    std::string opcode;
};

enum class Way { Read, Skip };

/// Processes the objects written before the first of class `id`, then reads or skips that one.
Sequel sequelOf(const Bytes& body, WT_Object::ID id, int version, Way way, Pace pace) {
    Reader reader(body, version, pace);
    WT_Stream_File& file = reader.file;
    // Takes a member function, so fetching and processing share the same retries.
    const auto step = [&](auto call) { return reader.retry([&] { return (file.*call)(); }); };
    // The writer may put objects such as a fill or an origin in front. They are processed, not
    // skipped, so the state is right when the object under test is reached.
    while (step(&WT_Stream_File::get_next_object) == WT_Result::Ok &&
           file.current_object()->object_id() != id) {
        EXPECT_OK(step(&WT_Stream_File::process_next_object));
    }

    // An image moves the point that the next coordinates count from, so it is never skipped.
    Sequel sequel;
    WT_Result next;
    if (way == Way::Read || id == WT_Object::ID::Image || id == WT_Object::ID::PNG_Group4_Image) {
        sequel.operand = step(&WT_Stream_File::process_next_object);
        next = step(&WT_Stream_File::get_next_object);
    } else if ((next = step(&WT_Stream_File::get_next_object)) != WT_Result::Ok &&
               file.current_object()) {
        // The object is still there: its skip failed, not the opcode after it.
        sequel.operand = next;
        next = step(&WT_Stream_File::get_next_object);
    }
    // Taken after the next opcode has been fetched, so both ways report the place that this opcode
    // led to.
    sequel.position = file.logical_position();
    // The token is used only if an opcode was found. An empty string stands for a failure, which
    // both ways must then share.
    sequel.opcode = next == WT_Result::Ok ? file.opcode().token() : "";
    return sequel;
}

/// The '{' and the size field of an extended binary opcode.
constexpr std::size_t kFrameHead = 1 + sizeof(std::int32_t);

/// Where the outermost extended binary frame that ends the bytes begins, if one does.
std::optional<std::size_t> frameAtTheEnd(const Bytes& written) {
    // Searching from the front finds the outermost frame, because a nested one begins later.
    // Starting at 0 is not enough, as an origin or a fill may come first. A '{' inside other data
    // counts only if its size field leads exactly to the last byte.
    for (std::size_t start = 0; start + kFrameHead <= written.size(); ++start) {
        std::int32_t size = 0;
        // Copied, because the field can lie at any address and need not be aligned for an integer.
        std::memcpy(&size, &written[start + 1], sizeof size);
        if (written[start] == '{' &&
            start + kFrameHead + static_cast<std::size_t>(size) == written.size()) {
            return start;
        }
    }
    return std::nullopt;
}

/// The frame with its size field changed by `change`, and as many bytes put before its '}'.
Bytes resized(Bytes written, std::size_t start, int change) {
    std::int32_t size = 0;
    std::memcpy(&size, &written[start + 1], sizeof size);
    const Bytes field = le32(size + change);
    std::ranges::copy(field, written.begin() + static_cast<std::ptrdiff_t>(start) + 1);
    // A reader that expected the '}' at once would meet the 'V'.
    const Bytes padding = change > 0 ? Bytes{'V', '}'} : Bytes{};
    // The padding is two bytes long, so change may be at most 2. With 2, a frame ending in "}"
    // ends in "V}}" and its larger size is true again. With a negative change nothing is inserted
    // or removed, and the size falls short of the real end.
    written.insert(written.end() - 1, padding.begin(), padding.begin() + std::max(change, 0));
    return written;
}

TEST_P(EveryClass, EndsWhereItsSizeSaysWhenReadAndWhenSkipped) {
    const int version = GetParam();
    const std::string next = "(Title";
    forEachSample(version, [&](const WT_Object& object) {
        EXPECT_TRUE(object.has_form_at(version));
        for (const Form form : {Form::Ascii, Form::Binary}) {
            // Qualified, because the variable being declared already hides the function of the
            // same name.
            const Bytes written = support::written(object, form, version);
            if (written.empty()) continue;
            const std::optional<std::size_t> frame = frameAtTheEnd(written);
            const std::size_t start = frame.value_or(0);
            for (const int change : {0, 2, -1, -4}) {
                // ASCII and single-byte forms have no size field to change, so they are tested
                // only as written.
                if (change != 0 && !frame) continue;
                SCOPED_TRACE(testing::PrintToString(std::tuple(asText(written), change)));
                const Bytes body =
                    bytes({frame ? resized(written, start, change) : written, next, " t)"});
                for (const Pace pace : kPaces) {
                    const Sequel read =
                        sequelOf(body, object.object_id(), version, Way::Read, pace);
                    const Sequel skipped =
                        sequelOf(body, object.object_id(), version, Way::Skip, pace);
                    // Holds for the damaged sizes too: wherever a short size leads, reading and
                    // skipping must get to the same place and find the same opcode there.
                    EXPECT_EQ(read.position, skipped.position);
                    EXPECT_EQ(read.opcode, skipped.opcode);
                    if (change >= 0) {
                        EXPECT_OK(read.operand);
                        EXPECT_OK(skipped.operand);
                        EXPECT_EQ(read.opcode, next);
                    } else {
                        // The operand runs past the end that its size allows, so it must be
                        // refused even though all its bytes are present.
                        EXPECT_EQ(read.operand, WT_Result::Corrupt_Data);
                    }
                }
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(AtVersion, EveryClass, testing::ValuesIn(kVersions),
                         testing::PrintToStringParamName());

TEST(EveryClassOfTheTable, HasASampleIfItHasAnOpcode) {
    // Starts with every class of the table except the options and strikes out each one that turns
    // up in a stream. The four lists left at the end are the only ones allowed to have no sample.
    std::set<ID> missing;
#define WT_ENTER(Name, id, type) \
    if (WT_Object::Type::type != WT_Object::Type::Option) missing.insert(ID::Name);
    WT_OBJECT_CLASSES(WT_ENTER)
#undef WT_ENTER

    for (const int version : {55, 601}) {
        // Two versions are needed because some classes, such as the groups and the legacy macros,
        // have no form at 601, and others have none at 55.
        Reader reader(MemoryStream{streamOfEveryClass(version, Form::Binary, true)}, Pace::Whole);
        do {
            // An object is already current before the first call, so it is struck out before
            // process() moves on. The erase after the loop handles the object on which the stream
            // ended.
            missing.erase(reader.file.current_object()->object_id());
        } while (reader.process() == WT_Result::Ok);
        missing.erase(reader.file.current_object()->object_id());
    }
    EXPECT_EQ(missing,
              (std::set{ID::Layer_List, ID::Named_View_List, ID::Object_Node_List, ID::URL_List}));
}

TEST(EveryClassOfTheTable, LeavesOnlyTheBezierCurvesAndUnlistedOpcodesUnknown) {
    const auto isUnknown = [](const Bytes& opcode) {
        Reader reader(opcode);
        // An opcode that is refused outright gives false here, just like a known one. Only opcodes
        // that the reader accepts as Unknown are counted.
        return reader.file.get_next_object() == WT_Result::Ok &&
               reader.file.current_object()->object_id() == ID::Unknown;
    };

    std::vector<int> unknownBytes;
    for (int byte = 1; byte < 256; ++byte) {
        // These two characters begin extended opcodes and cannot stand alone. The numbers after
        // '{' are tried further down.
        if (byte != '(' && byte != '{' && isUnknown(bytes({byte}))) unknownBytes.push_back(byte);
    }
    EXPECT_EQ(unknownBytes, (std::vector<int>{0x02, 'B', 'b'}));

    std::set known = {0x00C, 0x00D, 0x010, 0x011, 0x123, 0x13E, 0x142, 0x143, 0x145,
                      0x147, 0x14A, 0x14B, 0x14D, 0x160, 0x162, 0x164, 0x166, 0x168,
                      0x171, 0x173, 0x175, 0x177, 0x179, 0x17C, 0x17E, 0x180, 0x182};
    for (int number = 0x001; number <= 0x009; ++number) known.insert(number);
    for (int number = 0x14F; number <= 0x15E; ++number) known.insert(number);
    for (int number = 0; number < 0x200; ++number) {
        // The two sides are opposites, so this fails both for a listed number that reads as
        // Unknown and for an unlisted one that does not. The size 3 covers the number and a
        // closing brace, but fetching the opcode does not get as far as the brace.
        EXPECT_NE(isUnknown(bytes({'{', le32(3), le16(number)})), known.contains(number)) << number;
    }

    for (const int version : {55, 601}) {
        int unknownSamples = 0;
        forEachSample(version, [&](const WT_Object& object) {
            unknownSamples += object.object_id() == ID::Unknown;
        });
        // Exactly one sample may be Unknown at either version, so a sample of a listed class
        // cannot quietly turn into another one.
        EXPECT_EQ(unknownSamples, 1);
    }
}

}  // namespace
