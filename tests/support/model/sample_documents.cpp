/*
 * Assembles a sample package from the XML texts of the header and some inline ones.
 * documentResource wraps a text as an XML resource, and packageOfEverything puts such resources,
 * with an image and a font that have no data, into its first section. Three further sections and
 * the package-level elements complete it.
 */
#include "support/sample_documents.h"

namespace support {

SampleResource documentResource(const std::string& name, const char* role, const std::string& text,
                                const std::string& attributes) {
    // One name serves twice: "views" gives the file views.xml and the object id 'views'. The
    // attributes are pasted in unescaped, so they must already be valid XML.
    return {name + ".xml", text,       "text/xml",
            role,          "Resource", "objectId='" + name + "' " + attributes};
}

SamplePackage packageOfEverything() {
    SampleResource presentations =
        documentResource("views", "content presentation", kSamplePresentations);
    // documentResource sets the element to "Resource"; the presentation needs its own element
    // name, so it is replaced here before the resource is copied into the page.
    presentations.element = "ContentPresentationResource";

    const SampleSection page = {
        .name = "page",
        .resources =
            {
                {"page.w2d", "(W2D V06.01)(EndOfDWF)"},
                documentResource(
                    "instances", "content definition",
                    "<SectionContent version='1'>" + kSampleInstances + "</SectionContent>",
                    "contentIds='main'"),
                documentResource("objects", "object definition",
                                 "<PageObjectDefinition version='1.2'><Properties id='wood' "
                                 "refs='wood'><Property name='kind' value='oak'/></Properties>"
                                 "<Objects>" +
                                     kDefinedObject + "</Objects><Instances>" + kDefinedInstance +
                                     "</Instances></PageObjectDefinition>"),
                presentations,
                {"icon.png", "", "image/png", "thumbnail", "ImageResource",
                 "colorDepth='24' extents='0 0 9 9' clip='1 1 8 8'"},
                {"sans.ef_", "", "application/x-font", "font", "FontResource",
                 "request='2' privilege='editable'"},
            },
        .elements =
            "<Paper units='mm' width='297' height='210' clip='0 0 1 1' color='1 2 3'/>"
            "<Properties><Property name='_Label' value='L' category='hidden'/></Properties>",
    };
    // Names must agree within this value: the bookmark's href is the section "page", and the
    // Content href is the file listed under others. The author value holds an escaped ampersand
    // and a reference to U+D800, a lone surrogate, which is not a legal XML character.
    return {
        .sections = {page,
                     {.name = "model", .kind = "eModel", .elements = "<Units type='feet'/>"},
                     {.name = "table", .kind = "Data"},
                     {.name = "all",
                      .kind = "ePlotGlobal",
                      .elements = "<Bookmark><Bookmark name='A' href='page'/></Bookmark>"}},
        .elements =
            "<Contents><Content href='main.content.xml'/></Contents>"
            "<Interfaces><Interface name='i' objectId='1' href='h'/></Interfaces>"
            "<Dependencies><Dependency href='d'/></Dependencies>"
            "<Properties><Property name='author' value='A &amp; &#xD800;'/></Properties>",
        .others = {{"main.content.xml", kSampleContent}},
    };
}

}  // namespace support
