#include "script/coroutine/LuaSystemAPI_Coroutine.h"

#include "script/lua/LuaBinding.h"

namespace Brannock::LuaSystem::API
{
namespace
{
int Yield(lua_State* L)
{
    lua_settop(L, 1);
    return lua_yield(L, 1);
}
} // namespace

std::shared_ptr<LuaCoroutine::WaitForSeconds> LuaSystemAPI_Coroutine::WaitForSeconds(float sec)
{
    return std::make_shared<LuaCoroutine::WaitForSeconds>(sec);
}

void LuaSystemAPI_Coroutine::Register(lua_State* L)
{
    Binding::TableBuilder table(L, "Coroutine");
    table.Function<&LuaSystemAPI_Coroutine::WaitForSeconds>("WaitForSeconds");
    lua_pushcfunction(L, &Yield);
    lua_setfield(L, table.Index(), "Yield");
    table.SetGlobal();
}
} // namespace Brannock::LuaSystem::API
