/*
 * Turns start and end tags into scene changes: simple ones are applied at once from their
 * attributes, while matrices, visibility, color and cutting planes build a handler that stays open
 * until the end tag. For such an element `startElement` pushes an entry on `filling_`;
 * `endElement` pops it, completes the handler and makes the enclosing change current again.
 * Channels and user attributes go to whatever `current_` is at that moment, and planes gather in
 * `planes_`, so tags must arrive in document order.
 */
#include "dwf/presentation/utility/SceneChangeReader.h"

#include <algorithm>
#include <utility>

#include "dwf/package/reader/XMLAttributes.h"
#include "dwf/publisher/model/SceneChanges.h"

namespace DWFModel {

using DWFCore::DWFString;

namespace {

/// Null when there is no such attribute.
const char* valueOf(const char** attributes, std::string_view name) {
    const char* value = nullptr;
    readAttributes(attributes, kNoPrefixes, {{name, value}});
    return value;
}

bool hasValue(const char** attributes, std::string_view name, std::string_view word) {
    // The comparison is exact, case included, and a missing attribute counts as a different word.
    const char* const value = valueOf(attributes, name);
    return value && value == word;
}

/// One number from each of the attributes; 0 for one that is missing.
template <std::size_t kCount>
std::array<float, kCount> numbersOf(const char** attributes, const char* const (&names)[kCount]) {
    std::array<float, kCount> numbers{};
    for (std::size_t i = 0; i < kCount; ++i) {
        if (const char* const value = valueOf(attributes, names[i])) numbers[i] = parseFloat(value);
    }
    return numbers;
}

/// Nothing when the attribute is missing or is none of the keywords.
template <class Value, std::size_t kCount>
std::optional<Value> keywordIn(const char** attributes, std::string_view name,
                               const XMLKeyword<Value> (&keywords)[kCount]) {
    const char* const value = valueOf(attributes, name);
    return value ? parseKeyword<Value>(value, keywords) : std::nullopt;
}

std::shared_ptr<TK_Matrix> filled(std::shared_ptr<TK_Matrix> handler, std::string_view list) {
    // One word is taken from the list for each matrix element, in order; words beyond that are
    // ignored.
    TK_Matrix::Elements elements;
    for (float& element : elements) element = parseFloat(takeWord(list));
    handler->setMatrix(elements);
    return handler;
}

void readCamera(const char** attributes, DWFModelScene& scene) {
    // "positionX" stands for the whole camera: without it the scene keeps the one it has. Any
    // other number that is missing is read as 0, and any projection but "Perspective" is
    // orthographic.
    if (!valueOf(attributes, "positionX")) return;
    const bool perspective = hasValue(attributes, "projectionType", "Perspective");
    const W3DCamera camera(numbersOf(attributes, {"positionX", "positionY", "positionZ"}),
                           numbersOf(attributes, {"targetX", "targetY", "targetZ"}),
                           numbersOf(attributes, {"upVectorX", "upVectorY", "upVectorZ"}),
                           numbersOf(attributes, {"fieldWidth", "fieldHeight"}),
                           perspective ? W3DCamera::ePerspective : W3DCamera::eOrthographic);
    scene.setCamera(camera, hasValue(attributes, "smoothTransition", "true"));
}

void readInstance(const char** attributes, DWFModelScene& scene) {
    scene.setCurrentInstanceID(valueOf(attributes, "id"));
}

// Only the word "on" passes true. A missing state, or any other word, passes false.
template <void (DWFModelScene::*kSet)(bool)>
void readState(const char** attributes, DWFModelScene& scene) {
    (scene.*kSet)(hasValue(attributes, "state", "on"));
}

void readVariation(const char** attributes, DWFModelScene& scene) {
    const char* const index = valueOf(attributes, "index");
    if (index) scene.setGeometricVariationIndex(parseInteger(index));
}

template <void (DWFModelScene::*kSet)(DWFModelScene::Attribute)>
void readLock(const char** attributes, DWFModelScene& scene) {
    // An unknown or missing type leaves the scene as it is, as does an unknown mode below.
    if (const auto code = keywordIn(attributes, "type", kSceneAttributes)) (scene.*kSet)(*code);
}

void readDisplayMode(const char** attributes, DWFModelScene& scene) {
    if (const auto mode = keywordIn(attributes, "mode", kDisplayModes)) scene.setDisplayMode(*mode);
}

/// The changes that their start tag says all about.
constexpr std::pair<std::string_view, void (*)(const char**, DWFModelScene&)> kSimpleChanges[] = {
    {"Camera", readCamera},
    {"InstanceAttributes", readInstance},
    {"InstanceVisibility", readState<&DWFModelScene::setVisibility>},
    {"InstanceTransparency", readState<&DWFModelScene::setTransparency>},
    {"GeometricVariation", readVariation},
    {"AttributeLock", readLock<&DWFModelScene::lockAttribute>},
    {"AttributeUnlock", readLock<&DWFModelScene::unlockAttribute>},
    {"DisplayMode", readDisplayMode},
};

}  // namespace

void DWFSceneChangeReader::startElement(std::string_view name, const char** attributes,
                                        DWFModelScene* scene) {
    using Read = void (DWFSceneChangeReader::*)(const char**, DWFModelScene&);
    // Elements of this table get an entry in `filling_` and may become the current change. Those
    // of the next table only add to a change that is already open, and need no entry.
    static constexpr std::pair<std::string_view, Read> kFilledChanges[] = {
        {"ModellingMatrix", &DWFSceneChangeReader::readModellingMatrix},
        {"TextureMatrix", &DWFSceneChangeReader::readTextureMatrix},
        {"Visibility", &DWFSceneChangeReader::readVisibility},
        {"Color", &DWFSceneChangeReader::readColor},
        {"CuttingPlane", &DWFSceneChangeReader::readCuttingPlane},
    };
    static constexpr std::pair<std::string_view, Read> kFillings[] = {
        {"Channel", &DWFSceneChangeReader::readChannel},
        {"Plane", &DWFSceneChangeReader::readPlane},
    };

    // This comes before the test for a scene, because the attributes go to `current_` and not to
    // the scene.
    if (name == "UserAttributes") return readUserAttributes(attributes);
    for (const auto& [element, read] : kFilledChanges) {
        if (name != element) continue;
        // The functions set `current_` only if they build something, so comparing it before and
        // after tells whether they did.
        const std::shared_ptr<BBaseOpcodeHandler> before = current_;
        if (scene) (this->*read)(attributes, *scene);
        // The entry is pushed even without a scene or a handler, so that the end tag finds its own
        // entry and not that of an enclosing element with the same name. It keeps the table's
        // name, which outlives the caller's `name`.
        filling_.push_back({element, current_ != before ? current_ : nullptr});
        return;
    }
    if (!scene) return;
    for (const auto& [element, read] : kSimpleChanges) {
        if (name == element) return read(attributes, *scene);
    }
    for (const auto& [element, read] : kFillings) {
        if (name == element) return (this->*read)(attributes, *scene);
    }
}

void DWFSceneChangeReader::endElement(std::string_view name, const DWFModelScene* scene) {
    // End tags of simple changes, channels and planes leave here, since they never pushed an
    // entry.
    if (filling_.empty() || filling_.back().name != name) return;
    // Taken out before the pop, so that the handler outlives its entry and the search below sees
    // only enclosing elements.
    const std::shared_ptr<BBaseOpcodeHandler> built = std::move(filling_.back().built);
    filling_.pop_back();
    // An element that built nothing did not change `current_`, so there is nothing to restore.
    if (!built) return;

    // The nearest open element that did build a change; those without a handler are skipped. When
    // a "TextureMatrix" inside a "Color" ends, the color is current again and a later "Channel"
    // still reaches it.
    const auto enclosing =
        std::ranges::find_if(filling_.rbegin(), filling_.rend(),
                             [](const Filling& open) { return open.built != nullptr; });
    auto* const planes = dynamic_cast<TK_Cutting_Plane*>(built.get());
    if (planes) {
        if (scene) finishCuttingPlane(*planes);
    } else {
        built->Notify();
    }
    if (enclosing != filling_.rend()) {
        current_ = enclosing->built;
    } else if (!planes) {
        current_ = nullptr;
    }
}

void DWFSceneChangeReader::readModellingMatrix(const char** attributes, DWFModelScene& scene) {
    const char* const elements = valueOf(attributes, "elements");
    // Without "elements" no handler is requested, and the change that was current stays so.
    if (elements) current_ = filled(scene.getModellingMatrixHandler(), elements);
}

void DWFSceneChangeReader::readTextureMatrix(const char** attributes, DWFModelScene& scene) {
    const char* const elements = valueOf(attributes, "elements");
    if (elements) current_ = filled(scene.getTextureMatrixHandler(), elements);
}

void DWFSceneChangeReader::readVisibility(const char** attributes, DWFModelScene& scene) {
    const char* const mask = valueOf(attributes, "mask");
    const char* const value = valueOf(attributes, "value");
    // Mask and value are needed together; with one alone no change is built.
    if (!mask || !value) return;

    const auto visibility = scene.getVisibilityHandler();
    visibility->setMask(parseInteger(mask));
    visibility->setValue(parseInteger(value));
    current_ = visibility;
}

void DWFSceneChangeReader::readColor(const char** attributes, DWFModelScene& scene) {
    // No attribute is required here: a "Color" without any still becomes current, since its
    // channels may bring all the content.
    const auto color = scene.getColorHandler();
    readAttributes(attributes, kNoPrefixes,
                   {
                       {"mask", [&](const char* value) { color->setMask(parseInteger(value)); }},
                       {"gloss", [&](const char* value) { color->setGloss(parseFloat(value)); }},
                       {"index", [&](const char* value) { color->setIndex(parseFloat(value)); }},
                   });
    current_ = color;
}

void DWFSceneChangeReader::readChannel(const char** attributes, DWFModelScene&) {
    // The cast gives null when nothing is current or the innermost change is no color, and the
    // channel is then ignored.
    auto* const color = dynamic_cast<TK_Color*>(current_.get());
    const auto channel = keywordIn(attributes, "type", kColorChannels);
    if (!color || !channel) return;

    // Components are set only for a channel that has them, and only if all three are present, so
    // that a missing one is not taken for 0. The name is independent of this and may come alone.
    if (TK_Color::HasComponents(*channel) && valueOf(attributes, "red") &&
        valueOf(attributes, "green") && valueOf(attributes, "blue")) {
        color->setComponents(*channel, numbersOf(attributes, {"red", "green", "blue"}));
    }
    if (const char* const name = valueOf(attributes, "name")) color->setChannelName(*channel, name);
}

void DWFSceneChangeReader::readCuttingPlane(const char** attributes, DWFModelScene& scene) {
    std::int32_t count = 0;
    readAttributes(attributes, kNoPrefixes, {{"count", count}});
    // A negative count becomes 0, which admits no planes. The count is only a limit: nothing is
    // allocated for it, so a huge one costs no memory.
    planes_ = PlaneList{static_cast<std::size_t>(std::max(count, 0)), {}};
    current_ = scene.getCuttingPlaneHandler();
}

void DWFSceneChangeReader::readPlane(const char** attributes, DWFModelScene&) {
    // With a count of 2, a third plane is dropped. A plane needs "a", but the others default to 0:
    // a="1" alone gives {1, 0, 0, 0}.
    if (planes_ && planes_->planes.size() < planes_->claimed && valueOf(attributes, "a")) {
        planes_->planes.push_back(numbersOf(attributes, {"a", "b", "c", "d"}));
    }
}

// Unlike the other changes, this one stays current, unless one encloses it, and takes the user
// attributes that follow it.
void DWFSceneChangeReader::finishCuttingPlane(TK_Cutting_Plane& handler) {
    // Emptying `planes_` closes the list, so that a stray "Plane" after the end tag is ignored.
    std::optional<PlaneList> list = std::exchange(planes_, std::nullopt);
    if (!list) return;
    handler.setPlanes(std::move(list->planes));
    handler.Notify();
}

void DWFSceneChangeReader::readUserAttributes(const char** attributes) const {
    auto* const change = dynamic_cast<DWFModelSceneChangeHandler*>(current_.get());
    // The attributes are pairs of name and value, ended by a null name.
    for (; change && attributes && *attributes; attributes += 2) {
        const std::string_view name = attributes[0];
        const std::size_t colon = name.find(':');
        // Skips names with no colon, with nothing before it or with nothing after it. For
        // "my:part" the colon is at 2, so the name is "part" and the prefix, which keeps its
        // colon, is "my:".
        if (colon == 0 || colon >= name.size() - 1) continue;
        change->addUserAttribute(DWFString::FromUTF8(name.substr(colon + 1)), attributes[1],
                                 DWFString::FromUTF8(name.substr(0, colon + 1)));
    }
}

}  // namespace DWFModel
