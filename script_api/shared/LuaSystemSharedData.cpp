/*
 * Turns the game's live state into records for Lua scripts and runs script predicates over them.
 * World queries draw either on the session stores, whose positions are integer pairs, or on the
 * object registry's sprites, whose positions go through FromNative. The file-local helpers then
 * build the records, sort them by distance, filter them through Accepts and cut them to a limit.
 * Item queries go through LeaderItems and hand out fresh snapshots. The one thing kept between
 * calls is the leader view, which LeaderRoleData compares with the session's record at each call.
 */
#include "script_api/shared/LuaSystemSharedData.h"

#include "data/session/SessionData.h"
#include "foundation/extensions/LinqExtensions.h"
#include "foundation/runtime/ClientState.h"
#include "net/LoginData.h"
#include "net/TCPPing.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"

#include <algorithm>

namespace Brannock::LuaSystem
{
namespace
{
using Engine::Logic::SessionData;
using Engine::Utilities::Extensions::LinqExtensions;
using Game::Logic::ObjectManager;
using Game::Objects::GRole;
using Game::Objects::GSprite;
using Records::LuaItemData;
using Records::LuaMapObjectData;
using Records::LuaMapSpriteData;

// The state that outlives a call: the leader view last built or set, or null. LeaderRoleData
// decides whether it still fits, so read it through that method and not straight from the store.
struct SharedDataStore
{
    std::shared_ptr<Records::LuaLeaderData> Leader;
};

SharedDataStore& Store()
{
    return Engine::Utilities::ClientState::Store<SharedDataStore>();
}

// The CombatRelationship value treated as hostile throughout. GetNearByPeacePlayers takes 0 and 1
// as peaceful.
constexpr std::int32_t Enemy = 2;

// Session stores keep positions as two integers, used here as they are. Sprite positions take
// another way, through Vector2::FromNative.
Math::Vector2 At(std::int32_t x, std::int32_t y)
{
    return Math::Vector2(static_cast<float>(x), static_cast<float>(y));
}

float Distance(const Math::Vector2& a, const Math::Vector2& b)
{
    return Math::Vector2::GetDis(a, b);
}

// Measures from where the sprite stands now, converted with FromNative so that it can be compared
// with a Vector2 point.
float Distance(const GSprite& sprite, const Math::Vector2& from)
{
    return Distance(Math::Vector2::FromNative(sprite.Position()), from);
}

// Empty without a current scene or when the scene has no leader position. The callers that rank by
// distance then measure from (0, 0), so they still answer, but in order of distance from that
// point.
std::optional<Math::Vector2> LeaderPosition()
{
    const auto scene = Game::Objects::GScene::Current();
    const auto position = scene ? scene->LeaderPosition() : std::nullopt;
    return position ? std::optional(Math::Vector2::FromNative(*position)) : std::nullopt;
}

// Fills the four fields that LuaMapObjectData declares; anything a derived record adds keeps its
// default, such as ResID -1 or CreateTime -1, until the caller sets it. Position is always set
// here, which SortByDistance relies on. The type must not be null, since a std::string is built
// from it.
template <class Record>
std::shared_ptr<Record> Made(std::int32_t id, std::optional<std::string> name, const char* type, Math::Vector2 position)
{
    auto record = std::make_shared<Record>();
    record->RoleID = id;
    record->Name = std::move(name);
    record->Type = type;
    record->Position = position;
    return record;
}

// Team membership is read from the live sprites, so both the leader and the other player need one
// in the registry to give "Teammate". That test comes before the relationship: a player of the
// same team with relationship 2 is still a teammate.
const char* PlayerType(const Game::Network::Data::RoleData& role)
{
    const auto leader = ObjectManager::FindSprite<GRole>(SessionData::RoleData() ? SessionData::RoleData()->RoleID : 0);
    const auto other = ObjectManager::FindSprite<GRole>(role.RoleID);
    // Two players who both have team -1 have equal ids too; the checks for 0 or more keep them
    // from counting as teammates.
    if (leader && other && leader->TeamID() >= 0 && other->TeamID() >= 0 && leader->TeamID() == other->TeamID())
    {
        return "Teammate";
    }
    return role.CombatRelationship == Enemy ? "EnemyPlayer" : "PeacePlayer";
}

// Nearest first, stable.
template <class Record> void SortByDistance(std::vector<std::shared_ptr<Record>>& records, const Math::Vector2& from)
{
    // Reads Position without a check, so each record must have one, as those from Made do. Records
    // at equal distance keep the order they came in.
    std::stable_sort(records.begin(), records.end(),
                     [&from](const auto& a, const auto& b)
                     { return Distance(*a->Position, from) < Distance(*b->Position, from); });
}

// No predicate means no filtering, which has to be settled here because Accepts answers false for
// a missing predicate. The order of the records is kept, so a list sorted beforehand stays sorted.
template <class Record>
std::vector<std::shared_ptr<Record>> Filter(const LuaSystemSharedData::Predicate& predicate,
                                            std::vector<std::shared_ptr<Record>> records)
{
    if (!predicate)
    {
        return records;
    }
    std::vector<std::shared_ptr<Record>> passed;
    for (auto& record : records)
    {
        if (LuaSystemSharedData::Accepts(predicate, record))
        {
            passed.push_back(std::move(record));
        }
    }
    return passed;
}

// Without a predicate all, in store order; with one, those it accepts, nearest the point first when one is given.
LuaSystemSharedData::Sprites NearestFiltered(const LuaSystemSharedData::Predicate& predicate,
                                             const std::optional<Math::Vector2>& vector,
                                             LuaSystemSharedData::Sprites records)
{
    // Sorting comes before filtering, so the script is asked about the nearest candidate first and
    // Filter preserves that order. A point without a predicate has no effect.
    if (predicate && vector)
    {
        SortByDistance(records, *vector);
    }
    return Filter(predicate, std::move(records));
}

// The sprites that pass the enemy test, ranked by HP (when asked) then by distance from the leader.
std::vector<std::shared_ptr<GSprite>> RankedEnemies(bool includeNonePlayers, bool lowHPPriority)
{
    auto enemies = ObjectManager::FindSprites(
        [includeNonePlayers](const GSprite& sprite)
        {
            // Comes before the tests by kind, so a dead sprite is never an enemy, whatever its
            // relationship.
            if (sprite.IsDeath())
            {
                return false;
            }
            // Players are settled here by relationship alone, whether or not includeNonePlayers is
            // set.
            if (const auto* role = dynamic_cast<const GRole*>(&sprite))
            {
                return role->CombatRelationship() == Enemy;
            }
            if (!includeNonePlayers)
            {
                return false;
            }
            // A sprite that is no GRole does not tell its kind here, so its id is looked up in the
            // pet, monster and mark stores in that order. The first store that knows the id
            // decides, and an id in none of them is no enemy.
            const std::int32_t id = sprite.RoleID();
            if (const auto pet = SessionData::Pets().find(id); pet != SessionData::Pets().end())
            {
                return pet->second.CombatRelationship == Enemy;
            }
            if (const auto monster = SessionData::Monsters().find(id); monster != SessionData::Monsters().end())
            {
                // Monsters are judged by CanAttack, where pets and marks are judged by
                // relationship.
                return monster->second.CanAttack;
            }
            if (const auto mark = SessionData::Marks().find(id); mark != SessionData::Marks().end())
            {
                return mark->second.CombatRelationship == Enemy;
            }
            return false;
        });
    const Math::Vector2 from = LeaderPosition().value_or(Math::Vector2(0, 0));
    std::stable_sort(enemies.begin(), enemies.end(),
                     [&](const auto& a, const auto& b)
                     {
                         // Compares HP points, not percentages: with lowHPPriority a sprite with
                         // 50 HP at distance 300 comes before one with 80 HP at distance 10. Equal
                         // HP falls through to the distance.
                         if (lowHPPriority && a->HP() != b->HP())
                         {
                             return a->HP() < b->HP();
                         }
                         return Distance(*a, from) < Distance(*b, from);
                     });
    return enemies;
}

// How many a limit lets through: all for -1, none for 0 or less.
std::size_t Limit(std::int32_t maxTargets, std::size_t available)
{
    // Must come before the test for 0 or less, which would otherwise turn -1 into an empty answer.
    // With 3 available, -1 gives 3, 5 gives 3, 2 gives 2 and -2 gives 0. The cast to an unsigned
    // size is reached with positive values only, as a negative one would become huge.
    if (maxTargets == -1)
    {
        return available;
    }
    return maxTargets <= 0 ? 0 : std::min<std::size_t>(available, static_cast<std::size_t>(maxTargets));
}

// Builds a record from a live sprite instead of a session store entry, so name, level and position
// are those of the sprite at this moment. ResID and FactionID keep their defaults for the caller
// to fill.
std::shared_ptr<LuaMapSpriteData> SpriteRecord(const GSprite& sprite, const char* type)
{
    auto record =
        Made<LuaMapSpriteData>(sprite.RoleID(), sprite.Name(), type, Math::Vector2::FromNative(sprite.Position()));
    record->Level = sprite.Level();
    return record;
}

// Serves two queries. With members set it finds the players in the leader's team; otherwise it
// finds players whose rank is team leader, of whatever team. The leader's own role is not excluded
// from either.
LuaSystemSharedData::Sprites Team(const std::optional<Math::Vector2>& vector, bool includeDeath, bool members)
{
    // Without a leader record this is -1, which cannot equal a team id of 1 or more, so the member
    // query then finds nobody.
    const std::int32_t leaderTeam = SessionData::RoleData() ? SessionData::RoleData()->TeamID : -1;
    auto roles = ObjectManager::FindSprites<GRole>(
        [&](const GRole& role)
        {
            if (role.IsDeath() && !includeDeath)
            {
                return false;
            }
            return members ? role.TeamID() >= 1 && role.TeamID() == leaderTeam
                           : role.TeamRank() == Game::Objects::TeamRank::Leader;
        });
    LuaSystemSharedData::Sprites records;
    for (const auto& role : roles)
    {
        auto record = SpriteRecord(*role, members ? "TeamMember" : "TeamData");
        if (members)
        {
            // For team members ResID carries the avatar id; team leader records leave it at -1.
            record->ResID = role->AvartaID();
        }
        records.push_back(std::move(record));
    }
    // Without a point the records stay in the order in which the registry returned the roles.
    if (vector)
    {
        SortByDistance(records, *vector);
    }
    return records;
}

// Points into the session's own record and copies nothing, so use it within the call and do not
// store it. Null when there is no leader record or the record has no item map.
const std::map<std::int32_t, std::shared_ptr<Game::Network::Data::DBItemData>>* LeaderItems()
{
    const auto& role = SessionData::RoleData();
    return role && role->Items ? &*role->Items : nullptr;
}

// New snapshots of the leader's items that `wanted` accepts, by item id.
template <class Wanted> LuaSystemSharedData::ItemMap ItemsWhere(Wanted wanted)
{
    LuaSystemSharedData::ItemMap items;
    if (const auto* source = LeaderItems())
    {
        for (const auto& [id, item] : *source)
        {
            // Map entries may hold a null item; these are skipped before `wanted` would
            // dereference them.
            if (item && wanted(*item))
            {
                auto snapshot = std::make_shared<LuaItemData>(*item);
                // Keyed by the id in the snapshot, not by the key of the source map.
                items[snapshot->ID] = snapshot;
            }
        }
    }
    return items;
}
} // namespace

// A missing predicate rejects here, while Filter lets everything through without one. The template
// is defined in this source file, so a record type used from other files needs an explicit
// instantiation below.
template <class Record> bool LuaSystemSharedData::Accepts(const Predicate& predicate, const Record& record)
{
    if (!predicate)
    {
        return false;
    }
    const Binding::LuaRef answer = LuaSystemManager::ExecuteFunction(*predicate, record);
    lua_State* L = answer.State();
    // The answer must be a real boolean. Lua itself would treat 1 or a string as true in a
    // condition, but here they reject the candidate, as does an answer with no Lua state behind
    // it.
    if (L == nullptr || answer.Type() != LUA_TBOOLEAN)
    {
        return false;
    }
    // lua_toboolean reads the stack without popping, so the answer is pushed first and read at
    // index -1. The guard is set up before the push because nothing below removes the value
    // explicitly.
    Binding::StackGuard guard(L);
    answer.Push(L);
    return lua_toboolean(L, -1) != 0;
}
// The Game table's skill filter asks with skill records.
template bool LuaSystemSharedData::Accepts(const Predicate&, const std::shared_ptr<Records::LuaDBSkillData>&);
// ... and its pet and wing filters with record tables.
template bool LuaSystemSharedData::Accepts(const Predicate&, const Binding::LuaRef&);

// The cached view is reused as long as it wraps the very same record object, so repeated calls
// return the same view. The comparison is by pointer, not by content: a new record with equal
// values still gets a new view.
std::shared_ptr<Records::LuaLeaderData> LuaSystemSharedData::LeaderRoleData()
{
    SharedDataStore& store = Store();
    const auto& role = SessionData::RoleData();
    if (role == nullptr)
    {
        // Drops the old view together with its shared hold on the former record; otherwise scripts
        // would go on seeing a leader the session no longer has.
        store.Leader.reset();
    }
    else if (!store.Leader || store.Leader->Shared() != role)
    {
        store.Leader = std::make_shared<Records::LuaLeaderData>(role);
    }
    return store.Leader;
}

// Stores the view unchecked. The next LeaderRoleData call replaces it if it wraps another record
// than the session's, and drops it if the session has none. Setting null makes that call build a
// new view.
void LuaSystemSharedData::SetLeaderRoleData(std::shared_ptr<Records::LuaLeaderData> leader)
{
    Store().Leader = std::move(leader);
}

// Null when no pack is in the store. The record is a plain map object without a name, so it
// carries no creation time, unlike those from GetNearbyItemPack.
std::shared_ptr<LuaMapObjectData> LuaSystemSharedData::GetNearestItemPack()
{
    const auto& packs = SessionData::ItemPacks();
    if (packs.empty())
    {
        return nullptr;
    }
    const Math::Vector2 from = LeaderPosition().value_or(Math::Vector2(0, 0));
    // Of packs at one distance, the first in store order.
    const auto pack = LinqExtensions::MinBy(packs, [&from](const auto& entry)
                                            { return Distance(At(entry.second.PosX, entry.second.PosY), from); })
                          .second;
    return Made<LuaMapObjectData>(pack.RoleID, std::nullopt, "ItemPack", At(pack.PosX, pack.PosY));
}

// Collects fixed and then moving NPCs into one list, with -1 matching any template. Distance
// matters for -1 alone; for a given template the first match is returned, even if another stands
// nearer. Null when nothing matches.
std::shared_ptr<LuaMapObjectData> LuaSystemSharedData::GetNearestNPC(std::int32_t npcResID)
{
    std::vector<std::shared_ptr<LuaMapObjectData>> records;
    for (const auto& [id, npc] : SessionData::NPCs())
    {
        if (npcResID == -1 || npc.ResID == npcResID)
        {
            records.push_back(Made<LuaMapObjectData>(npc.RoleID, npc.Name, "NPC", At(npc.PosX, npc.PosY)));
        }
    }
    for (const auto& [id, npc] : SessionData::MovingNPCs())
    {
        if (npcResID == -1 || npc.ResID == npcResID)
        {
            records.push_back(Made<LuaMapObjectData>(npc.RoleID, npc.Name, "NPC", At(npc.PosX, npc.PosY)));
        }
    }
    if (records.empty())
    {
        return nullptr;
    }
    if (npcResID != -1)
    {
        // Of one template, the first in store order, fixed ones first.
        return records.front();
    }
    const Math::Vector2 from = LeaderPosition().value_or(Math::Vector2(0, 0));
    return LinqExtensions::MinBy(records, [&from](const auto& record) { return Distance(*record->Position, from); });
}

// Reads the session stores, not the live sprites, so Level and FactionID stay 0 in these records.
// Players also keep ResID -1, while the other kinds get their template or resource id.
LuaSystemSharedData::Sprites LuaSystemSharedData::GetNearbySprites(const Predicate& predicate,
                                                                   const std::optional<Math::Vector2>& vector)
{
    Sprites records;
    for (const auto& [id, role] : SessionData::OtherRoles())
    {
        auto record = Made<LuaMapSpriteData>(id, role.RoleName, PlayerType(role), At(role.PosX, role.PosY));
        records.push_back(std::move(record));
    }
    for (const auto& [id, monster] : SessionData::Monsters())
    {
        auto record = Made<LuaMapSpriteData>(id, monster.Name, "Monster", At(monster.PosX, monster.PosY));
        record->ResID = monster.TemplateID;
        records.push_back(std::move(record));
    }
    for (const auto& [id, pet] : SessionData::Pets())
    {
        auto record = Made<LuaMapSpriteData>(id, pet.Name, pet.CombatRelationship == Enemy ? "EnemyPet" : "PeacePet",
                                             At(pet.PosX, pet.PosY));
        record->ResID = pet.ResID;
        records.push_back(std::move(record));
    }
    for (const auto& [id, mark] : SessionData::Marks())
    {
        auto record = Made<LuaMapSpriteData>(
            id, mark.Name, mark.CombatRelationship == Enemy ? "EnemyMark" : "PeaceMark", At(mark.PosX, mark.PosY));
        record->ResID = mark.ResID;
        records.push_back(std::move(record));
    }
    return NearestFiltered(predicate, vector, std::move(records));
}

// Returns the leaders of teams, one record for each such role, not the members of a team.
LuaSystemSharedData::Sprites LuaSystemSharedData::GetNearTeam(const std::optional<Math::Vector2>& vector,
                                                              bool includeDeath)
{
    return Team(vector, includeDeath, false);
}

// Returns the players sharing the leader's team; empty when the leader has no team id of 1 or
// more.
LuaSystemSharedData::Sprites LuaSystemSharedData::GetNearTeammates(const std::optional<Math::Vector2>& vector,
                                                                   bool includeDeath)
{
    return Team(vector, includeDeath, true);
}

// Ranks all enemies first and cuts afterwards, so a limit of 2 gives the best two and not the
// first two found. GetNearByEnemies uses the same ranking, so for the same state and arguments
// both agree on order.
std::vector<std::int32_t> LuaSystemSharedData::GetNearByEnemyIDs(bool includeNonePlayers, bool lowHPPriority,
                                                                 std::int32_t maxTargets)
{
    const auto enemies = RankedEnemies(includeNonePlayers, lowHPPriority);
    std::vector<std::int32_t> ids;
    for (std::size_t index = 0; index < Limit(maxTargets, enemies.size()); ++index)
    {
        ids.push_back(enemies[index]->RoleID());
    }
    return ids;
}

LuaSystemSharedData::Sprites LuaSystemSharedData::GetNearByEnemies(bool includeNonePlayers, bool lowHPPriority,
                                                                   std::int32_t maxTargets)
{
    const auto enemies = RankedEnemies(includeNonePlayers, lowHPPriority);
    Sprites records;
    for (std::size_t index = 0; index < Limit(maxTargets, enemies.size()); ++index)
    {
        auto record = SpriteRecord(*enemies[index], "Enemy");
        // Only players have their faction copied; other enemies keep 0. The record type is "Enemy"
        // for all of them, so scripts cannot tell the kinds apart by it.
        if (const auto* role = dynamic_cast<const GRole*>(enemies[index].get()))
        {
            record->FactionID = role->FactionID();
        }
        records.push_back(std::move(record));
    }
    return records;
}

LuaSystemSharedData::Sprites LuaSystemSharedData::GetNearByPeacePlayers(std::int32_t maxTargets)
{
    // Used to leave the leader out of the answer, since the registry search covers the leader's
    // role too. It is 0 without a leader record.
    const std::int32_t leaderID = SessionData::RoleData() ? SessionData::RoleData()->RoleID : 0;
    // Death is not tested here, so a dead player can be in the answer; scripts can check IsDeath
    // on the record.
    auto roles = ObjectManager::FindSprites<GRole>(
        [leaderID](const GRole& role)
        { return role.RoleID() != leaderID && (role.CombatRelationship() == 0 || role.CombatRelationship() == 1); });
    const Math::Vector2 from = LeaderPosition().value_or(Math::Vector2(0, 0));
    std::stable_sort(roles.begin(), roles.end(),
                     [&from](const auto& a, const auto& b) { return Distance(*a, from) < Distance(*b, from); });
    Sprites records;
    for (std::size_t index = 0; index < Limit(maxTargets, roles.size()); ++index)
    {
        auto record = SpriteRecord(*roles[index], "PeacePlayer");
        record->FactionID = roles[index]->FactionID();
        records.push_back(std::move(record));
    }
    return records;
}

// Packs have no name, so Name stays empty. CreateTime is set for these records alone; elsewhere it
// keeps its default of -1.
LuaSystemSharedData::Sprites LuaSystemSharedData::GetNearbyItemPack(const Predicate& predicate,
                                                                    const std::optional<Math::Vector2>& vector)
{
    Sprites records;
    for (const auto& [id, pack] : SessionData::ItemPacks())
    {
        auto record = Made<LuaMapSpriteData>(id, std::nullopt, "ItemPack", At(pack.PosX, pack.PosY));
        record->CreateTime = pack.TimeCreate;
        records.push_back(std::move(record));
    }
    return NearestFiltered(predicate, vector, std::move(records));
}

// There is no point to measure from, so the records are never sorted by distance. Players are
// built as sprite records and held through the base type, which lets them keep the extra members
// that the other kinds lack here.
LuaSystemSharedData::Objects LuaSystemSharedData::GetNearbyObjects(const Predicate& predicate)
{
    Objects records;
    for (const auto& [id, role] : SessionData::OtherRoles())
    {
        records.push_back(Made<LuaMapSpriteData>(id, role.RoleName, PlayerType(role), At(role.PosX, role.PosY)));
    }
    for (const auto& [id, npc] : SessionData::NPCs())
    {
        // The minimap flag is tested for fixed NPCs alone, and they show their minimap name.
        // Moving NPCs are listed without a test, under their ordinary name.
        if (npc.VisibleOnMinimap)
        {
            records.push_back(Made<LuaMapObjectData>(id, npc.MinimapName, "NPC", At(npc.PosX, npc.PosY)));
        }
    }
    for (const auto& [id, npc] : SessionData::MovingNPCs())
    {
        records.push_back(Made<LuaMapObjectData>(id, npc.Name, "NPC", At(npc.PosX, npc.PosY)));
    }
    for (const auto& [id, monster] : SessionData::Monsters())
    {
        records.push_back(Made<LuaMapObjectData>(id, monster.Name, "Monster", At(monster.PosX, monster.PosY)));
    }
    for (const auto& [id, pet] : SessionData::Pets())
    {
        records.push_back(Made<LuaMapObjectData>(
            id, pet.Name, pet.CombatRelationship == Enemy ? "EnemyPet" : "PeacePet", At(pet.PosX, pet.PosY)));
    }
    // The names of gather points come from this service and not from the session store. It may be
    // absent; the points are then still listed, with an empty name.
    const auto& creatures = Game::Objects::WorldSeams::Get().CreatureRenderers;
    for (const auto& [id, point] : SessionData::GrowPoints())
    {
        records.push_back(Made<LuaMapObjectData>(id, creatures ? creatures->GetGrowPointName(point.ResID) : "",
                                                 "GrowPoint", At(point.PosX, point.PosY)));
    }
    for (const auto& [id, portal] : SessionData::Portals())
    {
        records.push_back(Made<LuaMapObjectData>(id, portal.Name, "Portal", At(portal.PosX, portal.PosY)));
    }
    for (const auto& [id, mark] : SessionData::Marks())
    {
        records.push_back(Made<LuaMapObjectData>(
            id, mark.Name, mark.CombatRelationship == Enemy ? "EnemyMark" : "PeaceMark", At(mark.PosX, mark.PosY)));
    }
    return Filter(predicate, std::move(records));
}

// These are placements from the scene's lists, not living objects, so each record has RoleID 0 and
// cannot be used to look anything up by id. Zones and portals are listed unconditionally, the
// other kinds only when flagged as visible on the minimap.
LuaSystemSharedData::Objects LuaSystemSharedData::GetLocalMapObjects()
{
    Objects records;
    const auto scene = Game::Objects::GScene::Current();
    if (!scene)
    {
        return records;
    }
    const auto& lists = scene->LocalMapComponents;
    for (const auto& zone : lists.Zones)
    {
        records.push_back(Made<LuaMapObjectData>(0, zone.Name, "Zone", At(zone.PosX, zone.PosY)));
    }
    for (const auto& point : lists.GrowPoints)
    {
        if (point.VisibleOnMinimap)
        {
            records.push_back(Made<LuaMapObjectData>(0, point.Name, "GrowPoint", At(point.PosX, point.PosY)));
        }
    }
    for (const auto& monster : lists.Monsters)
    {
        if (monster.VisibleOnMinimap)
        {
            records.push_back(Made<LuaMapObjectData>(0, monster.Name, "Monster", At(monster.PosX, monster.PosY)));
        }
    }
    for (const auto& npc : lists.NPCs)
    {
        if (npc.VisibleOnMinimap)
        {
            records.push_back(Made<LuaMapObjectData>(0, npc.MinimapName, "NPC", At(npc.PosX, npc.PosY)));
        }
    }
    for (const auto& portal : lists.Portals)
    {
        records.push_back(Made<LuaMapObjectData>(0, portal.Name, "Portal", At(portal.PosX, portal.PosY)));
    }
    return records;
}

// Version and Ping are filled in either case; FPS stays 0 when no view service is set.
std::shared_ptr<Records::DeviceInfo> LuaSystemSharedData::GetDeviceInfo()
{
    auto info = std::make_shared<Records::DeviceInfo>();
    info->Version = std::to_string(Engine::Network::LoginData::ClientVersion);
    if (const auto& views = Game::Objects::WorldSeams::Get().Views)
    {
        info->FPS = views->FPS();
    }
    info->Ping = Engine::Network::TCPPing::GetPingTicks();
    return info;
}

// Each call copies all items again, so a kept result does not follow later changes. Empty when the
// leader has no record or no items.
LuaSystemSharedData::ItemMap LuaSystemSharedData::GetItems()
{
    return ItemsWhere([](const Game::Network::Data::DBItemData&) { return true; });
}

// A missing predicate gives an empty map here, not all items, because Accepts rejects without one;
// GetItems is the query for everything.
LuaSystemSharedData::ItemMap LuaSystemSharedData::FindItems(const Predicate& predicate)
{
    // The predicate sees a snapshot of its own: what it changes stays out of the answer.
    return ItemsWhere([&predicate](const Game::Network::Data::DBItemData& item)
                      { return Accepts(predicate, std::make_shared<LuaItemData>(item)); });
}

// Walks the items in ascending key order and stops at the first accepted one, so the predicate is
// not run for the rest. Null when none is accepted, when the predicate is missing or when there
// are no items.
std::shared_ptr<LuaItemData> LuaSystemSharedData::FindItem(const Predicate& predicate)
{
    if (const auto* source = LeaderItems())
    {
        for (const auto& [id, item] : *source)
        {
            if (item && Accepts(predicate, std::make_shared<LuaItemData>(*item)))
            {
                // A second snapshot, taken after the predicate has run, so whatever the script
                // changed on its own copy does not reach the caller.
                return std::make_shared<LuaItemData>(*item);
            }
        }
    }
    return nullptr;
}

// Matches the site number exactly, with no value that stands for all sites.
LuaSystemSharedData::ItemMap LuaSystemSharedData::GetItemsAtSite(std::int32_t site)
{
    return ItemsWhere([site](const Game::Network::Data::DBItemData& item) { return item.Site == site; });
}

} // namespace Brannock::LuaSystem
