#include "fuzz/seeds.h"
#include "support/every_class.h"

using namespace support;

std::vector<fuzz::Seed> fuzz::seeds() {
    std::vector<Seed> all;
    const auto add = [&](const Bytes& stream) {
        // Steps of 37 go through all the choices.
        all.push_back(
            {std::to_string(all.size()), bytes({static_cast<int>(all.size()) * 37, stream})});
    };
    for (const int version : {601, 55, 38, 30}) {
        for (const Form form : {Form::Ascii, Form::Binary}) {
            add(streamOfEveryClass(version, form, false));
            add(streamOfEveryClass(version, form, true));
            if (version == 38) continue;
            forEachSample(version, [&](const WT_Object& object) {
                Writer writer(form, version);
                if (object.serialize(writer.file) == WT_Result::Ok) add(writer.finish());
            });
        }
    }
    return all;
}
