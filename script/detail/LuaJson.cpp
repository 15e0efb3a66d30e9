/*
 * Gives scripts a json module that converts between Lua values on the stack and nlohmann json
 * values. Parse and Serialize are entered from Lua and hand over to ParseInto and SerializeInto,
 * which catch C++ exceptions, restore the stack and leave the message in a Failure; only after
 * that is a Lua error raised. JSON null travels as a light userdata with a null pointer, because a
 * nil could not be kept in a table.
 */
#include "script/detail/LuaJson.h"

#include "script/detail/TableText.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::detail
{
namespace
{
using Json = nlohmann::json;

// Plain storage without a destructor: luaL_error may leave the calling function by a long jump,
// which would skip the destructor of a std::string held there.
struct Failure
{
    char Text[240];
};

void SetFailure(Failure& failure, const char* text)
{
    // A message longer than 239 characters is cut, and the terminator is always written.
    std::snprintf(failure.Text, sizeof(failure.Text), "%s", text);
}

bool IsNull(lua_State* L, int index)
{
    return lua_islightuserdata(L, index) && lua_touserdata(L, index) == nullptr;
}

void PushJson(lua_State* L, const Json& value, int depth)
{
    // Scalars count as a level too: the outermost value has depth 1, so the number in [[1]] has
    // depth 3.
    if (depth > MaxTableDepth)
    {
        throw TableTextError("json nested deeper than " + std::to_string(MaxTableDepth) + " levels");
    }
    // One level holds at most a table, a key and a value at a time. The check returns false
    // instead of raising a Lua error, so failure takes the same exception path as the others.
    if (!lua_checkstack(L, 4))
    {
        throw TableTextError("the script stack is exhausted");
    }
    switch (value.type())
    {
    case Json::value_t::null:
        lua_pushlightuserdata(L, nullptr);
        return;
    case Json::value_t::boolean:
        lua_pushboolean(L, value.get<bool>() ? 1 : 0);
        return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        // Every number becomes a double, so a large integer can lose its last digits:
        // 9007199254740993 arrives as 9007199254740992.
        lua_pushnumber(L, value.get<double>());
        return;
    case Json::value_t::string:
    {
        const auto& text = value.get_ref<const std::string&>();
        lua_pushlstring(L, text.data(), text.size());
        return;
    }
    case Json::value_t::array:
    {
        lua_createtable(L, static_cast<int>(value.size()), 0);
        int key = 1;
        for (const Json& element : value)
        {
            PushJson(L, element, depth + 1);
            // Pops the element. A JSON null was pushed as a userdata and not as nil, so it leaves
            // no hole in the array.
            lua_rawseti(L, -2, key++);
        }
        return;
    }
    case Json::value_t::object:
    {
        lua_createtable(L, 0, static_cast<int>(value.size()));
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            lua_pushlstring(L, it.key().data(), it.key().size());
            PushJson(L, it.value(), depth + 1);
            lua_rawset(L, -3);
        }
        return;
    }
    default:
        lua_pushnil(L);
    }
}

Json ToJson(lua_State* L, int index, int depth, std::vector<const void*>& path);

// The type is tested first because lua_tolstring would turn a number key into a string in place,
// and the lua_next loop in TableToJson could then no longer continue from it.
std::string KeyText(lua_State* L, int index)
{
    switch (lua_type(L, index))
    {
    case LUA_TSTRING:
    {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    case LUA_TNUMBER:
    {
        std::string text = NumberText(lua_tonumber(L, index));
        if (text.empty())
        {
            throw TableTextError("a key that is not a finite number cannot be serialized");
        }
        return text;
    }
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) != 0 ? "true" : "false";
    default:
        throw TableTextError(std::string("a key of type ") + luaL_typename(L, index) + " cannot be serialized");
    }
}

Json TableToJson(lua_State* L, int index, int depth, std::vector<const void*>& path)
{
    if (depth > MaxTableDepth)
    {
        throw TableTextError("tables nested deeper than " + std::to_string(MaxTableDepth) + " levels");
    }
    // The path holds just the tables now being written, from the outermost inwards. A table met
    // twice side by side is written twice; only one that is reached from inside itself is refused.
    const void* identity = lua_topointer(L, index);
    for (const void* open : path)
    {
        if (open == identity)
        {
            throw TableTextError("a table that holds itself cannot be serialized");
        }
    }
    if (!lua_checkstack(L, 4))
    {
        throw TableTextError("the script stack is exhausted");
    }
    path.push_back(identity);
    const std::size_t length = lua_rawlen(L, index);
    std::size_t count = 0;
    bool sequence = true;
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        ++count;
        if (lua_type(L, -2) != LUA_TNUMBER)
        {
            sequence = false;
        }
        lua_pop(L, 1);
    }
    // An array needs number keys only, and as many of them as the raw length. {10, 20} passes with
    // 2 and 2, {10, 20, x = 1} fails on its string key, and an empty table becomes an object.
    sequence = sequence && count == length && count > 0;
    Json out = sequence ? Json::array() : Json::object();
    if (sequence)
    {
        for (std::size_t i = 1; i <= length; ++i)
        {
            lua_rawgeti(L, index, static_cast<int>(i));
            // The element is passed by its absolute index, since a negative one would shift as
            // soon as the nested call pushes something.
            out.push_back(ToJson(L, lua_gettop(L), depth, path));
            lua_pop(L, 1);
        }
    }
    else
    {
        lua_pushnil(L);
        while (lua_next(L, index) != 0)
        {
            // The number key 1 and the string key "1" give the same member name; the one visited
            // later stays.
            out[KeyText(L, -2)] = ToJson(L, lua_gettop(L), depth, path);
            lua_pop(L, 1);
        }
    }
    path.pop_back();
    return out;
}

Json ToJson(lua_State* L, int index, int depth, std::vector<const void*>& path)
{
    switch (lua_type(L, index))
    {
    case LUA_TNIL:
        return nullptr;
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
    {
        const double number = lua_tonumber(L, index);
        // JSON has no text for infinities and NaN, so they are written as null.
        if (!std::isfinite(number))
        {
            return nullptr;
        }
        // Whole numbers in the range where a double is exact go out as integers, so 3 is written
        // as 3 and not as 3.0.
        if (std::trunc(number) == number && std::fabs(number) < 9007199254740992.0)
        {
            return static_cast<std::int64_t>(number);
        }
        return number;
    }
    case LUA_TSTRING:
    {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    case LUA_TTABLE:
        // Only tables deepen the count here; the outermost one gets depth 1.
        return TableToJson(L, index, depth + 1, path);
    default:
        if (IsNull(L, index))
        {
            return nullptr;
        }
        throw TableTextError(std::string("a value of type ") + luaL_typename(L, index) + " cannot be serialized");
    }
}

bool ParseInto(lua_State* L, std::string_view text, Failure& failure)
{
    const int top = lua_gettop(L);
    try
    {
        const Json value = Json::parse(text.begin(), text.end());
        PushJson(L, value, 1);
        return true;
    }
    catch (const std::exception& exception)
    {
        // Drops tables left half built when the exception came.
        lua_settop(L, top);
        SetFailure(failure, exception.what());
        return false;
    }
}

bool SerializeInto(lua_State* L, int index, Failure& failure)
{
    const int top = lua_gettop(L);
    try
    {
        std::vector<const void*> path;
        // Compact output with UTF-8 kept as it is; invalid bytes are replaced, where the default
        // handler would throw.
        const std::string text = ToJson(L, index, 0, path).dump(-1, ' ', false, Json::error_handler_t::replace);
        lua_pushlstring(L, text.data(), text.size());
        return true;
    }
    catch (const std::exception& exception)
    {
        lua_settop(L, top);
        SetFailure(failure, exception.what());
        return false;
    }
}

int Parse(lua_State* L)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    Failure failure;
    if (!ParseInto(L, std::string_view(text, length), failure))
    {
        // By now ParseInto has returned and its C++ objects are destroyed, so the jump out skips
        // none of them.
        return luaL_error(L, "json.parse: %s", failure.Text);
    }
    return 1;
}

int Serialize(lua_State* L)
{
    luaL_checkany(L, 1);
    Failure failure;
    if (!SerializeInto(L, 1, failure))
    {
        return luaL_error(L, "json.serialize: %s", failure.Text);
    }
    return 1;
}

int Null(lua_State* L)
{
    lua_pushlightuserdata(L, nullptr);
    return 1;
}

int IsNullValue(lua_State* L)
{
    // A missing argument and nil count as null as well, so a field that is absent and one that was
    // null in the text test alike.
    lua_pushboolean(L, lua_isnoneornil(L, 1) || IsNull(L, 1) ? 1 : 0);
    return 1;
}
} // namespace

void PushJsonModule(lua_State* L)
{
    static const luaL_Reg s_Functions[] = {
        {"parse", &Parse}, {"serialize", &Serialize}, {"null", &Null}, {"isnull", &IsNullValue}, {nullptr, nullptr}};
    luaL_newlib(L, s_Functions);
}
} // namespace Brannock::LuaSystem::detail
