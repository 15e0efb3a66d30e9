/*
 * Turns a recorded CallError into the message a script author reads and raises it as a Lua error.
 * The work is split in two: SetTypeMismatch fills the record while the stack still shows the
 * offending value, and RaiseCallError formats it later. CallError starts uninitialised, so each
 * kind may read only the fields its recorder has set.
 */
#include "script/lua/LuaCallError.h"

#include "script/lua/LuaObject.h"

namespace Brannock::LuaSystem::Binding
{
const char* DescribeValue(lua_State* L, int index) noexcept
{
    if (ObjectHeader* header = ToObject(L, index))
    {
        return header->Ops->Class->Name.c_str();
    }
    return luaL_typename(L, index);
}

// The found type is copied into Text, but `expected` is kept as a bare pointer, so that string
// must live until the error is raised.
void SetTypeMismatch(CallError& error, lua_State* L, int index, int argument, const char* expected,
                     bool isSelf) noexcept
{
    error.Kind = isSelf ? CallErrorKind::BadSelf : CallErrorKind::ArgumentType;
    error.Argument = argument;
    error.ExpectedType = expected;
    error.SetText(lua_isnone(L, index) ? "no value" : DescribeValue(L, index));
}

int RaiseCallError(lua_State* L, const CallError& error, const char* functionName)
{
    const char* name = functionName == nullptr ? "?" : functionName;
    // A nested script error gets neither a position nor a function name, so its text reaches the
    // caller unchanged.
    if (error.Kind == CallErrorKind::Raised)
    {
        lua_pushstring(L, error.Text);
        return lua_error(L);
    }
    // Level 1 is the function that called the running one. The position is pushed first and the
    // message second, and the lua_concat at the end joins these two.
    luaL_where(L, 1);
    switch (error.Kind)
    {
    case CallErrorKind::ArgumentCount:
        // A negative maximum means an open-ended count. With Expected 1, ExpectedMax 3 and Got 5
        // the last branch gives "(1 to 3 expected, got 5)".
        if (error.ExpectedMax < 0)
        {
            lua_pushfstring(L, "wrong number of arguments to '%s' (at least %d expected, got %d)", name, error.Expected,
                            error.Got);
        }
        else if (error.Expected == error.ExpectedMax)
        {
            lua_pushfstring(L, "wrong number of arguments to '%s' (%d expected, got %d)", name, error.Expected,
                            error.Got);
        }
        else
        {
            lua_pushfstring(L, "wrong number of arguments to '%s' (%d to %d expected, got %d)", name, error.Expected,
                            error.ExpectedMax, error.Got);
        }
        break;
    case CallErrorKind::ArgumentType:
        lua_pushfstring(L, "bad argument #%d to '%s' (%s expected, got %s)", error.Argument, name, error.ExpectedType,
                        error.Text);
        break;
    case CallErrorKind::DestroyedArgument:
        lua_pushfstring(L, "bad argument #%d to '%s' (the %s has been destroyed)", error.Argument, name,
                        error.ExpectedType);
        break;
    case CallErrorKind::BadSelf:
        lua_pushfstring(L, "calling '%s' on bad self (%s expected, got %s)", name, error.ExpectedType, error.Text);
        break;
    case CallErrorKind::DestroyedSelf:
        lua_pushfstring(L, "calling '%s' on a destroyed %s", name, error.ExpectedType);
        break;
    case CallErrorKind::NoOverload:
        lua_pushfstring(L, "bad arguments to '%s' (no overload takes (%s))", name, error.Text);
        break;
    case CallErrorKind::UnknownMember:
        lua_pushfstring(L, "'%s' is not a member of %s", name, error.ExpectedType);
        break;
    case CallErrorKind::ReadOnlyMember:
        lua_pushfstring(L, "'%s' is read-only", name);
        break;
    case CallErrorKind::Failure:
        lua_pushfstring(L, "%s: %s", name, error.Text);
        break;
    // Returned above already; listed so that the switch names each kind.
    case CallErrorKind::Raised:
        break;
    }
    lua_concat(L, 2);
    return lua_error(L);
}
} // namespace Brannock::LuaSystem::Binding
