#pragma once

struct lua_State;

namespace Brannock::LuaSystem::API
{
// The scripts' global "FormValidator": three of the client's form checks, answers as booleans.
class LuaSystemAPI_FormValidator
{
public:
    // Sets the global "FormValidator".
    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
