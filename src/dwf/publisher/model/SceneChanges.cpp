/*
 * Writes each kind of scene change as XML. Most changes open an element, add their values and
 * leave the rest to `finishElement`, which adds the user attributes and closes it. Instance scopes
 * differ: the start and the end are separate changes that share one element, and what is recorded
 * between them nests inside it. Instance options have no element of their own and write up to
 * three small ones side by side.
 */
#include "dwf/publisher/model/SceneChanges.h"

#include "dwf/package/writer/XMLSerializer.h"

namespace DWFModel {

using namespace DWFCore;

namespace {

/// Writes each number as an attribute of its own.
template <std::size_t kCount>
void addEach(DWFXMLSerializer& serializer, const char16_t* const (&names)[kCount],
             const std::array<float, kCount>& values) {
    // Both arrays must have the same length or the call does not compile. A plane {0, 0, 1, -5}
    // with the names a, b, c, d gives a=0, b=0, c=1, d=-5.
    for (std::size_t i = 0; i < kCount; ++i) serializer.addAttribute(names[i], values[i]);
}

void writeState(DWFXMLSerializer& serializer, const char16_t* element, std::optional<bool> state) {
    // Unset differs from false: unset writes nothing, while false writes the state "off".
    if (!state) return;
    serializer.startElement(element);
    serializer.addAttribute(u"state", *state ? u"on" : u"off");
    serializer.endElement();
}

void writeChannel(DWFXMLSerializer& serializer, const TK_Color& color,
                  const XMLKeyword<TK_Color::Channel>& channel) {
    serializer.startElement(u"Channel");
    serializer.addAttribute(u"type", channel.text);
    const std::string& name = color.channelName(channel.value);
    // A name takes precedence over components. A channel that cannot have components is written by
    // name even when that name is empty, so `components` is asked only of channels that have them.
    if (name.empty() && TK_Color::HasComponents(channel.value)) {
        addEach(serializer, {u"red", u"green", u"blue"}, color.components(channel.value));
    } else {
        serializer.addAttribute(u"name", DWFString::FromUTF8(name));
    }
    serializer.endElement();
}

}  // namespace

// Reports by exception and not through the returned status; the toolkit is not touched.
W3DStatus DWFModelScene::_W3DXMLPseudoHandler::Read(W3DStreamToolkit&) {
    throw DWFUnexpectedException(u"This handler cannot be materialized into the scene graph");
}

W3DStatus DWFModelScene::_W3DXMLPseudoHandler::Write(W3DStreamToolkit&) {
    throw DWFUnexpectedException(u"This handler cannot be serialized from the scene graph");
}

void DWFModelScene::_W3DInstance::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    // An end opens nothing. It closes the "InstanceAttributes" element that the start left open,
    // after putting its own user attributes in as the last child.
    if (id().empty()) return finishElement(serializer);
    serializer.startElement(u"InstanceAttributes");
    serializer.addAttribute(u"id", id());
}

void DWFModelScene::_W3DInstanceOptions::serializeXML(DWFXMLSerializer& serializer,
                                                      XMLFlags flags) {
    writeState(serializer, u"InstanceVisibility", visibility_);
    writeState(serializer, u"InstanceTransparency", transparency_);
    // Zero is a real variation and is written; the default of -1 is not.
    if (geometricVariation_ >= 0) {
        serializer.startElement(u"GeometricVariation");
        serializer.addAttribute(u"index", geometricVariation_);
        serializer.endElement();
    }
    // `finishElement` would be wrong here: no element of this change is open, so it would close
    // the one around it, such as that of the instance.
    DWFModelSceneChangeHandler::serializeXML(serializer, flags);
}

void DWFModelScene::_W3DAttributeLock::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    serializer.startElement(lock_ ? u"AttributeLock" : u"AttributeUnlock");
    serializer.addAttribute(u"type", keywordOf(code_, kSceneAttributes));
    finishElement(serializer);
}

void DWFModelScene::_W3DDisplayMode::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    // Narrowed before the lookup, so `keywordOf` gets only values that the table lists. A mode of
    // 7 is written as "ShadedWithEdges".
    const DisplayMode written = mode_ == eShaded || mode_ == eEdges ? mode_ : eShadedWithEdges;
    serializer.startElement(u"DisplayMode");
    serializer.addAttribute(u"mode", keywordOf(written, kDisplayModes));
    finishElement(serializer);
}

void DWFModelScene::_W3DCamera::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    serializer.startElement(u"Camera");
    addEach(serializer, {u"positionX", u"positionY", u"positionZ"}, getPosition());
    addEach(serializer, {u"targetX", u"targetY", u"targetZ"}, getTarget());
    addEach(serializer, {u"upVectorX", u"upVectorY", u"upVectorZ"}, getUpVector());
    addEach(serializer, {u"fieldWidth", u"fieldHeight"}, getField());
    // Any projection other than orthographic is written as "Perspective".
    serializer.addAttribute(u"projectionType",
                            getProjection() == eOrthographic ? u"Orthographic" : u"Perspective");
    serializer.addAttribute(u"smoothTransition", smoothTransition_ ? u"true" : u"false");
    finishElement(serializer);
}

void DWFModelScene::_W3DColor::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    serializer.startElement(u"Color");
    // The mask, gloss and index belong to "Color" itself, so they must be added before "Channels"
    // is started; XML has no place for attributes after a child element.
    serializer.addAttribute(u"mask", mask());
    if (has(eGloss)) serializer.addAttribute(u"gloss", gloss());
    if (has(eIndex)) serializer.addAttribute(u"index", index());
    serializer.startElement(u"Channels");
    // The order comes from the table and not from the order in which the caller set the channels.
    // With none set, "Channels" is still written, empty.
    for (const auto& channel : kColorChannels) {
        if (has(channel.value)) writeChannel(serializer, *this, channel);
    }
    serializer.endElement();
    finishElement(serializer);
}

void DWFModelScene::_W3DCuttingPlanes::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    serializer.startElement(u"CuttingPlane");
    // With no planes this is 0, and "Planes" follows as an empty element.
    serializer.addAttribute(u"count", static_cast<std::int32_t>(planes().size()));
    serializer.startElement(u"Planes");
    for (const Plane& plane : planes()) {
        serializer.startElement(u"Plane");
        addEach(serializer, {u"a", u"b", u"c", u"d"}, plane);
        serializer.endElement();
    }
    serializer.endElement();
    finishElement(serializer);
}

void DWFModelScene::_W3DTransform::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    // The opcode given at construction is all that tells the two matrices apart, and anything but
    // the modelling matrix is written as a texture matrix.
    serializer.startElement(opcode() == W3DOpcode::ModellingMatrix ? u"ModellingMatrix"
                                                                   : u"TextureMatrix");
    // The whole matrix goes into a single attribute, unlike the planes and camera vectors, which
    // get one attribute for each number.
    serializer.addAttribute(u"elements", std::span<const float>(matrix()));
    finishElement(serializer);
}

void DWFModelScene::_W3DVisibility::serializeXML(DWFXMLSerializer& serializer, XMLFlags) {
    serializer.startElement(u"Visibility");
    // Both are written as plain numbers, without names for what they select.
    serializer.addAttribute(u"mask", mask());
    serializer.addAttribute(u"value", value());
    finishElement(serializer);
}

}  // namespace DWFModel
