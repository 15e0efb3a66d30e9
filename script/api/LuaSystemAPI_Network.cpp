/*
 * Publishes one SendPacket function to scripts and forwards its packet number and data unchanged
 * to LuaSystemManager, which takes care of the sending.
 */
#include "script/api/LuaSystemAPI_Network.h"

#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"

namespace Brannock::LuaSystem::API
{
void LuaSystemAPI_Network::SendPacket(std::int32_t packetID, const Binding::LuaRef& data)
{
    LuaSystemManager::SendPacketToServer(packetID, data);
}

void LuaSystemAPI_Network::Register(lua_State* L)
{
    Binding::TableBuilder(L, "Network").Function<&LuaSystemAPI_Network::SendPacket>("SendPacket").SetGlobal();
}
} // namespace Brannock::LuaSystem::API
