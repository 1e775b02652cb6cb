#include "w2d/stream/object.h"

#include <array>

#include "w2d/stream/stream_file.h"

WT_Object::Type WT_Object::object_type() const {
    static constexpr auto kTypes = [] {
        std::array<Type, kIdCount> types{};
#define WT_ENTER(Name, id, type) types[id] = Type::type;
        WT_OBJECT_CLASSES(WT_ENTER)
#undef WT_ENTER
        return types;
    }();
    return kTypes[static_cast<std::size_t>(object_id())];
}

WT_Result WT_Object::process(WT_Stream_File& file) {
    const auto& callback = file.object_callback(object_id());
    return callback ? callback(*this, file) : process_by_default(file);
}
