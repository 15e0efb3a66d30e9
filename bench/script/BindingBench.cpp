// Calls obj:Add(1) a thousand times per iteration from a Lua loop, once through the binding layer's
// trampoline and once through a raw lua_CFunction that checks its userdata and number the usual way.
// The bound call should stay within 1.3x of the raw one.
#include "script/lua/LuaBinding.h"

#include <benchmark/benchmark.h>

#include <new>

namespace
{
using namespace Brannock::LuaSystem::Binding;

struct Counter
{
    double Total = 0;
    double Add(double amount) { return Total += amount; }
    double Value() const { return Total; }
};

constexpr const char* RawName = "RawCounter";

int RawAdd(lua_State* L)
{
    auto* counter = static_cast<Counter*>(luaL_checkudata(L, 1, RawName));
    const lua_Number amount = luaL_checknumber(L, 2);
    lua_pushnumber(L, counter->Add(amount));
    return 1;
}

void PushRawCounter(lua_State* L)
{
    ::new (lua_newuserdata(L, sizeof(Counter))) Counter();
    if (luaL_newmetatable(L, RawName))
    {
        lua_newtable(L);
        lua_pushcfunction(L, &RawAdd);
        lua_setfield(L, -2, "Add");
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
}

constexpr const char* Loop = "local c = ... for i = 1, 1000 do c:Add(1) end";

void RunLoop(benchmark::State& state, lua_State* L)
{
    luaL_loadstring(L, Loop);
    lua_insert(L, -2);
    const int loop = lua_gettop(L) - 1;
    for (auto _ : state)
    {
        lua_pushvalue(L, loop);
        lua_pushvalue(L, loop + 1);
        if (lua_pcall(L, 1, 0, 0) != LUA_OK)
        {
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void RawMethod(benchmark::State& state)
{
    LuaState lua;
    PushRawCounter(lua);
    RunLoop(state, lua);
}

void BoundMethod(benchmark::State& state)
{
    LuaState lua;
    Class<Counter>(lua, "Counter").Method<&Counter::Add>("Add");
    Push(lua, Counter{});
    RunLoop(state, lua);
}

// The same method on a class that also has properties: __index is then a C function.
void BoundMethodWithProperties(benchmark::State& state)
{
    LuaState lua;
    Class<Counter>(lua, "Counter").Method<&Counter::Add>("Add").Property<&Counter::Value>("Value");
    Push(lua, Counter{});
    RunLoop(state, lua);
}
} // namespace

BENCHMARK(RawMethod);
BENCHMARK(BoundMethod);
BENCHMARK(BoundMethodWithProperties);
