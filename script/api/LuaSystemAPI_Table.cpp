#include "script/api/LuaSystemAPI_Table.h"

#include "foundation/collections/SortingAlgorithms.h"
#include "script/LuaExtensions.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaProtectedCall.h"
#include "script/lua/LuaTableBuilder.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::LuaSystem::API
{
namespace
{
using Binding::LuaFunction;
using Binding::LuaRef;
using Binding::StackGuard;
using Binding::VarArgs;
using Engine::Utilities::Algorithms::SortingAlgorithms;

using Entries = std::vector<std::pair<LuaRef, LuaRef>>;

// Pushes the table and gives its stack index; throws for anything else.
int PushTable(lua_State* L, const LuaRef& table, int argument = 1)
{
    if (table.Type() != LUA_TTABLE)
    {
        throw std::invalid_argument("argument " + std::to_string(argument) + " is not a table");
    }
    table.Push(L);
    return lua_gettop(L);
}

// The entries in the table's iteration order, taken before any script function runs, so that a function
// that changes the table cannot break the walk.
Entries EntriesOf(lua_State* L, const LuaRef& table, int argument = 1)
{
    StackGuard guard(L);
    const int index = PushTable(L, table, argument);
    Entries out;
    lua_pushnil(L);
    while (lua_next(L, index) != 0)
    {
        out.emplace_back(LuaRef::FromStack(L, -2), LuaRef::FromStack(L, -1));
        lua_pop(L, 1);
    }
    return out;
}

bool IsTrue(lua_State* L, const LuaRef& value)
{
    if (value.Type() != LUA_TBOOLEAN)
    {
        return false;
    }
    StackGuard guard(L);
    value.Push(L);
    return lua_toboolean(L, -1) != 0;
}

int CompareEqual(lua_State* L)
{
    lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPEQ));
    return 1;
}

// Same kind and value; tables, functions and threads by identity; bound objects by their own equality
// (their __eq, run protected: a failing one answers false).
bool SameValue(lua_State* L, const LuaRef& a, const LuaRef& b)
{
    StackGuard guard(L);
    a.Push(L);
    b.Push(L);
    if (lua_rawequal(L, -2, -1) != 0)
    {
        return true;
    }
    if (lua_type(L, -2) != LUA_TUSERDATA || lua_type(L, -1) != LUA_TUSERDATA)
    {
        return false;
    }
    lua_pushcfunction(L, &CompareEqual);
    lua_insert(L, -3);
    return lua_pcall(L, 2, 1, 0) == LUA_OK && lua_toboolean(L, -1) != 0;
}

void CollectDeadKeys(const LuaRef& table)
{
    // The interpreter lists no entry whose value was cleared; there is nothing left to drop.
    if (table.Type() != LUA_TTABLE)
    {
        throw std::invalid_argument("argument 1 is not a table");
    }
}

void Remove(lua_State* L, const LuaRef& table, const LuaRef& key)
{
    StackGuard guard(L);
    const int index = PushTable(L, table);
    if (key.IsNil())
    {
        return;
    }
    key.Push(L);
    if (lua_type(L, -1) == LUA_TNUMBER && std::isnan(lua_tonumber(L, -1)))
    {
        return;
    }
    lua_pushnil(L);
    lua_rawset(L, index);
}

std::optional<LuaRef> Find(lua_State* L, const LuaRef& table, const LuaFunction& predicate)
{
    for (const auto& [key, value] : EntriesOf(L, table))
    {
        if (IsTrue(L, LuaSystemManager::ExecuteFunction(predicate, key, value)))
        {
            return key;
        }
    }
    return std::nullopt;
}

std::vector<LuaRef> FindAll(lua_State* L, const LuaRef& table, const LuaFunction& predicate)
{
    std::vector<LuaRef> keys;
    for (const auto& [key, value] : EntriesOf(L, table))
    {
        if (IsTrue(L, LuaSystemManager::ExecuteFunction(predicate, key, value)))
        {
            keys.push_back(key);
        }
    }
    return keys;
}

bool ContainsWhere(lua_State* L, const LuaRef& table, const LuaFunction& predicate)
{
    return Find(L, table, predicate).has_value();
}

bool ContainsValue(lua_State* L, const LuaRef& table, const LuaRef& value)
{
    for (const auto& entry : EntriesOf(L, table))
    {
        if (SameValue(L, entry.second, value))
        {
            return true;
        }
    }
    return false;
}

void Clear(lua_State* L, const LuaRef& table)
{
    const Entries entries = EntriesOf(L, table);
    StackGuard guard(L);
    const int index = PushTable(L, table);
    for (const auto& entry : entries)
    {
        entry.first.Push(L);
        lua_pushnil(L);
        lua_rawset(L, index);
    }
}

LuaRef Clone(const LuaRef& table)
{
    if (table.Type() != LUA_TTABLE)
    {
        throw std::invalid_argument("argument 1 is not a table");
    }
    return LuaExtensions::Clone(table);
}

// The script comparator's answer as a comparison: its number truncated to 32 bits, anything else
// (nil, a failed call) 2147483647.
double Compare(lua_State* L, const LuaRef& comparator, const LuaRef& x, const LuaRef& y)
{
    if (comparator.Type() != LUA_TFUNCTION)
    {
        throw std::invalid_argument("the comparator is not a function");
    }
    const LuaRef result = LuaSystemManager::ExecuteFunction(LuaFunction(comparator), x, y);
    if (result.Type() != LUA_TNUMBER)
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    StackGuard guard(L);
    result.Push(L);
    return Binding::TruncateNumber<std::int32_t>(lua_tonumber(L, -1));
}

LuaRef SortBy(lua_State* L, const LuaRef& table, const std::string& methodName, const LuaRef& comparator)
{
    using Sort = std::vector<LuaRef>& (*)(std::vector<LuaRef>&, const SortingAlgorithms::Comparison<LuaRef>&);
    static constexpr std::pair<const char*, Sort> Methods[] = {
        {"QuickSort", &SortingAlgorithms::QuickSort<LuaRef>},
        {"HeapSort", &SortingAlgorithms::HeapSort<LuaRef>},
        {"MergeSort", &SortingAlgorithms::MergeSort<LuaRef>},
        {"BurbleSort", &SortingAlgorithms::BurbleSort<LuaRef>},
        {"SelectionSort", &SortingAlgorithms::SelectionSort<LuaRef>},
    };
    Sort sort = nullptr;
    for (const auto& [name, method] : Methods)
    {
        if (methodName == name)
        {
            sort = method;
        }
    }
    std::vector<LuaRef> values;
    for (auto& entry : EntriesOf(L, table))
    {
        values.push_back(std::move(entry.second));
    }
    if (sort == nullptr)
    {
        return {};
    }
    sort(values, [&](const LuaRef& x, const LuaRef& y) { return Compare(L, comparator, x, y); });
    StackGuard guard(L);
    Binding::Push(L, values);
    return LuaRef::FromStack(L, -1);
}

LuaRef Sort(lua_State* L, const LuaRef& table, const LuaRef& comparator)
{
    return SortBy(L, table, "QuickSort", comparator);
}

LuaRef SortNamed(lua_State* L, const LuaRef& table, const std::string& methodName, const LuaRef& comparator)
{
    return SortBy(L, table, methodName, comparator);
}

// For each value that is a table, its value under `key`, at the next position (a nil leaves a gap).
LuaRef Select(lua_State* L, const LuaRef& table, const std::string& key)
{
    const Entries entries = EntriesOf(L, table);
    StackGuard guard(L);
    lua_createtable(L, static_cast<int>(entries.size()), 0);
    const int out = lua_gettop(L);
    int position = 0;
    for (const auto& entry : entries)
    {
        entry.second.Push(L);
        if (lua_type(L, -1) == LUA_TTABLE)
        {
            ++position;
            lua_pushlstring(L, key.data(), key.size());
            lua_rawget(L, -2);
            lua_rawseti(L, out, position);
        }
        lua_pop(L, 1);
    }
    return LuaRef::FromStack(L, out);
}

// Tables without a sequence give all their pairs; tables with one give only its values, appended.
LuaRef Join(lua_State* L, VarArgs tables)
{
    StackGuard guard(L);
    lua_newtable(L);
    const int out = lua_gettop(L);
    for (int i = 0; i < tables.Count(); ++i)
    {
        const LuaRef table = tables.Ref(i);
        const Entries entries = EntriesOf(L, table, i + 1);
        table.Push(L);
        const auto length = lua_rawlen(L, -1);
        if (length == 0)
        {
            for (const auto& [key, value] : entries)
            {
                key.Push(L);
                value.Push(L);
                lua_rawset(L, out);
            }
        }
        else
        {
            for (lua_Integer k = 1; k <= static_cast<lua_Integer>(length); ++k)
            {
                lua_rawgeti(L, -1, static_cast<int>(k));
                lua_rawseti(L, out, static_cast<int>(lua_rawlen(L, out)) + 1);
            }
        }
        lua_pop(L, 1);
    }
    return LuaRef::FromStack(L, out);
}
} // namespace

void LuaSystemAPI_Table::Register(lua_State* L)
{
    Binding::TableBuilder(L, "Table")
        .Function<&CollectDeadKeys>("CollectDeadKeys")
        .Function<&Remove>("Remove")
        .Function<&ContainsWhere, &ContainsValue>("Contains")
        .Function<&Find>("Find")
        .Function<&FindAll>("FindAll")
        .Function<&Clear>("Clear")
        .Function<&Clone>("Clone")
        .Function<&Sort, &SortNamed>("Sort")
        .Function<&Select>("Select")
        .Function<&Join>("Join")
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
