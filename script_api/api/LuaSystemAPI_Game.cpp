/*
 * Assembles the scripts' global "Game" and holds the lookups its member groups share. Install
 * stores the hooks with the library, and Register then builds the table, letting each group add
 * its members before the table becomes a global. The helpers fetch the current scene, leader or
 * record at each call; the OrFail ones throw when it is missing, while LeaderOrNull returns null.
 */
#include "script_api/api/LuaSystemAPI_Game.h"

#include "data/session/SessionData.h"
#include "events/TCPGameEventProcessor.h"
#include "render/map/MapRenderer.h"
#include "script/LuaSystemManager.h"
#include "script_api/api/game/GameItemMembers.h"
#include "script_api/api/game/GameLookMembers.h"
#include "script_api/api/game/GameMembers.h"
#include "script_api/api/game/GameProgressMembers.h"
#include "script_api/records/ViewRecords.h"
#include "world/scene/GScene.h"

#include <stdexcept>

namespace Brannock::LuaSystem::API
{
namespace
{
using Game::Network::TCPGameEventProcessor;
} // namespace

GameHooks GameHooks::Live()
{
    GameHooks hooks;
    hooks.SendDoAction = &TCPGameEventProcessor::SendDoAction;
    hooks.SendDoLeap = &TCPGameEventProcessor::SendDoLeap;
    hooks.SendToggleRideState = &TCPGameEventProcessor::SendToggleRideState;
    hooks.SendRemoveBuff = &TCPGameEventProcessor::SendRemoveBuff;
    // The renderer is looked up when the ring is drawn and not captured here, so the hooks can be
    // made before it exists; without one the call does nothing.
    hooks.DrawAutoFightRing = [](int vertices, int outer, int inner, float x, float y, float z)
    {
        if (Game::Renderers::MapRenderer* renderer = Game::Renderers::MapRenderer::Instance())
        {
            renderer->DrawCicleAutoFight(vertices, outer, inner, x, y, z);
        }
    };
    hooks.RemoveAutoFightRing = []
    {
        if (Game::Renderers::MapRenderer* renderer = Game::Renderers::MapRenderer::Instance())
        {
            renderer->RemoveAutoFightMark();
        }
    };
    return hooks;
}

void LuaSystemAPI_Game::Register(lua_State* L, const GameHooks& hooks)
{
    GameTable::Builder table(L, "Game", GameTable::GameContext{hooks});
    GameTable::AddLeaderMembers(table);
    GameTable::AddSkillMembers(table);
    GameTable::AddBuffMembers(table);
    GameTable::AddMovementMembers(table);
    GameTable::AddTargetMembers(table);
    GameTable::AddMapMembers(table);
    GameTable::AddNearbyMembers(table);
    GameTable::AddItemMembers(table);
    GameTable::AddProgressMembers(table);
    GameTable::AddLookMembers(table);
    table.SetGlobal();
}

void LuaSystemAPI_Game::Install(GameHooks hooks)
{
    // The view records are installed along with the table. The lambda below owns the hooks, so
    // they outlive this call and serve each interpreter that gets registered.
    Records::InstallViewRecords();
    (void)LuaSystemManager::SetLibrary("Game", [hooks = std::move(hooks)](lua_State* L) { Register(L, hooks); });
}

namespace GameTable
{
Game::Objects::GScene& SceneOrFail()
{
    const auto scene = Game::Objects::GScene::Current();
    if (scene == nullptr)
    {
        throw std::runtime_error("there is no map scene");
    }
    return *scene;
}

Game::Objects::GSprite& LeaderOrFail()
{
    Game::Objects::GScene& scene = SceneOrFail();
    if (scene.Leader == nullptr)
    {
        throw std::runtime_error("there is no leader in the scene");
    }
    return *scene.Leader;
}

// For callers that treat a missing scene or leader as a normal answer and not as a script error.
std::shared_ptr<Game::Objects::GSprite> LeaderOrNull()
{
    const auto scene = Game::Objects::GScene::Current();
    return scene == nullptr ? nullptr : scene->Leader;
}

Game::Network::Data::RoleData& RecordOrFail()
{
    const auto& record = Engine::Logic::SessionData::RoleData();
    if (record == nullptr)
    {
        throw std::runtime_error("there is no leader record");
    }
    return *record;
}

// Without a script function the result is an empty std::function, which a caller must test before
// calling. Otherwise the callback owns the function and drops whatever it returns.
std::function<void()> Later(std::optional<Binding::LuaFunction> function)
{
    if (!function)
    {
        return {};
    }
    return [function = std::move(*function)] { (void)LuaSystemManager::ExecuteFunction(function); };
}
} // namespace GameTable
} // namespace Brannock::LuaSystem::API
