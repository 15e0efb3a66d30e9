#pragma once

#include "script/lua/LuaRef.h"

#include <string>
#include <string_view>

struct lua_State;

namespace Brannock::LuaSystem
{
// Table text (the text of one table constructor) written from and read into script tables, and
// shallow copies of tables. Main thread only.
class LuaExtensions
{
public:
    // The table text of the table at `index` (anything but a table gives "nil"). The packet form
    // (forDebugging false) always reads back through FromLuaString: strings are escaped and keys that
    // are neither plain names nor 32-bit integers are bracketed. The debugging form quotes the strings
    // of the outer table for reading by people; nested tables are always in the packet form. A table
    // that holds itself, or tables nested deeper than 200 levels, are refused: logged, "nil".
    static std::string ToLuaString(lua_State* L, int index, bool forDebugging);
    static std::string ToLuaString(const Binding::LuaRef& table, bool forDebugging);
    // The same, throwing detail::TableTextError instead of logging, for callers that refuse to go on.
    static std::string WriteLuaString(lua_State* L, int index, bool forDebugging);

    // Reads table text as data, never as code. On success pushes the new table and returns true; on
    // failure pushes nothing, returns false and sets `message` to where the text is malformed.
    [[nodiscard]] static bool FromLuaString(lua_State* L, std::string_view text, std::string& message);
    // A reference to the new table, or an empty reference (message set) when the text does not read.
    static Binding::LuaRef FromLuaString(lua_State* L, std::string_view text, std::string* message = nullptr);

    // Pushes a new table with every key-value pair of the table at `index` (values shared).
    static void Clone(lua_State* L, int index);
    static Binding::LuaRef Clone(const Binding::LuaRef& table);
};
} // namespace Brannock::LuaSystem
