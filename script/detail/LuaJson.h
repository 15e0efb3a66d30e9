#pragma once

struct lua_State;

namespace Brannock::LuaSystem::detail
{
// Pushes the scripts' json module: parse(text), serialize(table), null(), isnull(value).
void PushJsonModule(lua_State* L);
} // namespace Brannock::LuaSystem::detail
