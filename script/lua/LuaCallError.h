#pragma once

#include <lua.hpp>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <type_traits>

namespace Brannock::LuaSystem::Binding
{
enum class CallErrorKind : unsigned char
{
    ArgumentCount,
    ArgumentType,
    DestroyedArgument,
    BadSelf,
    DestroyedSelf,
    NoOverload,
    UnknownMember,
    ReadOnlyMember,
    Failure,
    Raised, // a script error from a call the bound function made, raised again as it stands
};

// What went wrong inside a bound call, kept in plain storage so that the frame that raises the Lua
// error (a long jump) holds nothing with a destructor. Nothing is initialised on the success path.
struct CallError
{
    CallErrorKind Kind;
    int Argument;
    int Expected;
    int ExpectedMax;
    int Got;
    const char* ExpectedType;
    char Text[240];

    void SetText(const char* text) noexcept { std::snprintf(Text, sizeof(Text), "%s", text == nullptr ? "" : text); }
    void Count(int expected, int expectedMax, int got) noexcept
    {
        Kind = CallErrorKind::ArgumentCount;
        Expected = expected;
        ExpectedMax = expectedMax;
        Got = got;
    }
    void Fail(const char* text) noexcept
    {
        Kind = CallErrorKind::Failure;
        SetText(text);
    }
};
static_assert(std::is_trivially_destructible_v<CallError>);

// Thrown by C++ code inside a bound function for a script error that must reach the calling script
// unchanged (a __tostring that failed, say): the trampoline raises its text without a prefix.
class LuaScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The type of the value at `index` as a script author reads it: the class name for our objects.
const char* DescribeValue(lua_State* L, int index) noexcept;

// Records a type mismatch of argument `argument` (user-facing number) against `expected`.
void SetTypeMismatch(CallError& error, lua_State* L, int index, int argument, const char* expected,
                     bool isSelf) noexcept;

// Formats the error with the calling line and the function's name and raises it. Call it only from a
// frame whose locals are trivially destructible: the Lua error is a long jump.
int RaiseCallError(lua_State* L, const CallError& error, const char* functionName);
// Runs the C++ work of a hand-written Lua function: `body` returns the number of results or throws.
// An exception's text is raised as a Lua error only after `body` has returned, so no C++ object of it
// lives through the long jump.
template <class F> int RunThenRaise(lua_State* L, F&& body)
{
    int results = -1;
    char message[200] = {};
    try
    {
        results = body();
    }
    catch (const std::exception& exception)
    {
        std::snprintf(message, sizeof(message), "%s", exception.what());
    }
    catch (...)
    {
        std::snprintf(message, sizeof(message), "unknown C++ exception");
    }
    if (results < 0)
    {
        return luaL_error(L, "%s", message);
    }
    return results;
}
} // namespace Brannock::LuaSystem::Binding
