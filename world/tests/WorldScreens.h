/*
 * Puts a live Lua interface on top of the leader's scene, so that tests can read what game code
 * asked of the screens. SetUp starts Lua afresh, builds a canvas with two UI roots, hands them to
 * the executor and loads a bundle made in memory from Screens(). The screens' scripts append lines
 * to the Lua table "calls", which Calls() copies into C++ strings, ClearCalls() replaces and
 * Notifications() filters. Reading is not passive: each of these three runs an executor update
 * first.
 */
#pragma once

// The leader's scene with the screen executor and a small Interface bundle whose screens record what
// they are asked (notifications, the main interface, the loading screen, the progress bar).

#include "gui/UIFactory.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "script/LuaSystemManager.h"
#include "script/executor/BehaviourExecutor.h"
#include "script/lua/LuaBinding.h"
#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasRaycaster.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/tests/WorldTestSupport.h"

#include <string>
#include <vector>

namespace WorldTesting
{

// A screen with a 400 x 400 joystick in the middle of the screen.
inline const char* const PadLayout =
    "<UI><JoyStick Name='J'><Property Name='Size' Value='400,400'/><Property Name='BackgroundSize' Value='200,200'/>"
    "<Property Name='HandleSize' Value='80,80'/><Property Name='BackgroundPosition' Value='100,100'/></JoyStick>"
    "</UI>";

// A joystick of one pixel in the middle of the screen: the play zone reads taps elsewhere.
inline const char* const TinyPadLayout = "<UI><JoyStick Name='J'><Property Name='Size' Value='1,1'/></JoyStick></UI>";

class LeaderScreensTest : public LeaderSceneTest
{
protected:
    void SetUp() override
    {
        LeaderSceneTest::SetUp();
        // Lua starts from nothing here, and the GUI functions are installed before the bundle's
        // scripts are loaded at the end of this method.
        Brannock::LuaSystem::LuaSystemManager::Shutdown();
        Brannock::LuaSystem::API::LuaSystemAPI_GUI::Install();
        Stage::SceneObject& canvas = Stage::Scene::CreateObject("Canvas");
        canvas.AddComponent<Stage::Canvas>();
        canvas.AddComponent<Stage::CanvasRaycaster>();
        auto& mainRoot = Stage::Scene::CreateObject("MainUIRoot").AddComponent<Stage::RectTransform>();
        auto& topRoot = Stage::Scene::CreateObject("AlwaysOnTopUIRoot").AddComponent<Stage::RectTransform>();
        for (Stage::RectTransform* root : {&mainRoot, &topRoot})
        {
            root->SetParent(&canvas.GetTransform(), false);
            // Anchors at opposite corners with a zero size delta stretch each root over the whole
            // canvas, so a layout centred in its root is centred on the screen.
            root->SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(1, 1));
            root->SetSizeDelta(Stage::Vector2(0, 0));
        }
        m_Executor = &m_Services->AddComponent<Brannock::LuaSystem::BehaviourExecutor>();
        m_Executor->SetUIRoots(&mainRoot, &topRoot);
        Stage::Testing::BundleBuilder bundle("Interface");
        // The function looks up the global "calls" each time it runs, so after ClearCalls() the
        // next line goes into the new table at index 1.
        bundle.Text("Scripts/Global.lua", "calls = {}\nfunction record(text) calls[#calls + 1] = text end\n");
        for (const auto& [name, script] : Screens())
        {
            bundle.Text("Scripts/" + name + ".lua", script);
            // Screens without a layout of their own get an empty one, so each script in the bundle
            // has its layout beside it.
            const std::string layout = name == "Pad" ? PadLayout : name == "TinyPad" ? TinyPadLayout : "<UI/>";
            bundle.Text("Scripts/" + name + "_Layout.xml", layout);
        }
        Brannock::LuaSystem::LuaSystemManager::LoadFromAssetBundle(bundle.Load());
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
    }
    void TearDown() override
    {
        // Lua goes down while the scene that holds the executor and the UI roots still exists.
        Brannock::LuaSystem::LuaSystemManager::Shutdown();
        LeaderSceneTest::TearDown();
    }

    // Pairs of screen name and script. A first message reaches NotificationBox through Initialize
    // and later ones through AppendMessage; both record the same "notify " form, so tests need not
    // tell them apart. In LoadingMap, tostring turns a missing name into "nil", where joining nil
    // to a string would raise an error. An empty script records nothing.
    static std::vector<std::pair<std::string, std::string>> Screens()
    {
        return {
            {"NotificationBox", "function NotificationBox:Initialize(m) record('notify ' .. m) end\n"
                                "function NotificationBox:AppendMessage(m) record('notify ' .. m) end\n"},
            {"MainUI", "function MainUI:Initialize() record('MainUI') end\n"
                       "function MainUI:OnLoadMapCompleted() record('MainUI:OnLoadMapCompleted') end\n"},
            {"Minimap", "function Minimap:Refresh() record('Minimap:Refresh') end\n"},
            {"LoadingMap", "function LoadingMap:Initialize(name) record('LoadingMap ' .. tostring(name)) end\n"
                           "function LoadingMap:OnDestroy() record('LoadingMap closed') end\n"},
            {"ProgressBar", ""},
            {"Pad", ""},
            {"TinyPad", ""},
        };
    }

    // What the screens recorded, in order; the frame's initialisations run first.
    std::vector<std::string> Calls()
    {
        m_Executor->Update();
        lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
        std::vector<std::string> calls;
        lua_getglobal(L, "calls");
        const auto count = static_cast<int>(lua_rawlen(L, -1));
        for (int i = 1; i <= count; ++i)
        {
            // Lua counts from 1. Each pop removes the string just read, which leaves the table at
            // -1 for the next round.
            lua_rawgeti(L, -1, i);
            calls.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return calls;
    }
    void ClearCalls()
    {
        // The result is dropped on purpose: initialisations still waiting record into the old
        // table now and do not appear after the clear.
        Calls();
        lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
        lua_newtable(L);
        lua_setglobal(L, "calls");
    }
    // The notifications shown since the last clear.
    std::vector<std::string> Notifications()
    {
        std::vector<std::string> shown;
        for (const std::string& call : Calls())
        {
            if (call.starts_with("notify "))
            {
                // Cuts the seven characters of "notify ", so "notify Hello" gives "Hello".
                shown.push_back(call.substr(7));
            }
        }
        return shown;
    }

    Brannock::LuaSystem::BehaviourExecutor* m_Executor = nullptr;
};

} // namespace WorldTesting
