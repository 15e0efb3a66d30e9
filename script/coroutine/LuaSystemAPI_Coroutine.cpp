/*
 * Fills the scripts' global Coroutine table with a maker of wait objects and a raw yield function.
 */
#include "script/coroutine/LuaSystemAPI_Coroutine.h"

#include "script/lua/LuaBinding.h"

namespace Brannock::LuaSystem::API
{
namespace
{
int Yield(lua_State* L)
{
    // Exactly one value goes out: further arguments are dropped and a missing one becomes nil.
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
    Binding::TableBuilder(L, "Coroutine")
        .Function<&LuaSystemAPI_Coroutine::WaitForSeconds>("WaitForSeconds")
        .Raw("Yield", &Yield)
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
