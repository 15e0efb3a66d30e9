#pragma once

#include "script/coroutine/LuaCoroutine.h"
#include "script/lua/LuaRef.h"

#include <memory>

namespace Brannock::LuaSystem::API
{
// What stands behind a screen instance's own members StartCoroutine, StopCoroutine, Clone and Destroy.
class LuaSystemAPI_Scripts
{
public:
    // A coroutine of the live screen running the function, already run up to its first yield; null
    // when the screen is not live (or no coroutine runner exists).
    static std::shared_ptr<LuaCoroutine> StartCoroutine(int scriptID, const Binding::LuaRef& function);
    static void StopCoroutine(const std::shared_ptr<LuaCoroutine>& coroutine);
    // The new instance table of a second instance of the screen, nil when nothing was opened.
    static Binding::LuaRef Clone(int originID);
    static void Destroy(int scriptID);
};
} // namespace Brannock::LuaSystem::API
