// Frames of drag scrolling over a virtualised list of 10,000 items against the same list with 100: the
// per-frame cost should not grow with the store (goal: within 1.2x).
#include "gui/api/LuaSystemAPI_GUI.h"
#include "gui/native/VerticalListView.h"
#include "gui/widgets/UIVerticalListView.h"
#include "script/LuaSystemManager.h"
#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasRaycaster.h"
#include "stage/canvas/RectTransform.h"
#include "stage/core/World.h"
#include "stage/input/InputDriver.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/BundleBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
using namespace Brannock::LuaSystem;

constexpr int Frames = 600;
// Each frame moves the finger this far; the direction turns every 150 frames, so the list keeps
// scrolling through new rows without reaching either end.
constexpr float Step = 7.0f;
constexpr int Turn = 150;

// A screen with one list (view 400, rows 50) holding `count` items, pressed and past the drag threshold.
class ListScreen
{
public:
    explicit ListScreen(int count)
    {
        Stage::WorldOptions options;
        options.EchoConsole = false;
        m_World = std::make_unique<Stage::World>(options);
        LuaSystemManager::Shutdown();
        API::LuaSystemAPI_GUI::Install();
        Stage::SceneObject& canvas = Stage::Scene::CreateObject("Canvas");
        canvas.AddComponent<Stage::Canvas>();
        canvas.AddComponent<Stage::CanvasRaycaster>();
        Stage::SceneObject& main = Stage::Scene::CreateObject("MainUIRoot");
        auto& mainRect = main.AddComponent<Stage::RectTransform>();
        mainRect.SetParent(&canvas.GetTransform(), false);
        mainRect.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(1, 1));
        mainRect.SetSizeDelta(Stage::Vector2(0, 0));
        Stage::SceneObject& host = Stage::Scene::CreateObject("Executors");
        auto& executor = host.AddComponent<BehaviourExecutor>();
        host.AddComponent<LuaCoroutineExecutor>();
        executor.SetUIRoots(&mainRect, &mainRect);
        Stage::Testing::BundleBuilder bundle("Interface");
        bundle.Text("Scripts/Global.lua", "shown = 0");
        bundle.Text("Scripts/List.lua", "function List:Show(row, data) shown = shown + 1 end");
        bundle.Text("Scripts/List_Layout.xml",
                    "<UI><VerticalListView Name='L'><Property Name='Size' Value='300,400'/>"
                    "<Property Name='OnDisplayItem' Value='Show'/>"
                    "<Toggle Active='false'><Property Name='Size' Value='300,50'/></Toggle></VerticalListView></UI>");
        LuaSystemManager::LoadFromAssetBundle(bundle.Load());
        const int id = executor.AddScript("List", nullptr, false);
        const auto added = Binding::RunChunk(LuaSystemManager::LuaEnv(),
                                             ("local list = __G_Script[" + std::to_string(id) + "].L for i = 1, " +
                                              std::to_string(count) + " do list:AddItem({n = i}, true, true) end")
                                                 .c_str(),
                                             "=fill");
        Ok = added.Ok();
        m_World->Step(1.0 / 60.0);
        m_World->Step(1.0 / 60.0);
        // Into the list a few hundred rows, so both directions stay inside the store.
        m_Y = 360.0f;
        m_World->InputDriver().TouchDown(0, Stage::Vector2(640, m_Y));
        m_World->Step(1.0 / 60.0);
        for (int i = 0; i < 40; ++i)
        {
            Move(Step);
        }
    }
    ~ListScreen()
    {
        LuaSystemManager::Shutdown();
        m_World.reset();
        Base::UIObject::ResetRegistry();
    }

    void Move(float dy)
    {
        m_Y += dy;
        m_World->InputDriver().TouchMove(0, Stage::Vector2(640, m_Y));
        m_World->Step(1.0 / 60.0);
    }

    bool Ok = false;

private:
    std::unique_ptr<Stage::World> m_World;
    float m_Y = 0.0f;
};

void ListDragFrame(benchmark::State& state)
{
    ListScreen screen(static_cast<int>(state.range(0)));
    if (!screen.Ok)
    {
        state.SkipWithError("the list did not fill");
        return;
    }
    int frame = 0;
    for (auto _ : state)
    {
        screen.Move((frame++ / Turn) % 2 == 0 ? Step : -Step);
    }
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(ListDragFrame)->Arg(100)->Arg(10000)->Iterations(Frames)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace
