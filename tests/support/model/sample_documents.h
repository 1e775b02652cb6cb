/*
 * Holds sample XML texts and declares the functions that pack them into resources and a package.
 * The texts are linked by id: the instances name an object and a feature of the content, and the
 * defined instance names the defined object, so an id changed in one must change in the other.
 * Adjacent raw literals join with nothing between them, so a space or line break added inside one
 * becomes part of the document. The content travels as a separate file of the package, while the
 * other texts become resources of one section.
 */
#pragma once

#include <string>

#include "support/sample_package.h"

// The documents are as the library writes them, so that reading and writing must give them back.
namespace support {

// Many references point forward: the class fastener names part, the entity bolt names nut, the
// group all names nuts, and the shared properties steel name sizes, which is declared later inside
// the class part. A reader therefore cannot resolve an id just from the elements it has already
// passed. Attributes that hold a list of ids end in a space, even for a single id, while entityRef
// holds one id and has none. The object nut2 stands before nut1, so the order of the children is
// not that of their ids. The label spells its non-ASCII letter as a character reference.
inline const std::string kSampleContent =
    R"(<dwf:Content xmlns:dwf="DWF-Content:1.1" xmlns:schemaLocation="DWF-Content:1.1 )"
    R"(http://example.org/schemas/content.xsd" version="1.1">)"
    R"(<dwf:SharedProperties><dwf:Properties id="steel" label="St&#x00E5;l" refs="sizes ">)"
    R"(<dwf:Property name="density" value="7.8" category="c"/></dwf:Properties></dwf:SharedProperties>)"
    R"(<dwf:Classes><dwf:Class id="fastener" classRefs="part "/><dwf:Class id="part" refs="steel ">)"
    R"(<dwf:Properties id="sizes" schemaId="S" setId="K" closed="true">)"
    R"(<dwf:Property name="length" value="40" category="c" type="number" units="mm"/>)"
    R"(</dwf:Properties></dwf:Class></dwf:Classes>)"
    R"(<dwf:Features><dwf:Feature id="thread" classRefs="part "/></dwf:Features>)"
    R"(<dwf:Entities><dwf:Entity id="bolt" entityRefs="nut " classRefs="fastener " featureRefs="thread "/>)"
    R"(<dwf:Entity id="nut"/></dwf:Entities>)"
    R"(<dwf:Objects><dwf:Object id="bolt1" entityRef="bolt" featureRefs="thread ">)"
    R"(<dwf:Property name="torque" value="9" category="c"/>)"
    R"(<dwf:Object id="nut2" entityRef="nut"/><dwf:Object id="nut1" entityRef="nut"/>)"
    R"(</dwf:Object></dwf:Objects>)"
    R"(<dwf:Groups><dwf:Group id="all" contentElementRefs="bolt1 nuts "/>)"
    R"(<dwf:Group id="nuts" contentElementRefs="nut1 nut2 "/></dwf:Groups></dwf:Content>)";

// The two instances cover both kinds of target: i1 refers to the object bolt1 and i2 to the
// feature thread, both declared in kSampleContent. Only i2 carries the visibility, transparency
// and variation attributes, so i1 shows the form in which they are left out.
inline const std::string kSampleInstances =
    R"(<dwf:Instances><dwf:Instance id="i1" renderableRef="bolt1" node="12"/>)"
    R"(<dwf:Instance id="i2" renderableRef="thread" node="13" visible="false" transparent="true" )"
    R"(geometricVariation="2"/></dwf:Instances>)";

// The object and its property set share the id "door", so a lookup has to keep the ids of objects
// apart from those of property sets.
inline const std::string kDefinedObject =
    R"(<ePlot:Object id="door"><ePlot:Properties id="door"><ePlot:Property name="width" value="90"/>)"
    R"(</ePlot:Properties></ePlot:Object>)";
// Its object attribute must equal the id in kDefinedObject. One instance covers two nodes, 4 and
// 5, separated by a space.
inline const std::string kDefinedInstance =
    R"(<ePlot:Instance id="door1" object="door" nodes="4 5"/>)";

/// Every element and attribute, and every kind of scene change.
inline const std::string kSamplePresentations =
    R"(<ContentPresentation version="1.0"><Presentations>)"
    R"(<Presentation id="p" label="Caf&#x00E9;"><Views>)"
    R"(<View id="v" label="Parts" setId="s" useDefaultPropertyIfMissing="false" hidden="true">)"
    R"(<PropertyReferences><PropertyReference id="r" schemaId="t" name="n" category="c" label="l"/>)"
    R"(</PropertyReferences><Nodes><Node id="n" label="a" exclusivity="true" hidden="true")"
    R"( defaultIconURI="d" activeIconURI="a" expandedIconURI="e"><Nodes>)"
    R"(<ReferenceNode contentElementRefs="e1 e2" resourceURI="resource=x" uri="u" id="f" label="b">)"
    R"(<Nodes><Node id="leaf" label="c"/></Nodes><PropertyReferenceURIs>)"
    R"(<PropertyReferenceURI propertyReferenceID="r" uri="ru"/></PropertyReferenceURIs>)"
    R"(</ReferenceNode></Nodes></Node><ModelViewNode resetFlags="3" id="m" label="d"><ModelScene>)"
    R"(<Camera positionX="1" positionY="2" positionZ="3" targetX="4" targetY="5" targetZ="6")"
    R"( upVectorX="7" upVectorY="8" upVectorZ="9" fieldWidth="0.10000000149011612" fieldHeight="11")"
    R"( projectionType="Perspective" smoothTransition="true"/><InstanceAttributes id="i">)"
    R"(<InstanceVisibility state="on"/><InstanceTransparency state="off"/>)"
    R"(<GeometricVariation index="2"/><Color mask="384" gloss="5" index="6"><Channels>)"
    R"(<Channel type="diffuse" red="1" green="0.5" blue="0"/><Channel type="emission" name="lamp"/>)"
    R"(<Channel type="environment" name="sky"/><Channel type="bump" name="dents"/></Channels>)"
    R"(<UserAttributes xmlns:x="urn:a" x:k="v"/></Color>)"
    R"(<ModellingMatrix elements="1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"/>)"
    R"(<TextureMatrix elements="2 0 0 0 0 2 0 0 0 0 2 0 0 0 0 1"/><Visibility mask="3" value="1"/>)"
    R"(<AttributeLock type="CuttingPlane"/><AttributeUnlock type="Visibility"/></InstanceAttributes>)"
    R"(<CuttingPlane count="2"><Planes><Plane a="1" b="2" c="3" d="4"/><Plane a="5" b="6" c="7" d="8"/>)"
    R"(</Planes></CuttingPlane><DisplayMode mode="Shaded"/></ModelScene></ModelViewNode></Nodes>)"
    R"(</View><View id="empty"/></Views></Presentation><Presentation id="q"/>)"
    R"(</Presentations></ContentPresentation>)";

/// An XML document "<name>.xml" whose object id is `name`.
SampleResource documentResource(const std::string& name, const char* role, const std::string& text,
                                const std::string& attributes = "");

/// A section of each kind, and in the section "page" all the documents above.
SamplePackage packageOfEverything();

}  // namespace support
