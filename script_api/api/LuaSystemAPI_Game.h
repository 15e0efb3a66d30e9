#pragma once

#include <cstdint>
#include <functional>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// What the Game table's members send or draw outside the world's own seams. Each hook left empty
// does nothing; Live() fills them with the game connection's senders and the map renderer.
struct GameHooks
{
    std::function<void(std::int32_t actionID)> SendDoAction;
    std::function<void(std::int32_t posX, std::int32_t posY)> SendDoLeap;
    std::function<void(std::int32_t slot)> SendToggleRideState;
    std::function<void(std::int32_t buffID)> SendRemoveBuff;
    std::function<void(int vertices, int outerRadius, int innerRadius, float x, float y, float z)> DrawAutoFightRing;
    std::function<void()> RemoveAutoFightRing;

    [[nodiscard]] static GameHooks Live();
};

// The scripts' global "Game": the leader, combat, skills and buffs, movement, targets, the map and the
// nearby queries. Members read the session, the world and the templates at each call; the table keeps
// no state of its own besides its hooks.
class LuaSystemAPI_Game
{
public:
    LuaSystemAPI_Game() = delete;

    static void Register(lua_State* L, const GameHooks& hooks);
    // Adds the view records and the "Game" global to every interpreter made from now on.
    static void Install(GameHooks hooks = GameHooks::Live());
};
} // namespace Brannock::LuaSystem::API
