/*
 * Gives a test a leader scene whose effects can be read back as text. SetUp installs one
 * RecordingRoleLoaders behind both loader seams and then runs the recorder chunk in the Lua
 * environment, so model rebuilds go to the loaders' Log and script events go to the Lua global
 * table events. A test triggers something and then drains the two logs with Take and Events. Each
 * drain empties its log, so the next one holds only what came after it.
 */
#pragma once

// The leader's scene with its screens, the server-event frame registered, a script "ReceiveEvent" that
// writes each event down as text, and role loaders that write down every model rebuild.

#include "data/session/SessionData.h"
#include "events/tests/support/CommandFeed.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "world/roles/GRole.h"
#include "world/tests/WorldScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EventsTesting
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Objects::GRole;

// Items show as "id@site/position(itemID)"; other tables as their sorted keys and values.
inline const char* const EventRecorder = R"(
events = {}
local function show(v)
  if type(v) ~= 'table' then return tostring(v) end
  if v.Site ~= nil and v.Position ~= nil then
    return v.ID .. '@' .. v.Site .. '/' .. v.Position .. '(' .. v.ItemID .. ')'
  end
  local keys = {}
  for k in pairs(v) do keys[#keys + 1] = k end
  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
  local parts = {}
  for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. '=' .. show(v[k]) end
  return '{' .. table.concat(parts, ',') .. '}'
end
function ReceiveEvent(code, data) events[#events + 1] = code .. ' ' .. show(data) end
)";

// Every model rebuild: "leader mount N", "role N", "weapon N", "soul N", "wings N".
class RecordingRoleLoaders final : public Brannock::Game::Objects::ILeaderLoader,
                                   public Brannock::Game::Objects::IRoleLoader
{
public:
    // Builds a bare leader from the session's role data; the mount is only logged. The new role
    // replaces scene.Leader, so a pointer taken before the rebuild no longer refers to the scene's
    // leader.
    void LoadLeader(Brannock::Game::Objects::GScene& scene, std::int32_t mount) override
    {
        Log.push_back("leader mount " + std::to_string(mount));
        const auto& role = SessionData::RoleData();
        auto leader = Brannock::Game::Objects::GSprite::Create<GRole>(
            role->RoleID, std::make_shared<WorldTesting::RecordingRoleView>("Leader"));
        scene.Leader = leader;
    }
    void LoadOtherRole(Brannock::Game::Objects::GScene&, const Brannock::Game::Network::Data::RoleData& r) override
    {
        Log.push_back("role " + std::to_string(r.RoleID));
        Brannock::Game::Objects::GSprite::Create<GRole>(r.RoleID,
                                                        std::make_shared<WorldTesting::RecordingRoleView>("Other"));
    }
    void LoadRoleWeapon(Stage::SceneObject&, const Brannock::Game::Network::Data::RoleData* r) override
    {
        // Null role data is logged with the id -1 instead of being dereferenced; the soul and
        // wings loaders do the same.
        Log.push_back("weapon " + std::to_string(r == nullptr ? -1 : r->RoleID));
    }
    void LoadRoleSoul(Stage::SceneObject&, const Brannock::Game::Network::Data::RoleData* r) override
    {
        Log.push_back("soul " + std::to_string(r == nullptr ? -1 : r->RoleID));
    }
    void LoadRoleWings(Stage::SceneObject&, const Brannock::Game::Network::Data::RoleData* r) override
    {
        Log.push_back("wings " + std::to_string(r == nullptr ? -1 : r->RoleID));
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> log;
        // Swapping with an empty vector hands over the lines and clears Log in one step.
        log.swap(Log);
        return log;
    }
    std::vector<std::string> Log;
};

class PlayTest : public CommandFeed<WorldTesting::LeaderScreensTest>
{
protected:
    void SetUp() override
    {
        // This override hides the base fixture's set-up, so it has to be called explicitly.
        CommandFeed::SetUp();
        // One object serves both seams, so leader and role rebuilds land in a single log in the
        // order they happened.
        m_Loaders = std::make_shared<RecordingRoleLoaders>();
        WorldTesting::WorldSeams::Get().Leader = m_Loaders;
        WorldTesting::WorldSeams::Get().Roles = m_Loaders;
        lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
        ASSERT_TRUE(Brannock::LuaSystem::Binding::RunChunk(L, EventRecorder, "=recorder").Ok());
    }
    // The events the scripts received since the last call, each "code data".
    static std::vector<std::string> Events()
    {
        lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
        std::vector<std::string> events;
        lua_getglobal(L, "events");
        const auto count = static_cast<int>(lua_rawlen(L, -1));
        for (int i = 1; i <= count; ++i)
        {
            lua_rawgeti(L, -1, i);
            // The text is copied into a std::string before the pop, because the pointer belongs to
            // Lua.
            events.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        // ReceiveEvent looks up the global events on each call, so putting a new table there is
        // enough to start an empty list.
        lua_newtable(L);
        lua_setglobal(L, "events");
        return events;
    }

    // The scene's leader as a role (the rebuilds replace it).
    static std::shared_ptr<GRole> SceneLeader()
    {
        // The cast gives null when the scene has no leader or the leader is not a GRole. A current
        // scene must exist.
        return std::dynamic_pointer_cast<GRole>(Brannock::Game::Objects::GScene::Current()->Leader);
    }

    // Refers to the session's own data, so a RoleID changed here is the one the next LoadLeader
    // uses.
    Brannock::Game::Network::Data::RoleData& Role() { return *SessionData::RoleData(); }

    std::shared_ptr<RecordingRoleLoaders> m_Loaders;
};

} // namespace EventsTesting
