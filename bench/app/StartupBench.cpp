// From the first frame of the start scene to the open login screen over the sample content: the scripts,
// the network check, the version check and update list against the local patch service (nothing to
// fetch), the 34-step configuration load and the login screen. The goal is under 1 s on this machine.

#include "app/Pregame.h"
#include "app/StartScene.h"
#include "bench/support/SampleClient.h"
#include "foundation/http/HttpClient.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "script/LuaSystemManager.h"
#include "stage/core/World.h"
#include "stage/time/Time.h"
#include "tools/localworld/LocalPatchService.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace
{
namespace fs = std::filesystem;

void StartUpToLogin(benchmark::State& state)
{
    LocalWorld::LocalPatchService patch;
    if (!patch.Start())
    {
        state.SkipWithError(patch.StartError().c_str());
        return;
    }
    const fs::path data = fs::temp_directory_path() / "client-bench-data";
    int frames = 0;
    for (auto _ : state)
    {
        fs::remove_all(data);
        fs::create_directories(data);
        Brannock::LuaSystem::LuaSystemManager::Shutdown();
        Brannock::Engine::Utilities::ClientState::ResetAll();
        Stage::World world(BenchSupport::SampleWorldOptions(data.string()));
        Brannock::Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(1));
        const auto scene = Brannock::Game::Logic::StartScene::Build();
        scene.Flow->PatchServiceURL = patch.BaseUrl();
        const bool opened = world.StepUntil([&] { return scene.Flow->ScreenID("Login") >= 0; }, 100000, 1.0 / 60.0);
        if (!opened)
        {
            state.SkipWithError("the login screen did not open");
            break;
        }
        frames = static_cast<int>(Stage::Time::FrameCount());
        BenchSupport::EndClientRun();
    }
    state.counters["frames"] = frames;
    patch.Stop();
    fs::remove_all(data);
    Brannock::Engine::Utilities::ClientState::ResetAll();
}
BENCHMARK(StartUpToLogin)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
} // namespace

BENCHMARK_MAIN();
