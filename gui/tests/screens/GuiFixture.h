#pragma once

// A World with an overlay canvas that takes pointer hits, the screen executor and the coroutine runner,
// the widget toolkit installed in the script host, and helpers to load a small Interface bundle and to
// reach widgets and script values.

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "gui/UIFactory.h"
#include "gui/UIRectTransform.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "script/LuaSystemManager.h"
#include "script/coroutine/LuaCoroutine.h"
#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasRaycaster.h"
#include "stage/canvas/Image.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/WorldFixture.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Brannock::LuaSystem::Testing
{
class StandInScene final : public Game::Objects::GSceneBase
{
public:
    std::optional<Stage::Vector2> Leader;
    std::optional<Stage::Vector2> LeaderPosition() const override { return Leader; }
    const Game::Objects::AreaSoundsData* AreaSounds() const override { return nullptr; }
    Game::Components::Map* Map3DObject() const override { return nullptr; }
};

// Every screen may append "<text>" to the global `calls` through record(text).
inline const char* const Recorder = "calls = calls or {}\n"
                                    "function record(text) calls[#calls + 1] = text end\n";

class GuiFixture : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        Engine::Utilities::BKDebug::SetWriteToFile(false);
        LuaSystemManager::Shutdown();
        Engine::Utilities::ClientState::ResetAll();
        LuaCoroutine::idPool() = Engine::Utilities::IDPool();
        API::LuaSystemAPI_GUI::Install();
        Stage::SceneObject& canvas = Stage::Scene::CreateObject("Canvas");
        canvas.AddComponent<Stage::Canvas>();
        canvas.AddComponent<Stage::CanvasRaycaster>();
        Stage::SceneObject& main = Stage::Scene::CreateObject("MainUIRoot");
        auto& mainRect = main.AddComponent<Stage::RectTransform>();
        mainRect.SetParent(&canvas.GetTransform(), false);
        mainRect.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(1, 1));
        mainRect.SetSizeDelta(Stage::Vector2(0, 0));
        Stage::SceneObject& top = Stage::Scene::CreateObject("AlwaysOnTopUIRoot");
        auto& topRect = top.AddComponent<Stage::RectTransform>();
        topRect.SetParent(&canvas.GetTransform(), false);
        topRect.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(1, 1));
        topRect.SetSizeDelta(Stage::Vector2(0, 0));
        m_TopRoot = &top;
        Stage::SceneObject& host = Stage::Scene::CreateObject("Executors");
        m_Executor = &host.AddComponent<BehaviourExecutor>();
        m_Runner = &host.AddComponent<LuaCoroutineExecutor>();
        m_Executor->SetUIRoots(&mainRect, &topRect);
    }
    void TearDown() override
    {
        Engine::Logic::SessionData::SetScene(nullptr);
        LuaSystemManager::Shutdown();
        WorldFixture::TearDown();
        Engine::Utilities::ClientState::ResetAll();
    }

    // Screens as (name, script, layout); "" gets "<UI/>".
    void Load(const std::vector<std::tuple<std::string, std::string, std::string>>& screens)
    {
        Stage::Testing::BundleBuilder bundle("Interface");
        bundle.Text("Scripts/Global.lua", Recorder);
        for (const auto& [name, script, layout] : screens)
        {
            bundle.Text("Scripts/" + name + ".lua", script);
            bundle.Text("Scripts/" + name + "_Layout.xml", layout.empty() ? "<UI/>" : layout);
        }
        LuaSystemManager::LoadFromAssetBundle(bundle.Load());
        Engine::Utilities::BKDebug::SetEnable(true);
    }

    lua_State* L() const { return LuaSystemManager::LuaEnv(); }
    void Run(const std::string& chunk)
    {
        const auto result = Binding::RunChunk(L(), chunk.c_str(), "=test");
        ASSERT_TRUE(result.Ok()) << result.Error();
    }
    std::string Text(const std::string& expression)
    {
        Binding::StackGuard guard(L());
        Run("__value = tostring(" + expression + ")");
        lua_getglobal(L(), "__value");
        const char* text = lua_tostring(L(), -1);
        return text == nullptr ? std::string() : text;
    }
    double Number(const std::string& expression)
    {
        Binding::StackGuard guard(L());
        Run("__value = " + expression);
        lua_getglobal(L(), "__value");
        return lua_tonumber(L(), -1);
    }
    std::string Calls() { return Text("table.concat(calls, ' ')"); }
    std::string Instance(int id) const { return "__G_Script[" + std::to_string(id) + "]"; }

    // The widget that a script expression gives.
    GUI::UIRectTransform* Widget(const std::string& expression)
    {
        Binding::StackGuard guard(L());
        Run("__value = " + expression);
        lua_getglobal(L(), "__value");
        auto widget = Binding::Read<GUI::UIRectTransform*>(L(), -1);
        return widget ? *widget : nullptr;
    }
    GUI::UIRectTransform* Root(int id) { return dynamic_cast<GUI::UIRectTransform*>(m_Executor->GetScriptUIRoot(id)); }
    // Makes the widget take pointer hits.
    static void Hittable(GUI::UIRectTransform& widget) { widget.NativeSceneNode()->AddComponent<Stage::Image>(); }
    std::shared_ptr<StandInScene> PlaceLeader(Stage::Vector2 at)
    {
        auto scene = std::make_shared<StandInScene>();
        scene->Leader = at;
        Engine::Logic::SessionData::SetScene(scene);
        return scene;
    }

    BehaviourExecutor* m_Executor = nullptr;
    LuaCoroutineExecutor* m_Runner = nullptr;
    Stage::SceneObject* m_TopRoot = nullptr;
};
} // namespace Brannock::LuaSystem::Testing
