#pragma once

#include "foundation/math/Vector2.h"
#include "script/lua/LuaFunction.h"
#include "script_api/records/LuaItemData.h"
#include "script_api/records/ViewRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Brannock::LuaSystem
{

// The scripts' questions about the world around the leader and the leader's belongings, answered from the
// session store, the object registry and the current scene at the moment of the call with new records.
// Script predicates accept a candidate only when they return the boolean true; a predicate's script error
// is logged and rejects that candidate alone.
class LuaSystemSharedData
{
public:
    using Predicate = std::optional<Binding::LuaFunction>;
    using ItemMap = std::map<std::int32_t, std::shared_ptr<Records::LuaItemData>>;
    using Sprites = std::vector<std::shared_ptr<Records::LuaMapSpriteData>>;

    LuaSystemSharedData() = delete;

    // The script view of the leader: over the session's leader record, made anew for each record the
    // session gets (each init-game) and null while the session has none (before the first init-game, back at
    // the login, after a server switch until the next init-game).
    [[nodiscard]] static std::shared_ptr<Records::LuaLeaderData> LeaderRoleData();
    // A view set here is kept while it views the session's record.
    static void SetLeaderRoleData(std::shared_ptr<Records::LuaLeaderData> leader);

    [[nodiscard]] static std::shared_ptr<Records::LuaMapObjectData> GetNearestItemPack();
    [[nodiscard]] static std::shared_ptr<Records::LuaMapObjectData> GetNearestNPC(std::int32_t npcResID);
    // Other players, monsters, pets and marks in store order; with a predicate and a point, nearest first and
    // filtered; with a predicate and no point, filtered in store order.
    [[nodiscard]] static Sprites GetNearbySprites(const Predicate& predicate,
                                                  const std::optional<Math::Vector2>& vector);
    [[nodiscard]] static Sprites GetNearTeam(const std::optional<Math::Vector2>& vector, bool includeDeath);
    [[nodiscard]] static Sprites GetNearTeammates(const std::optional<Math::Vector2>& vector, bool includeDeath);
    // Enemies ranked by HP when lowHPPriority is set, then by distance from the leader; -1 is no limit, 0 or
    // less an empty answer.
    [[nodiscard]] static std::vector<std::int32_t> GetNearByEnemyIDs(bool includeNonePlayers, bool lowHPPriority,
                                                                     std::int32_t maxTargets);
    [[nodiscard]] static Sprites GetNearByEnemies(bool includeNonePlayers, bool lowHPPriority, std::int32_t maxTargets);
    // Peaceful players nearest the leader first; -1 is no limit, 0 or less an empty answer.
    [[nodiscard]] static Sprites GetNearByPeacePlayers(std::int32_t maxTargets);
    [[nodiscard]] static Sprites GetNearbyItemPack(const Predicate& predicate,
                                                   const std::optional<Math::Vector2>& vector);
    using Objects = std::vector<std::shared_ptr<Records::LuaMapObjectData>>;
    // Players (sprite records), NPCs shown on the minimap, moving NPCs, monsters, pets, gather points,
    // portals and marks, in that order, each in store order; filtered by the predicate when one is given.
    [[nodiscard]] static Objects GetNearbyObjects(const Predicate& predicate);
    // The current map's placements: zones, the gather points, monster spawns and NPCs shown on the minimap,
    // then portals; empty without a map.
    [[nodiscard]] static Objects GetLocalMapObjects();
    [[nodiscard]] static std::shared_ptr<Records::DeviceInfo> GetDeviceInfo();

    [[nodiscard]] static ItemMap GetItems();
    [[nodiscard]] static ItemMap FindItems(const Predicate& predicate);
    [[nodiscard]] static std::shared_ptr<Records::LuaItemData> FindItem(const Predicate& predicate);
    [[nodiscard]] static ItemMap GetItemsAtSite(std::int32_t site);

    // True when the predicate's answer for the record is the boolean true.
    template <class Record> [[nodiscard]] static bool Accepts(const Predicate& predicate, const Record& record);
};

} // namespace Brannock::LuaSystem
