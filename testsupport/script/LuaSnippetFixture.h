#pragma once

// A World with a fresh client (its process-wide state reset before and after) and the script host:
// screens loaded from a small Interface bundle, Lua chunks run and values read back, and a stand-in
// scene that places the leader.

#include "data/session/GSceneBase.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "script/LuaSystemManager.h"
#include "script/coroutine/LuaCoroutine.h"
#include "script/lua/LuaBinding.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/WorldFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Brannock::LuaSystem::Testing
{
// A script may append "<text>" to the global `calls` through record(text).
inline const char* const Recorder = "calls = calls or {}\n"
                                    "function record(text) calls[#calls + 1] = text end\n";

class StandInScene final : public Game::Objects::GSceneBase
{
public:
    std::optional<Stage::Vector2> Leader;
    std::optional<Stage::Vector2> LeaderPosition() const override { return Leader; }
    const Game::Objects::AreaSoundsData* AreaSounds() const override { return nullptr; }
    Game::Components::Map* Map3DObject() const override { return nullptr; }
};

class LuaSnippetFixture : public Stage::Testing::WorldFixture
{
protected:
    // Screens as (name, script, layout).
    using Screens = std::vector<std::tuple<std::string, std::string, std::string>>;

    void SetUp() override
    {
        WorldFixture::SetUp();
        LuaSystemManager::Shutdown();
        Engine::Utilities::ClientState::ResetAll();
        Engine::Utilities::BKDebug::SetWriteToFile(false);
        LuaCoroutine::idPool() = Engine::Utilities::IDPool();
    }
    void TearDown() override
    {
        Engine::Logic::SessionData::SetScene(nullptr);
        LuaSystemManager::Shutdown();
        WorldFixture::TearDown();
        Engine::Utilities::ClientState::ResetAll();
    }

    // Loads the screens (a layout of "" gets "<UI/>"), with `globalScript` as "Scripts/Global.lua" when
    // it is not empty.
    void Load(const Screens& screens, const std::string& globalScript = {})
    {
        Stage::Testing::BundleBuilder bundle("Interface");
        if (!globalScript.empty())
        {
            bundle.Text("Scripts/Global.lua", globalScript);
        }
        for (const auto& [name, script, layout] : screens)
        {
            bundle.Text("Scripts/" + name + ".lua", script);
            bundle.Text("Scripts/" + name + "_Layout.xml", layout.empty() ? "<UI/>" : layout);
        }
        LuaSystemManager::LoadFromAssetBundle(bundle.Load());
        // The load takes the log switch from the scripts' globals; the tests read the log.
        Engine::Utilities::BKDebug::SetEnable(true);
    }

    lua_State* L() const { return LuaSystemManager::LuaEnv(); }

    void Run(const std::string& chunk)
    {
        const auto result = Binding::RunChunk(L(), chunk.c_str(), "=test");
        ASSERT_TRUE(result.Ok()) << result.Error();
    }
    double Number(const std::string& expression)
    {
        Binding::StackGuard guard(L());
        Run("__value = " + expression);
        lua_getglobal(L(), "__value");
        return lua_tonumber(L(), -1);
    }
    std::string Text(const std::string& expression)
    {
        Binding::StackGuard guard(L());
        Run("__value = tostring(" + expression + ")");
        lua_getglobal(L(), "__value");
        const char* text = lua_tostring(L(), -1);
        return text == nullptr ? std::string() : text;
    }
    template <class T> std::shared_ptr<T> Global(const char* name)
    {
        Binding::StackGuard guard(L());
        lua_getglobal(L(), name);
        auto value = Binding::Read<std::shared_ptr<T>>(L(), -1);
        return value ? *value : nullptr;
    }
    // What the scripts recorded, space-separated ("" when nothing was).
    std::string Calls() { return Text("table.concat(calls or {}, ' ')"); }

    std::shared_ptr<StandInScene> PlaceLeader(std::optional<Stage::Vector2> at)
    {
        auto scene = std::make_shared<StandInScene>();
        scene->Leader = at;
        Engine::Logic::SessionData::SetScene(scene);
        return scene;
    }
};
} // namespace Brannock::LuaSystem::Testing
