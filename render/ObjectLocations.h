#pragma once

#include "data/appearance/CharTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "stage/math/Vector3.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Stage
{
class SceneObject;
}

namespace Brannock::Game::Renderers
{

// Per-model attach points (a bone and an offset) and the effects always attached to a model, read
// from the Config document "Locations".
class ObjectLocations
{
public:
    static constexpr std::string_view DocumentName = "Locations";

    struct ObjectLocation
    {
        // An attach point: a bone and an offset (the same record as a skeleton's locations).
        using Location = Engine::Templates::CharSkeleton::Location;

        struct FxData
        {
            std::string BoneName;
            std::string FxName;
            Stage::Vector3 Position;
            Stage::Vector3 Rotation;
            float Scale = 1.0f;
            bool Additive = false;

            static FxData Parse(const pugi::xml_node& element);
        };

        std::string Name;
        std::map<std::string, Location, std::less<>> Locations;
        std::vector<FxData> Fxs;

        // Every "Location" child (a later one of the same name replaces), then every "Fx" child.
        static ObjectLocation Parse(const pugi::xml_node& element);
    };

    ObjectLocations() = delete;

    // Empties the table and reads the document; a malformed element throws, keeping what was read.
    static void ReadData(const Engine::Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static const ObjectLocation* GetObjectLocation(std::string_view modelName);
    [[nodiscard]] static const ObjectLocation::Location* GetLocation(std::string_view modelName,
                                                                     std::string_view locationName);
    // A copy of every attach point of the model, in name order; empty for a model not in the table.
    [[nodiscard]] static std::vector<ObjectLocation::Location> GetAllLocations(std::string_view modelName);

    // The model's listed effects, attached to the owner's bones: object effects for equipment and mounts,
    // monster effects for creature and gather-point bodies. An empty bone name means the owner itself
    // for equipment only.
    static void LoadEquipFx(Stage::SceneObject& owner, const std::string& modelName);
    static void LoadMountFxs(Stage::SceneObject& owner, const std::string& modelName);
    static void LoadFxs(Stage::SceneObject& owner, const std::string& modelName);
};

} // namespace Brannock::Game::Renderers
