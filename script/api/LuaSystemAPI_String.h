#pragma once

#include <string>
#include <string_view>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// The scripts' global "String": text tools. Positions and lengths count the interpreter's units (UTF-8
// bytes), as string.sub does; numbers are written invariantly ('.' decimal point, ',' groups).
class LuaSystemAPI_String
{
public:
    // A double under a numeric format string ("N2", "F0", "E3", "P1", "G5", "C", "R", or a custom
    // picture of 0 # . , %); the empty format gives the shortest text that reads back. Throws
    // std::invalid_argument for a format that does not apply to a number ("D", "X").
    static std::string FormatNumber(double value, std::string_view format);

    // Sets the global "String".
    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
