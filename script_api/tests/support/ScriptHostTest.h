#pragma once

// The leader's scene with the script host started over it: chunks run and values read back as text.

#include "foundation/runtime/BKDebug.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/tests/WorldTestSupport.h"

#include <string>

namespace ScriptApiTesting
{
class ScriptHostTest : public WorldTesting::LeaderSceneTest
{
protected:
    // Starts the scripts with a "Scripts/Global.lua" that only sets `calls`; the libraries and types
    // installed before go into the new interpreter.
    static void StartScripts()
    {
        Stage::Testing::BundleBuilder bundle("Interface");
        bundle.Text("Scripts/Global.lua", "calls = {}\n");
        Brannock::LuaSystem::LuaSystemManager::LoadFromAssetBundle(bundle.Load());
        // The load takes the log switch from the scripts' globals; the tests read the log.
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
    }
    void TearDown() override
    {
        Brannock::LuaSystem::LuaSystemManager::Shutdown();
        LeaderSceneTest::TearDown();
    }

    static lua_State* L() { return Brannock::LuaSystem::LuaSystemManager::LuaEnv(); }
    // "ok", or "error: " and the error the chunk raised.
    static std::string Run(const std::string& chunk)
    {
        const auto result = Brannock::LuaSystem::Binding::RunChunk(L(), chunk.c_str(), "=test");
        return result.Ok() ? "ok" : "error: " + result.Error();
    }
    // tostring() of the expression, or the error it raised.
    static std::string Value(const std::string& expression)
    {
        const std::string done = Run("__value = tostring(" + expression + ")");
        if (done != "ok")
        {
            return done;
        }
        Brannock::LuaSystem::Binding::StackGuard guard(L());
        lua_getglobal(L(), "__value");
        return lua_tostring(L(), -1);
    }
};
} // namespace ScriptApiTesting
