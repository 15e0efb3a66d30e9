#pragma once

// The pieces the Game table's member groups share: the context every member receives, the builder
// they add themselves to, and the lookups of the state they need.

#include "script/LuaHelper.h"
#include "script/lua/LuaBinding.h"
#include "script_api/api/LuaSystemAPI_Game.h"

#include <memory>

namespace Brannock::Game::Objects
{
class GScene;
class GSprite;
} // namespace Brannock::Game::Objects

namespace Brannock::Game::Network::Data
{
struct RoleData;
}

namespace Brannock::LuaSystem::API::GameTable
{
struct GameContext
{
    GameHooks Hooks;
};

using Builder = Binding::TableBuilder<GameContext>;

// One function per member group; a new group adds its own and one line in LuaSystemAPI_Game::Register.
void AddLeaderMembers(Builder& table);
void AddSkillMembers(Builder& table);
void AddBuffMembers(Builder& table);
void AddMovementMembers(Builder& table);
void AddTargetMembers(Builder& table);
void AddMapMembers(Builder& table);
void AddNearbyMembers(Builder& table);

// The current scene, its leader, the leader's record: absent ones end the script call with an error.
[[nodiscard]] Game::Objects::GScene& SceneOrFail();
[[nodiscard]] Game::Objects::GSprite& LeaderOrFail();
[[nodiscard]] Game::Network::Data::RoleData& RecordOrFail();
// The scene leader, or null without a scene or leader.
[[nodiscard]] std::shared_ptr<Game::Objects::GSprite> LeaderOrNull();

// A callback for later: calls the script function (when one was given) with no arguments.
[[nodiscard]] std::function<void()> Later(std::optional<Binding::LuaFunction> function);

// The value as a new script table, or nil without one.
template <class T> [[nodiscard]] Binding::LuaRef TableOrNil(lua_State* L, const T* value)
{
    return value == nullptr ? Binding::LuaRef() : LuaHelper::ObjectToLua(L, *value);
}
} // namespace Brannock::LuaSystem::API::GameTable
