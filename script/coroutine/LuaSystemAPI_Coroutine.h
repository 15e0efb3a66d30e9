#pragma once

#include "script/coroutine/LuaCoroutine.h"

#include <memory>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// The scripts' global "Coroutine": what a screen's coroutine yields to wait.
class LuaSystemAPI_Coroutine
{
public:
    // A wait of `sec` seconds of game time, to be yielded.
    static std::shared_ptr<LuaCoroutine::WaitForSeconds> WaitForSeconds(float sec);
    // Sets the global "Coroutine" (WaitForSeconds, and Yield, which yields its value as the language's
    // own yield does).
    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
