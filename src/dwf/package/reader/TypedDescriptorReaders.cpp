/*
 * Fills in, for each kind of section, the constant table that steers DWFSectionDescriptorReader:
 * the name of the root element, the prefixes that names may carry and the provider flag of each
 * thing that may occur. An entry left out is 0, which marks a thing that this kind does not have.
 * A resource needs two entries, since its own flag is tested only after that of resources has let
 * the collection in.
 */
#include "dwf/package/reader/TypedDescriptorReaders.h"

namespace DWFModel {
namespace {

// Unlike the lists below, this one takes both "ePlot:" and "eModel:".
constexpr std::string_view kGlobalPrefixes[] = {"dwf:", "eCommon:", "ePlot:", "eModel:"};
constexpr std::string_view kDataPrefixes[] = {"dwf:", "eCommon:", "Data:"};
constexpr std::string_view kEModelPrefixes[] = {"dwf:", "eCommon:", "eModel:"};
constexpr std::string_view kEPlotPrefixes[] = {"dwf:", "eCommon:", "ePlot:"};

}  // namespace

// The one table with bookmarks. The entries must keep the order in which Vocabulary declares its
// members, as designated initialisers require.
constinit const DWFSectionDescriptorReader::Vocabulary
    DWFGlobalSectionDescriptorReader::kVocabulary{
        .root = "Global",
        .prefixes = kGlobalPrefixes,
        .name = Provide::Name,
        .version = Provide::Version,
        .bookmarks = Provide::Bookmarks,
        .properties = Provide::Properties,
        .resources = Provide::Resources,
        .resource = Provide::Resource,
        .fontResource = Provide::FontResource,
        .graphicResource = Provide::GraphicResource,
        .imageResource = Provide::ImageResource,
    };

// Without graphicResource, such an element under Resources is passed over together with its
// properties.
constinit const DWFSectionDescriptorReader::Vocabulary DWFDataSectionDescriptorReader::kVocabulary{
    .root = "Section",
    .prefixes = kDataPrefixes,
    .name = Provide::Name,
    .objectId = Provide::ObjectId,
    .version = Provide::Version,
    .plotOrder = Provide::PlotOrder,
    .properties = Provide::Properties,
    .resources = Provide::Resources,
    .resource = Provide::Resource,
    .fontResource = Provide::FontResource,
    .imageResource = Provide::ImageResource,
    .contentPresentationResource = Provide::ContentPresentationResource,
};

// The one table with units; objectId, color and paper are left out.
constinit const DWFSectionDescriptorReader::Vocabulary
    DWFEModelSectionDescriptorReader::kVocabulary{
        .root = "Space",
        .prefixes = kEModelPrefixes,
        .name = Provide::Name,
        .version = Provide::Version,
        .plotOrder = Provide::PlotOrder,
        .units = Provide::Units,
        .properties = Provide::Properties,
        .resources = Provide::Resources,
        .resource = Provide::Resource,
        .fontResource = Provide::FontResource,
        .graphicResource = Provide::GraphicResource,
        .imageResource = Provide::ImageResource,
        .contentPresentationResource = Provide::ContentPresentationResource,
    };

// Only here are color and paper set. A root written "ePlot:Page" is compared as "Page".
constinit const DWFSectionDescriptorReader::Vocabulary DWFEPlotSectionDescriptorReader::kVocabulary{
    .root = "Page",
    .prefixes = kEPlotPrefixes,
    .name = Provide::Name,
    .objectId = Provide::ObjectId,
    .version = Provide::Version,
    .plotOrder = Provide::PlotOrder,
    .color = Provide::Color,
    .paper = Provide::Paper,
    .properties = Provide::Properties,
    .resources = Provide::Resources,
    .resource = Provide::Resource,
    .fontResource = Provide::FontResource,
    .graphicResource = Provide::GraphicResource,
    .imageResource = Provide::ImageResource,
    .contentPresentationResource = Provide::ContentPresentationResource,
};

}  // namespace DWFModel
