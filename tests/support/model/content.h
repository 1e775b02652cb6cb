#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dwf/package/content/Content.h"
#include "dwf/package/content/ContentManager.h"
#include "support/xml.h"

namespace support {

/// A content that has read the given children of a document's root.
class ReadContent {
public:
    explicit ReadContent(const std::string& collections = "") { read(collections); }

    void read(const std::string& collections) {
        parseXML("<Content>" + collections + "</Content>",
                 static_cast<DWFModel::DWFContentReader&>(content_));
    }

    /// Reads the given "Instance" elements as the resource `objectId`.
    void readInstances(const char* objectId, const std::string& instances) {
        DWFModel::DWFContentResourceReader& reader = content_;
        reader.setObjectID(objectId);
        parseXML("<SectionContent><Instances>" + instances + "</Instances></SectionContent>",
                 reader);
    }

    DWFModel::DWFContent& operator*() { return content_; }
    DWFModel::DWFContent* operator->() { return &content_; }

private:
    DWFModel::DWFContentManager manager_;
    DWFModel::DWFContent& content_ = *manager_.getContent();
};

/// The ids of a list or an iterator of pointers, as "a b c".
template <class Items>
std::string idsOf(const Items& items) {
    std::string ids;
    for (const auto* item : items) ids.append(ids.empty() ? "" : " ").append(item->id().toUTF8());
    return ids;
}

/// A "Property" element of the category "c".
inline std::string property(const std::string& name, const std::string& value) {
    return "<Property name='" + name + "' value='" + value + "' category='c'/>";
}

/// "-" for null.
inline std::string valueOf(const DWFModel::DWFProperty* found) {
    return found ? found->value().toUTF8() : "-";
}

/// As "1 2 3"; "-" for a null iterator.
inline std::string valuesOf(
    const std::unique_ptr<DWFModel::DWFPropertySet::PropertyIterator>& properties) {
    std::string values;
    for (const DWFModel::DWFProperty* each : properties) {
        values.append(values.empty() ? "" : " ").append(valueOf(each));
    }
    return properties ? values : "-";
}

}  // namespace support
