#pragma once

#include "script/lua/LuaRef.h"

#include <cstdint>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// The scripts' global "Network": script packets to the game server.
class LuaSystemAPI_Network
{
public:
    // A text or a table as a script packet on command 100; the host refuses (and logs) other kinds.
    static void SendPacket(std::int32_t packetID, const Binding::LuaRef& data);

    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
