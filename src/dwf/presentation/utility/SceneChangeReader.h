#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "dwf/presentation/w3d/CuttingPlane.h"

namespace DWFModel {

class DWFModelScene;

/// Turns the elements inside a "ModelScene" into operations on a scene.
///
/// A change with children is filled while they are read and notified when its element ends. Such
/// an element that is nested in another ends only its own change: the enclosing one is current
/// again.
class DWFSceneChangeReader {
public:
    /// `scene` is that of the node being read, or null when that is no model view node. Elements
    /// that are not scene changes are ignored.
    void startElement(std::string_view name, const char** attributes, DWFModelScene* scene);
    void endElement(std::string_view name, const DWFModelScene* scene);

private:
    /// An element that may build a change, while it is open.
    struct Filling {
        std::string_view name;
        std::shared_ptr<BBaseOpcodeHandler> built;  ///< Null when its start built nothing.
    };

    struct PlaneList {
        std::size_t claimed;  ///< Further planes are ignored; missing ones are not made up.
        std::vector<TK_Cutting_Plane::Plane> planes;
    };

    void readModellingMatrix(const char** attributes, DWFModelScene& scene);
    void readTextureMatrix(const char** attributes, DWFModelScene& scene);
    void readVisibility(const char** attributes, DWFModelScene& scene);
    void readColor(const char** attributes, DWFModelScene& scene);
    void readChannel(const char** attributes, DWFModelScene& scene);
    void readCuttingPlane(const char** attributes, DWFModelScene& scene);
    void readPlane(const char** attributes, DWFModelScene& scene);
    void readUserAttributes(const char** attributes) const;

    void finishCuttingPlane(TK_Cutting_Plane& handler);

    std::shared_ptr<BBaseOpcodeHandler> current_;
    std::vector<Filling> filling_;
    std::optional<PlaneList> planes_;  ///< While a "CuttingPlane" is open.
};

}  // namespace DWFModel
