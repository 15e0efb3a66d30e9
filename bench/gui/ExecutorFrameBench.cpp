/*
 * Times one frame of 40 Lua screens run by BehaviourExecutor against a bare Lua loop calling the
 * same Update functions, so the difference is what the executor adds. Each benchmark builds its
 * own Screens, which loads the scripts from an in-memory bundle and tears everything down
 * afterwards. The first case enters through Executor->Update(), the second through one Lua
 * function that walks the tables found in __G_Script.
 */
#include "gui/api/LuaSystemAPI_GUI.h"
#include "script/LuaSystemManager.h"
#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/core/World.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/BundleBuilder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace Brannock::LuaSystem;

constexpr int ScreenCount = 40;

// A World with 40 open screens whose Update adds to a counter.
class Screens
{
public:
    Screens()
    {
        Stage::WorldOptions options;
        options.EchoConsole = false;
        m_World = std::make_unique<Stage::World>(options);
        LuaSystemManager::Shutdown();
        API::LuaSystemAPI_GUI::Install();
        Stage::SceneObject& host = Stage::Scene::CreateObject("Executors");
        Executor = &host.AddComponent<BehaviourExecutor>();
        host.AddComponent<LuaCoroutineExecutor>();
        Stage::Testing::BundleBuilder bundle("Interface");
        bundle.Text("Scripts/Global.lua", "ticks = 0");
        bundle.Text("Scripts/Row.lua", "function Row:Update() ticks = ticks + 1 end");
        bundle.Text("Scripts/Row_Layout.xml", "<UI><Panel/></UI>");
        LuaSystemManager::LoadFromAssetBundle(bundle.Load());
        for (int i = 0; i < ScreenCount; ++i)
        {
            (void)Executor->AddScript("Row", nullptr, false);
        }
        // The first frame runs every Initialize; the benchmark measures the frames after it.
        Executor->Update();
    }
    ~Screens()
    {
        // The Lua system goes down while the World still exists, and the UI registry is reset
        // last.
        LuaSystemManager::Shutdown();
        m_World.reset();
        Base::UIObject::ResetRegistry();
    }

    BehaviourExecutor* Executor = nullptr;

private:
    std::unique_ptr<Stage::World> m_World;
};

void ExecutorFrame(benchmark::State& state)
{
    Screens screens;
    for (auto _ : state)
    {
        screens.Executor->Update();
    }
    // Each iteration counts as 40 items, so 1,000 frames report 40,000 screen updates.
    state.SetItemsProcessed(state.iterations() * ScreenCount);
}
// Goal: ExecutorFrame within 1.5x of PlainLuaLoop (compare the medians).
BENCHMARK(ExecutorFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void PlainLuaLoop(benchmark::State& state)
{
    Screens screens;
    lua_State* L = LuaSystemManager::LuaEnv();
    // The tables are copied into a local array once, outside the timing, so __loop pays for
    // indexing and calls but not for pairs over __G_Script.
    const auto compiled = Brannock::LuaSystem::Binding::RunChunk(
        L,
        "local list = {} for _, s in pairs(__G_Script) do list[#list + 1] = s end\n"
        "function __loop() for i = 1, #list do local s = list[i]; s.Update(s) end end",
        "=loop");
    if (!compiled.Ok())
    {
        state.SkipWithError(compiled.Error().c_str());
        return;
    }
    lua_getglobal(L, "__loop");
    const Brannock::LuaSystem::Binding::LuaRef loop = Brannock::LuaSystem::Binding::LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    for (auto _ : state)
    {
        // lua_call pops the function it runs, so the loop has to be pushed again for each
        // iteration.
        loop.Push(L);
        lua_call(L, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * ScreenCount);
}
BENCHMARK(PlainLuaLoop)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace
