// Scenery reloads on the login road: the whole client over the sample content against the local world,
// which runs in a child process so the heap measured is the client's alone. After the log-in the player
// opens the server list and takes the first server to the role screen, where it chooses the first role
// (its figure on the screen, its model in the scenery, highlighted) and looks at it for a few frames; then
// - RoleLists: 1,000 role lists in a row, each asked of the login server and each reloading the
//   role-selection scenery;
// - ServerListTrips: 1,000 trips from the role screen back to the server list (the login scenery) and in
//   again (the role-selection scenery).
// Printed for every 100 trips: the heap in use (as bench/longplay reads it: no collection forced, without
// the engine layer's kept console lines), its growth since the first trip, the script heap, the assets that
// still exist and the mean time of one scenery reload over the stretch. The goals: the heap within 1 MiB of
// the first trip's, and the last reloads as fast as the first.

#include "app/Pregame.h"
#include "app/StartScene.h"
#include "bench/support/ChildWorld.h"
#include "bench/support/SampleClient.h"
#include "foundation/http/HttpClient.h"
#include "foundation/runtime/ClientState.h"
#include "net/TCPLogin.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "stage/asset/AssetRegistry.h"
#include "stage/core/Console.h"
#include "stage/core/World.h"
#include "stage/time/Time.h"
#include "tools/localworld/LocalWorld.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using BenchSupport::HeapInUse;
using BenchSupport::MiB;
using BenchSupport::ReadFile;
using BenchSupport::ReadLine;
using BenchSupport::WriteLine;
using Clock = std::chrono::steady_clock;

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int Trips = 1000;
constexpr int Stretch = 100;
constexpr int LookFrames = 5;
constexpr const char* Name = "banlau";
constexpr const char* Password = "matkhau123";

// The child: the local world until the pipe closes or says "quit".
[[noreturn]] void ServeLocalWorld(int commands, int answers)
{
    {
        LocalWorld::World world;
        (void)world.State.AddAccount(Name, Password, 1);
        if (!world.Start())
        {
            WriteLine(answers, "error " + world.StartError());
            ::_exit(1);
        }
        WriteLine(answers, world.Patch.BaseUrl());
        std::string command;
        while (ReadLine(commands, command) && command != "quit")
        {
        }
        world.Stop();
    }
    ::_exit(0);
}

double ReloadField(const char* field)
{
    return BenchSupport::PlayerNumber("Reload", field);
}

void RunLua(const char* chunk)
{
    BenchSupport::RunLua(chunk, "=reload bench");
}

// Frames until the predicate holds. The frames pass far faster than the loopback answers come: while it
// waits, a little real time passes every frame, as on a device.
bool FramesUntil(Stage::World& world, int most, const std::function<bool()>& predicate)
{
    for (int i = 0; i < most; ++i)
    {
        if (predicate())
        {
            return true;
        }
        world.StepFrames(1, FrameSeconds);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return predicate();
}

// The time each scenery reload takes, read around the flow's own calls into the login scenery.
struct ReloadTimes
{
    std::vector<double> Milliseconds;

    std::function<void()> Around(std::function<void()> load)
    {
        return [this, load = std::move(load)]
        {
            const auto start = Clock::now();
            if (load)
            {
                load();
            }
            Milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        };
    }
    double MeanOf(std::size_t from, std::size_t to) const
    {
        to = std::min(to, Milliseconds.size());
        if (from >= to)
        {
            return 0;
        }
        double sum = 0;
        for (std::size_t i = from; i < to; ++i)
        {
            sum += Milliseconds[i];
        }
        return sum / static_cast<double>(to - from);
    }
};

enum class Road
{
    RoleLists,
    ServerListTrips,
};

void Reloads(benchmark::State& state, Road road)
{
    BenchSupport::ChildWorld child;
    if (!child.Start(ServeLocalWorld))
    {
        state.SkipWithError("no pipes or child process");
        return;
    }
    std::string patchBase;
    (void)ReadLine(child.Answers(), patchBase);

    char folder[] = "/tmp/client-reload-XXXXXX";
    const bool made = ::mkdtemp(folder) != nullptr;
    for (auto _ : state)
    {
        if (!made || patchBase.empty() || patchBase.rfind("error", 0) == 0)
        {
            state.SkipWithError(("the local world did not start: " + patchBase).c_str());
            break;
        }
        Brannock::LuaSystem::LuaSystemManager::Shutdown();
        Brannock::Engine::Utilities::ClientState::ResetAll();
        Stage::World world(BenchSupport::SampleWorldOptions(folder));
        Brannock::Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(1));
        auto scene = Brannock::Game::Logic::StartScene::Build();
        scene.Flow->PatchServiceURL = patchBase;
        ReloadTimes times;
        auto& seams = scene.Flow->Seams;
        seams.LoadSelectRoleMap = times.Around(seams.LoadSelectRoleMap);
        if (road == Road::ServerListTrips)
        {
            seams.LoadLoginMap = times.Around(seams.LoadLoginMap);
        }
        const std::string player =
            fmt::format("Reload = {{Name = '{}', Password = '{}'}}\n", Name, Password) + ReadFile(RELOAD_PLAYER_SCRIPT);
        scene.Flow->ScriptsLoaded = BenchSupport::InstallPlayer(player, "ReloadPlayer.lua");

        // The road to the role screen.
        if (!FramesUntil(world, 400000, [] { return ReloadField("serverLists") >= 1; }))
        {
            state.SkipWithError("the player did not reach the server list");
            break;
        }
        RunLua("Reload.Pick()");
        if (!FramesUntil(world, 100000, [] { return ReloadField("roleScreens") >= 1; }))
        {
            state.SkipWithError("the player did not reach the role screen");
            break;
        }
        times.Milliseconds.clear();

        // One trip: a role list, or the way back to the server list and in again.
        const auto trip = [&world, road]
        {
            const double roleScreens = ReloadField("roleScreens");
            if (road == Road::RoleLists)
            {
                if (auto* login = Brannock::Engine::Network::TCPLogin::Instance())
                {
                    login->SendGetRoleList();
                }
            }
            else
            {
                const double serverLists = ReloadField("serverLists");
                RunLua("Reload.Back()");
                if (!FramesUntil(world, 100000, [serverLists] { return ReloadField("serverLists") > serverLists; }))
                {
                    return false;
                }
                RunLua("Reload.Pick()");
            }
            if (!FramesUntil(world, 100000, [roleScreens] { return ReloadField("roleScreens") > roleScreens; }))
            {
                return false;
            }
            // The player looks at the role screen for a few frames before the next list.
            world.StepFrames(LookFrames, FrameSeconds);
            return true;
        };
        lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
        std::size_t consoleLines = 0;
        struct Sample
        {
            int Trip = 0;
            std::size_t Heap = 0;
            int ScriptKiB = 0;
            std::size_t Assets = 0;
            double ReloadMs = 0;
        };
        std::vector<Sample> samples;
        const auto sample = [&](int done)
        {
            consoleLines += world.Console().Messages().size();
            world.Console().ClearMessages();
            const std::size_t reloadsPerTrip = road == Road::RoleLists ? 1 : 2;
            const std::size_t last = times.Milliseconds.size();
            const std::size_t first = last >= Stretch * reloadsPerTrip ? last - Stretch * reloadsPerTrip : 0;
            samples.push_back(Sample{done, HeapInUse(), lua_gc(L, LUA_GCCOUNT, 0),
                                     Stage::AssetRegistry::Assets().size(), times.MeanOf(done == 1 ? 0 : first, last)});
        };
        const auto started = Clock::now();
        int done = 0;
        bool stuck = false;
        while (done < Trips)
        {
            if (!trip())
            {
                stuck = true;
                break;
            }
            ++done;
            if (done == 1 || done % Stretch == 0)
            {
                sample(done);
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        if (stuck || samples.empty())
        {
            state.SkipWithError(fmt::format("trip {} did not reach the role screen", done + 1).c_str());
            break;
        }

        const Sample& first = samples.front();
        std::printf("\n%s: %d trips in %.1f s, %zu scenery reloads; %.0f message boxes answered\n",
                    road == Road::RoleLists ? "role lists in a row" : "trips from the server list to the role screen",
                    done, seconds, times.Milliseconds.size(), ReloadField("boxes"));
        std::printf("heap in use after the first trip: %.3f MiB (no collection forced, without the %zu console lines "
                    "the engine layer kept)\n",
                    MiB(static_cast<double>(first.Heap)), consoleLines);
        double most = 0;
        for (const Sample& each : samples)
        {
            const double growth = static_cast<double>(each.Heap) - static_cast<double>(first.Heap);
            most = std::max(most, growth);
            std::printf("  after %4d: %.3f MiB (%+8.1f KiB), script heap %5d KiB, %5zu assets, a reload %.2f ms\n",
                        each.Trip, MiB(static_cast<double>(each.Heap)), growth / 1024.0, each.ScriptKiB, each.Assets,
                        each.ReloadMs);
        }
        const double growth = static_cast<double>(samples.back().Heap) - static_cast<double>(first.Heap);
        const double firstMs = times.MeanOf(0, Stretch);
        const double lastMs = times.MeanOf(
            times.Milliseconds.size() > Stretch ? times.Milliseconds.size() - Stretch : 0, times.Milliseconds.size());
        std::printf("growth over the trips %+.1f KiB, at most %+.1f KiB (goal: within 1024 KiB); a reload %.2f ms over "
                    "the first 100, %.2f ms over the last 100\n",
                    growth / 1024.0, most / 1024.0, firstMs, lastMs);
        state.counters["growth_KiB"] = growth / 1024.0;
        state.counters["first_ms"] = firstMs;
        state.counters["last_ms"] = lastMs;
        BenchSupport::EndClientRun();
    }
    child.Stop();
    if (made)
    {
        fs::remove_all(folder);
    }
    Brannock::Engine::Utilities::ClientState::ResetAll();
}

void RoleLists(benchmark::State& state)
{
    Reloads(state, Road::RoleLists);
}
void ServerListTrips(benchmark::State& state)
{
    Reloads(state, Road::ServerListTrips);
}
BENCHMARK(RoleLists)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(ServerListTrips)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
} // namespace

BENCHMARK_MAIN();
