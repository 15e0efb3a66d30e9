/*
 * Keeps Lua values alive from C++ through registry slots, guarded by a life token shared between
 * the interpreter and its references. The token holds the main thread until closing the
 * interpreter finalizes the registry userdata, which nulls it. Each reference asks the token for
 * that thread before touching Lua, so late releases become no-ops.
 */
#include "script/lua/LuaRef.h"

#include <new>
#include <utility>

namespace Brannock::LuaSystem::Binding
{
namespace
{
// Only the address matters: it is the registry key of the life token.
char s_LifeKey;

using LifePtr = std::shared_ptr<detail::StateLife>;

int CollectLife(lua_State* L)
{
    auto* life = static_cast<LifePtr*>(lua_touserdata(L, 1));
    if (life != nullptr && *life != nullptr)
    {
        (*life)->Main = nullptr;
        // Drops the interpreter's share but leaves a valid empty pointer, so a second call of the
        // finalizer does nothing.
        life->~LifePtr();
        ::new (life) LifePtr();
    }
    return 0;
}

lua_State* MainOf(lua_State* L)
{
    // References keep the main thread because a coroutine can be collected while they still exist.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(L, -1);
    lua_pop(L, 1);
    return main;
}

bool SameInterpreter(lua_State* a, lua_State* b)
{
    return a == b || MainOf(b) == a;
}
} // namespace

std::shared_ptr<detail::StateLife> detail::LifeOf(lua_State* L)
{
    lua_rawgetp(L, LUA_REGISTRYINDEX, &s_LifeKey);
    auto* existing = static_cast<LifePtr*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (existing != nullptr)
    {
        return *existing;
    }
    auto life = std::make_shared<StateLife>();
    life->Main = MainOf(L);
    void* memory = lua_newuserdata(L, sizeof(LifePtr));
    ::new (memory) LifePtr(life);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &CollectLife);
    lua_setfield(L, -2, "__gc");
    // __gc must already be in the metatable here, or Lua does not mark the userdata for
    // finalization.
    lua_setmetatable(L, -2);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &s_LifeKey);
    return life;
}

LuaRef LuaRef::FromStack(lua_State* L, int index)
{
    LuaRef ref;
    ref.m_Life = detail::LifeOf(L);
    lua_pushvalue(L, index);
    ref.m_Ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return ref;
}

LuaRef::LuaRef(const LuaRef& other)
{
    *this = other;
}

LuaRef::LuaRef(LuaRef&& other) noexcept : m_Life(std::move(other.m_Life)), m_Ref(std::exchange(other.m_Ref, LUA_NOREF))
{
}

LuaRef& LuaRef::operator=(const LuaRef& other)
{
    // Without this test, Release would free the very slot that is about to be read.
    if (this == &other)
    {
        return *this;
    }
    Release();
    lua_State* L = other.State();
    if (L != nullptr && other.m_Ref != LUA_NOREF)
    {
        m_Life = other.m_Life;
        lua_rawgeti(L, LUA_REGISTRYINDEX, other.m_Ref);
        // A fresh slot for the copy lets either reference be released without affecting the other.
        // Copying nil gives LUA_REFNIL again, which occupies no slot.
        m_Ref = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_Life = std::move(other.m_Life);
        m_Ref = std::exchange(other.m_Ref, LUA_NOREF);
    }
    return *this;
}

LuaRef::~LuaRef()
{
    Release();
}

void LuaRef::Release() noexcept
{
    lua_State* L = State();
    if (L != nullptr && m_Ref != LUA_NOREF && m_Ref != LUA_REFNIL)
    {
        luaL_unref(L, LUA_REGISTRYINDEX, m_Ref);
    }
    m_Life.reset();
    m_Ref = LUA_NOREF;
}

bool LuaRef::IsNil() const
{
    return Type() == LUA_TNIL;
}

int LuaRef::Type() const
{
    lua_State* L = State();
    if (L == nullptr || m_Ref == LUA_NOREF || m_Ref == LUA_REFNIL)
    {
        return LUA_TNIL;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Ref);
    const int type = lua_type(L, -1);
    lua_pop(L, 1);
    return type;
}

void LuaRef::Push(lua_State* L) const
{
    lua_State* main = State();
    // A registry index means nothing in another interpreter, where it could name an unrelated
    // value.
    if (main == nullptr || m_Ref == LUA_NOREF || !SameInterpreter(main, L))
    {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Ref);
}

bool operator==(const LuaRef& a, const LuaRef& b)
{
    lua_State* L = a.State();
    if (L == nullptr || L != b.State())
    {
        // Without a shared live interpreter only nil equals nil: an empty reference equals an
        // orphaned one, but not a live table.
        return a.IsNil() && b.IsNil();
    }
    a.Push(L);
    b.Push(L);
    const bool equal = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return equal;
}
} // namespace Brannock::LuaSystem::Binding
