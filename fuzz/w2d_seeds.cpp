/*
 * Builds a fuzzer's starting inputs, each a leading byte of choices and then a drawing stream.
 * Four versions get the handwritten bodies and streams that gather every class; all but 38 also
 * get one stream for each sample object. A seed's place in the list gives both its name and its
 * leading value, so a change in the order of the loops changes both.
 */
#include "fuzz/seeds.h"
#include "support/every_class.h"

using namespace support;

namespace {

/// Objects that act on each other, and forms that no writer makes.
constexpr const char* kBodies[] = {
    "(NamedView 0,0 9,9 Plan)(View 'Plan')",
    "(URL (1 a b) (2 c d))(URL 2 1)",
    "(Layer 1 a)(Layer 2 b)(Layer 1 )(Node 1 a)(Node 2)(Node 9)",
    "(ColorMap 2 1,2,3,4 5,6,7,8)(Background 1)(Color 1)C 1",
    "(LineStyle (AdaptPatterns true) (LineEndCap butt))(LinePattern -.-.)",
    "(UserHatchPattern 1 2,3 1 (1 2 3 4))(UserHatchPattern 1 2,3 1 (1 2 3 5))(UserHatchPattern 1)",
    "L 1,2 3,4 L 3,4 5,6 L 0,0 1,2 M 1 1,2 M 1 3,4",
    "T 3 0,0 9,0 0,9 T 3 9,0 0,9 9,9 T 3 0,0 9,0 5,-5 T 4 0,9 9,9 0,20 9,20",
    "(Macro 1 9 (G 2 M 1 1,2 (Overpost All False True ((Future) (Font (Name a)) (Text 1,2 a)))))",
};

}  // namespace

std::vector<fuzz::Seed> fuzz::seeds() {
    std::vector<Seed> all;
    const auto add = [&](const Bytes& stream) {
        // Steps of 37 go through all the choices.
        all.push_back(
            {std::to_string(all.size()), bytes({static_cast<int>(all.size()) * 37, stream})});
    };
    // With nine bodies, version 601 takes seeds 0 to 8 for them, and its first Ascii stream is
    // seed 9, with 9 * 37 = 333 as its leading value.
    for (const int version : {601, 55, 38, 30}) {
        for (const char* body : kBodies) add(streamOf(body, version));
        for (const Form form : {Form::Ascii, Form::Binary}) {
            add(streamOfEveryClass(version, form, false));
            add(streamOfEveryClass(version, form, true));
            if (version == 38) continue;
            forEachSample(version, [&](const WT_Object& object) {
                Writer writer(form, version);
                // A sample that does not serialize in this form and version adds no seed and
                // leaves no gap in the numbers.
                if (object.serialize(writer.file) == WT_Result::Ok) add(writer.finish());
            });
        }
    }
    return all;
}
