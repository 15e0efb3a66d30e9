/*
 * Turns Lua tables into text, builds them again from text and makes shallow copies. Writing starts
 * in WriteLuaString and recurses through WriteTable, WriteKey and WriteValue, which share one
 * WriteState and throw when a table can't be expressed; ToLuaString turns that into a log entry
 * and "nil". Reading first parses the text into a TextValue without touching the Lua stack, then
 * builds the tables inside a protected call. Functions that take a lua_State leave its stack as
 * they found it, except for a result they push.
 */
#include "script/LuaExtensions.h"

#include "foundation/runtime/BKDebug.h"
#include "script/detail/TableText.h"

#include <lua.hpp>

#include <cmath>
#include <vector>

namespace Brannock::LuaSystem
{
namespace
{
using detail::TableTextError;
using detail::TextValue;
using Engine::Utilities::BKDebug;

// Shared by all levels of one write. Path holds the tables now open, from the outermost to the
// current one.
struct WriteState
{
    bool Debugging = false; // the whole call is for display: nothing is refused for being unreadable
    std::vector<const void*> Path;
    std::string Out;
};

// Escapes quotes, backslashes and line breaks. A tab is escaped only with escapeAll, and other
// bytes pass through unchanged.
void Quote(std::string& out, std::string_view text, bool escapeAll)
{
    out += '"';
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            if (escapeAll)
            {
                out += "\\t";
            }
            else
            {
                out += c;
            }
            break;
        default:
            out += c;
        }
    }
    out += '"';
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
    {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

// Packet form puts a key that is not a plain name in brackets: a b becomes ["a b"] and 1.5 becomes
// [1.5]. Display form writes both bare.
void WriteKey(lua_State* L, int keyIndex, bool packetForm, WriteState& state)
{
    std::string& out = state.Out;
    const int type = lua_type(L, keyIndex);
    if (type == LUA_TSTRING)
    {
        std::size_t length = 0;
        // Called only for real strings. On a number, lua_tolstring would change the key on the
        // stack into a string and confuse the lua_next loop in WriteTable.
        const char* data = lua_tolstring(L, keyIndex, &length);
        const std::string_view key(data, length);
        // A string key that reads as a 32-bit integer is written like the number, so "12" and 12
        // both give [12].
        if (detail::IsInt32Text(key))
        {
            out += '[';
            out += key;
            out += ']';
        }
        else if (!packetForm || detail::IsPlainName(key))
        {
            out += key;
        }
        else
        {
            out += '[';
            Quote(out, key, false);
            out += ']';
        }
        return;
    }
    if (type == LUA_TNUMBER)
    {
        const double number = lua_tonumber(L, keyIndex);
        const std::string text = detail::NumberText(number);
        // Empty text marks a number that is not finite. As Lua refuses NaN as a key, only the
        // infinities get here.
        if (text.empty())
        {
            if (!state.Debugging)
            {
                throw TableTextError("a key that is not a finite number has no table text");
            }
            out += NonFiniteText(number);
        }
        else if (detail::IsInt32Text(text) || packetForm)
        {
            out += '[';
            out += text;
            out += ']';
        }
        else
        {
            out += text;
        }
        return;
    }
    if (type == LUA_TBOOLEAN && packetForm)
    {
        out += lua_toboolean(L, keyIndex) != 0 ? "[true]" : "[false]";
        return;
    }
    // Tables, functions and userdata have no key text. A packet is refused; for display the key
    // stays blank.
    if (!state.Debugging)
    {
        throw TableTextError(std::string("a key of type ") + lua_typename(L, type) + " has no table text");
    }
}

void WriteTable(lua_State* L, int index, bool packetForm, int depth, WriteState& state);

// valueIndex must be absolute, since a nested table pushes onto the stack while it is walked.
void WriteValue(lua_State* L, int valueIndex, bool packetForm, int depth, WriteState& state)
{
    std::string& out = state.Out;
    switch (lua_type(L, valueIndex))
    {
    case LUA_TBOOLEAN:
        out += lua_toboolean(L, valueIndex) != 0 ? "true" : "false";
        break;
    case LUA_TNUMBER:
    {
        const double number = lua_tonumber(L, valueIndex);
        const std::string text = detail::NumberText(number);
        if (text.empty())
        {
            if (!state.Debugging)
            {
                throw TableTextError("a number that is not finite has no table text");
            }
            out += NonFiniteText(number);
        }
        else
        {
            out += text;
        }
        break;
    }
    case LUA_TSTRING:
    {
        std::size_t length = 0;
        const char* data = lua_tolstring(L, valueIndex, &length);
        Quote(out, std::string_view(data, length), !packetForm);
        break;
    }
    case LUA_TTABLE:
        // Nested tables use packet form even in a display call, so only the outermost table has
        // display-style keys and strings. state.Debugging still holds at each depth, so a nested
        // infinity is shown and not refused.
        WriteTable(L, valueIndex, true, depth + 1, state);
        break;
    default:
        // Functions, userdata and threads become nil without an error, unlike keys of those types.
        out += "nil";
    }
}

// index must be absolute. Fields come out in lua_next's order, which Lua does not specify, so
// equal tables may give different texts.
void WriteTable(lua_State* L, int index, bool packetForm, int depth, WriteState& state)
{
    // The outermost table has depth 1, so exactly MaxTableDepth levels are accepted. The limit
    // also bounds the recursion here, and it applies to display as well.
    if (depth > detail::MaxTableDepth)
    {
        throw TableTextError("tables nested deeper than " + std::to_string(detail::MaxTableDepth) +
                             " levels have no table text");
    }
    const void* identity = lua_topointer(L, index);
    // Compares with the open tables only. A table held by two fields is written twice; one that
    // contains itself, directly or further down, is refused.
    for (const void* open : state.Path)
    {
        if (open == identity)
        {
            throw TableTextError("a table that holds itself has no table text");
        }
    }
    // lua_checkstack reports failure by its return value. luaL_checkstack would raise a Lua error
    // across frames that own strings and vectors.
    if (!lua_checkstack(L, 4))
    {
        throw TableTextError("the script stack is exhausted");
    }
    state.Path.push_back(identity);
    state.Out += '{';
    bool first = true;
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        const int value = lua_gettop(L);
        const int key = value - 1;
        if (!first)
        {
            state.Out += ',';
        }
        first = false;
        try
        {
            WriteKey(L, key, packetForm, state);
            state.Out += '=';
            WriteValue(L, value, packetForm, depth, state);
        }
        catch (...)
        {
            // Drops the key and the value of this level before passing the error on. As each level
            // does so, the caller gets its stack back at the height it had.
            lua_settop(L, key - 1);
            throw;
        }
        // Removes the value only; lua_next needs the key to find the next field.
        lua_pop(L, 1);
    }
    state.Out += '}';
    state.Path.pop_back();
}

// Builds the tables of a read text; runs protected, so its frames hold nothing with a destructor.
void PushTextValue(lua_State* L, const TextValue& value)
{
    switch (value.Type)
    {
    case TextValue::Kind::Nil:
        lua_pushnil(L);
        break;
    case TextValue::Kind::Boolean:
        lua_pushboolean(L, value.Boolean ? 1 : 0);
        break;
    case TextValue::Kind::Number:
        lua_pushnumber(L, value.Number);
        break;
    case TextValue::Kind::String:
        lua_pushlstring(L, value.String.data(), value.String.size());
        break;
    case TextValue::Kind::Table:
        // May raise a Lua error, which the lua_pcall in FromLuaString catches.
        luaL_checkstack(L, 4, "table text");
        lua_createtable(L, 0, static_cast<int>(value.Fields.size()));
        for (const auto& field : value.Fields)
        {
            PushTextValue(L, field.Key);
            PushTextValue(L, field.Value);
            // Takes the key and value off and leaves the table on top. A repeated key keeps its
            // last value, and a nil value leaves the field absent.
            lua_rawset(L, -3);
        }
        break;
    }
}

int BuildTable(lua_State* L)
{
    // Points to the caller's local value, which outlives the protected call. If an error cuts the
    // build short, the caller still owns and destroys it.
    const auto* value = static_cast<const TextValue*>(lua_touserdata(L, 1));
    PushTextValue(L, *value);
    return 1;
}
} // namespace

// Throws when a table is refused; ToLuaString is the form that does not let this out. Anything but
// a table gives "nil".
std::string LuaExtensions::WriteLuaString(lua_State* L, int index, bool forDebugging)
{
    if (lua_type(L, index) != LUA_TTABLE)
    {
        return "nil";
    }
    WriteState state;
    state.Debugging = forDebugging;
    // The index is made absolute before the walk starts to push keys and values.
    WriteTable(L, lua_absindex(L, index), !forDebugging, 1, state);
    // Out is a member and not a local variable, so without std::move it would be copied.
    return std::move(state.Out);
}

std::string LuaExtensions::ToLuaString(lua_State* L, int index, bool forDebugging)
{
    try
    {
        return WriteLuaString(L, index, forDebugging);
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogLuaError(std::string("[ERROR] Table text refused\nMessage: ") + exception.what());
        // The same text as for a value that is not a table; only the log tells the two apart.
        return "nil";
    }
}

std::string LuaExtensions::ToLuaString(const Binding::LuaRef& table, bool forDebugging)
{
    lua_State* L = table.State();
    if (L == nullptr)
    {
        return "nil";
    }
    table.Push(L);
    std::string text = ToLuaString(L, -1, forDebugging);
    // Balances the Push above, after a refusal too, because WriteTable has restored the stack by
    // then.
    lua_pop(L, 1);
    return text;
}

// On success one value is left on the stack. On failure nothing is left there and message holds
// the reason.
bool LuaExtensions::FromLuaString(lua_State* L, std::string_view text, std::string& message)
{
    TextValue value;
    try
    {
        value = detail::ReadTableText(text);
    }
    catch (const std::exception& exception)
    {
        message = exception.what();
        return false;
    }
    lua_pushcfunction(L, &BuildTable);
    lua_pushlightuserdata(L, &value);
    if (lua_pcall(L, 1, 1, 0) != LUA_OK)
    {
        const char* error = lua_tostring(L, -1);
        // The text belongs to Lua, so it is copied before the pop. An error object that is not a
        // string has no text and gets the fixed message.
        message = error == nullptr ? "the table could not be built" : error;
        lua_pop(L, 1);
        return false;
    }
    return true;
}

Binding::LuaRef LuaExtensions::FromLuaString(lua_State* L, std::string_view text, std::string* message)
{
    std::string failure;
    if (!FromLuaString(L, text, failure))
    {
        if (message != nullptr)
        {
            *message = std::move(failure);
        }
        return {};
    }
    Binding::LuaRef table = Binding::LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    return table;
}

// Pushes a new table with the same fields. The copy is shallow: nested tables are shared with the
// source and the metatable is not carried over. Anything but a table gives an empty one.
void LuaExtensions::Clone(lua_State* L, int index)
{
    // Has to come before lua_newtable, after which -1 would mean the new table.
    index = lua_absindex(L, index);
    lua_newtable(L);
    if (lua_type(L, index) != LUA_TTABLE)
    {
        return;
    }
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        // lua_rawset uses up a key, so one is duplicated for it. The stack goes from copy, key,
        // value to copy, key, key, value, and after the set copy and key remain for lua_next.
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -4);
    }
}

Binding::LuaRef LuaExtensions::Clone(const Binding::LuaRef& table)
{
    lua_State* L = table.State();
    if (L == nullptr)
    {
        return {};
    }
    table.Push(L);
    Clone(L, -1);
    Binding::LuaRef copy = Binding::LuaRef::FromStack(L, -1);
    // Removes both the copy and the source table; the returned reference keeps the copy alive.
    lua_pop(L, 2);
    return copy;
}
} // namespace Brannock::LuaSystem
