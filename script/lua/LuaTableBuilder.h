#pragma once

#include "script/lua/LuaInvoke.h"

#include <string>
#include <utility>

namespace Brannock::LuaSystem::Binding
{
// Fills a new table of functions and values, as the script API tables are:
//
//   TableBuilder(L, "Math").Function<&LuaSystemAPI_Math::Vector2>("Vector2").SetGlobal();
//
// The table name prefixes the function names in error messages ("Math.Vector2").
class TableBuilder
{
public:
    TableBuilder(lua_State* L, std::string name) : m_State(L), m_Name(std::move(name))
    {
        lua_newtable(L);
        m_Table = lua_gettop(L);
    }

    template <auto... F> TableBuilder& Function(const char* name)
    {
        PushFunction<typename Select<CallShape::Function, F...>::Type>(m_State, (m_Name + '.' + name).c_str());
        lua_setfield(m_State, m_Table, name);
        return *this;
    }

    template <class V> TableBuilder& Value(const char* name, V&& value)
    {
        Push(m_State, std::forward<V>(value));
        lua_setfield(m_State, m_Table, name);
        return *this;
    }

    // Pops the table into the global of the table's name.
    void SetGlobal()
    {
        lua_pushvalue(m_State, m_Table);
        lua_setglobal(m_State, m_Name.c_str());
        lua_remove(m_State, m_Table);
    }

    // Leaves the table on the stack.
    int Index() const { return m_Table; }

private:
    lua_State* m_State;
    std::string m_Name;
    int m_Table;
};
} // namespace Brannock::LuaSystem::Binding
