/*
 * Builds the Lua side of a bound class: one metatable per class and interpreter, kept in the
 * registry under the address of its ClassInfo, with tables for methods, getters, setters and
 * statics inside it. OpenClass has to come first, since the functions that add, hide, inherit or
 * fetch members throw when the metatable is absent. Look-ups from scripts then run through __index
 * and __newindex, which UpdateAccessors chooses from the current member tables. A weak table per
 * class also lets one C++ object keep the same userdata while scripts hold it.
 */
#include "script/lua/LuaClass.h"

#include <stdexcept>

namespace Brannock::LuaSystem::Binding::detail
{
namespace
{
// Upvalues of __index: 1 methods, 2 getters, 3 the class name. Of __newindex: 1 methods, 2 setters,
// 3 the class name, 4 getters.
int RaiseMemberError(lua_State* L, CallError& error, int keyIndex, const char* className)
{
    // The qualified name stays on the stack, which keeps its characters alive while RaiseCallError
    // formats them. A key that is neither string nor number shows as "?".
    lua_pushfstring(L, "%s.%s", className, lua_isstring(L, keyIndex) ? lua_tostring(L, keyIndex) : "?");
    if (error.Kind == CallErrorKind::UnknownMember)
    {
        error.ExpectedType = className;
    }
    return RaiseCallError(L, error, lua_tostring(L, -1));
}

int IndexWithProperties(lua_State* L)
{
    lua_pushvalue(L, 2);
    // A raw read, because the methods table has an __index of its own that raises an error, and
    // properties could then never be reached.
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1))
    {
        return 1;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    const auto* access = static_cast<const PropertyAccess*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    CallError error;
    if (access == nullptr)
    {
        error.Kind = CallErrorKind::UnknownMember;
    }
    else
    {
        // A negative result means the getter failed and has filled in `error`; zero or more is the
        // number of values it pushed.
        const int results = access->Get(L, error);
        if (results >= 0)
        {
            return results;
        }
    }
    return RaiseMemberError(L, error, 2, lua_tostring(L, lua_upvalueindex(3)));
}

// __index of a methods table: a name that is no member is an error, not nil. Upvalue 1: class name.
int UnknownMember(lua_State* L)
{
    CallError error;
    error.Kind = CallErrorKind::UnknownMember;
    return RaiseMemberError(L, error, 2, lua_tostring(L, lua_upvalueindex(1)));
}

int NewIndex(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    const auto* access = static_cast<const PropertyAccess*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    CallError error;
    if (access != nullptr && access->Set != nullptr)
    {
        if (access->Set(L, error) >= 0)
        {
            return 0;
        }
    }
    else
    {
        // Nothing can be assigned here, so the name is looked up among methods and getters just to
        // pick the message: a known name is read-only, another is no member.
        lua_pushvalue(L, 2);
        lua_rawget(L, lua_upvalueindex(1));
        lua_pushvalue(L, 2);
        lua_rawget(L, lua_upvalueindex(4));
        const bool known = !lua_isnil(L, -1) || !lua_isnil(L, -2);
        lua_pop(L, 2);
        error.Kind = known ? CallErrorKind::ReadOnlyMember : CallErrorKind::UnknownMember;
    }
    return RaiseMemberError(L, error, 2, lua_tostring(L, lua_upvalueindex(3)));
}

int Collect(lua_State* L)
{
    if (auto* header = static_cast<ObjectHeader*>(lua_touserdata(L, 1)))
    {
        header->Ops->Destroy(header);
    }
    return 0;
}

// Two userdata are equal when they stand for the same live object.
int IdentityEquals(lua_State* L)
{
    ObjectHeader* a = ToObject(L, 1);
    ObjectHeader* b = ToObject(L, 2);
    void* first = a == nullptr ? nullptr : a->Ops->Resolve(a);
    void* second = b == nullptr ? nullptr : b->Ops->Resolve(b);
    // Two destroyed objects both resolve to null, so without the null test they would compare
    // equal.
    lua_pushboolean(L, first != nullptr && first == second);
    return 1;
}

int DefaultToString(lua_State* L)
{
    ObjectHeader* header = ToObject(L, 1);
    if (header == nullptr)
    {
        lua_pushstring(L, luaL_typename(L, 1));
        return 1;
    }
    void* object = header->Ops->Resolve(header);
    if (object == nullptr)
    {
        lua_pushfstring(L, "%s (destroyed)", header->Ops->Class->Name.c_str());
    }
    else
    {
        lua_pushfstring(L, "%s: %p", header->Ops->Class->Name.c_str(), object);
    }
    return 1;
}

// Leaves the metatable on the stack when it gives true and nothing when it gives false. The key is
// the address of `info`, so a ClassInfo must not move once its class is open.
bool PushMetatable(lua_State* L, const ClassInfo& info)
{
    lua_rawgetp(L, LUA_REGISTRYINDEX, &info);
    if (lua_istable(L, -1))
    {
        return true;
    }
    lua_pop(L, 1);
    return false;
}

bool IsEmptyTable(lua_State* L, int index)
{
    lua_pushnil(L);
    // The nil key just pushed shifts relative indices by one: a table passed as -1 is now at -2.
    // lua_next pops the key when the table is empty, so the stack is level on both paths.
    if (lua_next(L, index < 0 ? index - 1 : index) != 0)
    {
        lua_pop(L, 2);
        return false;
    }
    return true;
}

// Points __index at the methods table alone, or at the property-aware function once the class has
// properties: a plain table keeps method look-ups inside the virtual machine.
void UpdateAccessors(lua_State* L, const ClassInfo& info)
{
    // The result is not tested, so the class must already be in the registry.
    PushMetatable(L, info);
    const int metatable = lua_gettop(L);
    lua_pushstring(L, "__index");
    lua_rawgetp(L, metatable, &s_MethodsKey);
    lua_rawgetp(L, metatable, &s_GettersKey);
    if (IsEmptyTable(L, -1))
    {
        lua_pop(L, 1);
    }
    else
    {
        lua_pushstring(L, info.Name.c_str());
        // The closure holds the tables themselves, not copies, so members added later are seen
        // without making it again. Only a change between no getters and some getters needs a new
        // __index.
        lua_pushcclosure(L, &IndexWithProperties, 3);
    }
    lua_rawset(L, metatable);

    lua_pushstring(L, "__newindex");
    lua_rawgetp(L, metatable, &s_MethodsKey);
    lua_rawgetp(L, metatable, &s_SettersKey);
    lua_pushstring(L, info.Name.c_str());
    lua_rawgetp(L, metatable, &s_GettersKey);
    lua_pushcclosure(L, &NewIndex, 4);
    lua_rawset(L, metatable);
    lua_pop(L, 1);
}

// `table` must be an absolute index, since the function is pushed before the field is set.
void SetField(lua_State* L, int table, const char* name, lua_CFunction function)
{
    lua_pushcfunction(L, function);
    lua_setfield(L, table, name);
}

// Copied from base to derived by InheritMembers. Entries such as __gc, __index and __newindex are
// left out because OpenClass and UpdateAccessors set them for each class.
constexpr const char* InheritedMetamethods[] = {"__add", "__sub", "__mul", "__div",     "__unm",
                                                "__eq",  "__lt",  "__le",  "__tostring"};
constexpr const void* MemberTables[] = {&s_MethodsKey, &s_GettersKey, &s_SettersKey, &s_StaticsKey};
// The weak identity table of the class of `ops`, created on first use.
void PushIdentityCache(lua_State* L, const HolderOps& ops)
{
    PushClassMetatable(L, *ops.Class);
    lua_rawgetp(L, -1, &s_IdentityKey);
    if (lua_istable(L, -1))
    {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    // Weak values: the cache alone does not keep a userdata alive, and Lua clears the entry before
    // it runs the finaliser.
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, &s_IdentityKey);
    lua_remove(L, -2);
}
} // namespace

bool PushCachedObject(lua_State* L, const void* identity, const HolderOps& ops, const void* object)
{
    PushIdentityCache(L, ops);
    lua_rawgetp(L, -1, identity);
    ObjectHeader* header = ToObject(L, -1);
    // An address can be reused after its object has died, so a cached userdata counts only if it
    // has the same holder operations and still resolves to `object`. On a miss nothing is left on
    // the stack.
    if (header != nullptr && header->Ops == &ops && ops.Resolve(header) == object)
    {
        lua_remove(L, -2);
        return true;
    }
    lua_pop(L, 2);
    return false;
}

// Expects the new userdata on top of the stack and leaves it there. An older entry for the same
// identity is replaced.
void RememberObject(lua_State* L, const void* identity, const HolderOps& ops)
{
    PushIdentityCache(L, ops);
    lua_pushvalue(L, -2);
    lua_rawsetp(L, -2, identity);
    lua_pop(L, 1);
}

void PushClassMetatable(lua_State* L, const ClassInfo& info)
{
    if (!PushMetatable(L, info))
    {
        throw std::logic_error("the class " + info.Name + " is not registered with this interpreter");
    }
}

void OpenClass(lua_State* L, ClassInfo& info)
{
    // Opening a class again changes nothing, so the members it already has are kept.
    if (PushMetatable(L, info))
    {
        lua_pop(L, 1);
        return;
    }
    (void)LifeOf(L);
    // Room for 12 entries: the marker, four member tables, __gc, __eq, __tostring, __metatable,
    // __index, __newindex and the identity table made on first use.
    lua_createtable(L, 0, 12);
    const int metatable = lua_gettop(L);
    lua_pushlightuserdata(L, &info);
    lua_rawsetp(L, metatable, &s_ObjectMetaKey);
    for (const void* key : MemberTables)
    {
        lua_newtable(L);
        lua_rawsetp(L, metatable, key);
    }
    lua_rawgetp(L, metatable, &s_MethodsKey);
    // While a class has no getters, __index is the methods table itself, so this inner metatable
    // is what turns a missing name into an error.
    lua_createtable(L, 0, 1);
    lua_pushstring(L, info.Name.c_str());
    lua_pushcclosure(L, &UnknownMember, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    SetField(L, metatable, "__gc", &Collect);
    SetField(L, metatable, "__eq", &IdentityEquals);
    SetField(L, metatable, "__tostring", &DefaultToString);
    // With __metatable set, getmetatable gives a script the class name instead of the table.
    lua_pushstring(L, info.Name.c_str());
    lua_setfield(L, metatable, "__metatable");
    // Must come before UpdateAccessors, which fetches the metatable from the registry.
    lua_rawsetp(L, LUA_REGISTRYINDEX, &info);
    UpdateAccessors(L, info);
}

// Takes the value from the top of the stack and pops it. Only a new getter can change the form of
// __index; the __newindex closure already holds the setters table.
void SetMember(lua_State* L, const ClassInfo& info, const void* tableKey, const char* name)
{
    PushClassMetatable(L, info);
    lua_rawgetp(L, -1, tableKey);
    lua_pushstring(L, name);
    lua_pushvalue(L, -4);
    lua_rawset(L, -3);
    lua_pop(L, 3);
    if (tableKey == &s_GettersKey)
    {
        UpdateAccessors(L, info);
    }
}

// Pops the value on top of the stack, and replaces a default such as __eq or __tostring if the
// name matches.
void SetMetamethod(lua_State* L, const ClassInfo& info, const char* name)
{
    PushClassMetatable(L, info);
    lua_pushstring(L, name);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

// Removes the name from this class alone, since inherited members are copies and the base keeps
// its own. If the last getter goes, __index becomes the plain methods table again.
void HideMember(lua_State* L, const ClassInfo& info, const char* name)
{
    PushClassMetatable(L, info);
    for (const void* key : MemberTables)
    {
        lua_rawgetp(L, -1, key);
        lua_pushstring(L, name);
        lua_pushnil(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    UpdateAccessors(L, info);
}

// Copies the members as they are now, so later additions to the base do not reach the derived
// class. Entries of the same name are overwritten, so call it before the derived class gets its
// own members.
void InheritMembers(lua_State* L, const ClassInfo& base, const ClassInfo& derived)
{
    PushClassMetatable(L, base);
    PushClassMetatable(L, derived);
    const int from = lua_gettop(L) - 1;
    const int to = from + 1;
    for (const void* key : MemberTables)
    {
        lua_rawgetp(L, from, key);
        lua_rawgetp(L, to, key);
        lua_pushnil(L);
        while (lua_next(L, -3) != 0)
        {
            // Turns key, value into key, key, value: lua_rawset uses up the upper pair and
            // lua_next needs the remaining key to go on.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        }
        lua_pop(L, 2);
    }
    for (const char* name : InheritedMetamethods)
    {
        // A metamethod the base lacks is read as nil, and storing that clears the derived class's
        // own.
        lua_getfield(L, from, name);
        lua_setfield(L, to, name);
    }
    lua_pop(L, 2);
    UpdateAccessors(L, derived);
}

void PushMemberTable(lua_State* L, const ClassInfo& info, const void* tableKey)
{
    PushClassMetatable(L, info);
    lua_rawgetp(L, -1, tableKey);
    lua_remove(L, -2);
}

// Lua has no separate events for the other comparisons: it works out a ~= b from __eq, and a > b
// as b < a.
const char* OperatorName(LuaOperator op) noexcept
{
    switch (op)
    {
    case LuaOperator::Add:
        return "__add";
    case LuaOperator::Sub:
        return "__sub";
    case LuaOperator::Mul:
        return "__mul";
    case LuaOperator::Div:
        return "__div";
    case LuaOperator::Unm:
        return "__unm";
    case LuaOperator::Eq:
        return "__eq";
    case LuaOperator::Lt:
        return "__lt";
    case LuaOperator::Le:
        return "__le";
    }
    return "__unknown";
}
} // namespace Brannock::LuaSystem::Binding::detail
