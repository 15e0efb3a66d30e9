#pragma once

struct lua_State;

namespace Brannock::LuaSystem::detail
{
// The scripts' library: base functions (print silent, no file loading, text chunks only), string,
// table, math, coroutine, bit32, the time functions of os, json, dynamic, and a require that finds
// modules only among the texts of ModuleTable. No io, no debug, no package.
void OpenRestrictedLibraries(lua_State* L);

// Pushes the table (name -> source text) in which require looks modules up.
void PushModuleTable(lua_State* L);
} // namespace Brannock::LuaSystem::detail
