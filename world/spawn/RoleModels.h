#pragma once

#include "stage/scene/SceneObject.h"

#include <cstdint>
#include <functional>

namespace Brannock::Game::Network::Data
{
struct RoleData;
struct DBItemData;
} // namespace Brannock::Game::Network::Data

namespace Brannock::Game::Objects
{

// Turns a role record into the composer's calls: the body (gear or fashion), then soul, wings and
// weapon on it. Pieces that arrive after their model went are destroyed. An item whose template is
// missing, or a soul item without its two properties, leaves that piece out; the rest is still built
// and `onDone` still comes.
class RoleModels
{
public:
    using ModelCallback = std::function<void(Stage::SceneObject* model)>;

    RoleModels() = delete;

    static void LoadRoleModel(const Network::Data::RoleData& rd, std::int32_t mountItemID, ModelCallback onDone);
    static void LoadRoleWeapon(Stage::SceneObject& go, const Network::Data::RoleData& rd, std::function<void()> onDone);
    static void LoadRoleSoul(Stage::SceneObject& go, const Network::Data::RoleData& rd);
    static void LoadRoleWings(Stage::SceneObject& go, const Network::Data::RoleData& rd);
    // Every renderer under the object goes on the leader layer.
    static void MoveToLeaderLayer(Stage::SceneObject* object);
    // The record's first item at that site and position (in the record's key order), or null.
    [[nodiscard]] static const Network::Data::DBItemData* FindItem(const Network::Data::RoleData& rd, std::int32_t site,
                                                                   std::int32_t position);
    // The first of the gem slots 1 to 4 that holds a gem (> 0); -1 without one.
    [[nodiscard]] static std::int32_t GetFirstGemID(const Network::Data::DBItemData& item);
};

} // namespace Brannock::Game::Objects
