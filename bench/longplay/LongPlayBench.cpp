// An hour of simulated play: the whole client over the sample content, from the first frame through the
// log-in into the map, then 216,000 frames at 60 frames a second (time stepped explicitly) in which the
// headless player of LongPlayer.lua fights wolf after wolf (the local world brings a dead wolf back a few
// seconds later), walks and travels between the two sample maps. The local world runs in a child process,
// so the heap measured is the client's alone; its monster clock follows the client's game time through a
// shared page. Printed: the heap in use at the start of play and after every 10,000 frames (at the next
// moment the player is between fights on the first map, with no collection forced, beside the script heap,
// and without the engine layer's kept console lines), the growth of each stretch, the peak, the heap after
// two full script collections once the hour is over (for comparison), and whether client and server agree
// on the leader's map, position, HP and bag at the end. The goal: under 1 MiB of growth in the hour.

#include "app/Pregame.h"
#include "app/StartScene.h"
#include "bench/support/ChildWorld.h"
#include "bench/support/SampleClient.h"
#include "data/records/RoleData.h"
#include "data/session/SessionData.h"
#include "events/TCPGameEventProcessor.h"
#include "foundation/http/HttpClient.h"
#include "foundation/runtime/ClientState.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "stage/core/Console.h"
#include "stage/core/World.h"
#include "stage/time/Time.h"
#include "tools/localworld/LocalWorld.h"
#include "world/objects/GSprite.h"
#include "world/scene/GScene.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using BenchSupport::HeapInUse;
using BenchSupport::MiB;
using BenchSupport::PeakResident;
using BenchSupport::ReadFile;
using BenchSupport::ReadLine;
using BenchSupport::WriteLine;
using LocalWorld::LocalGameServer;
using LocalWorld::LocalInventory;

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr std::int64_t HourFrames = 216000;
constexpr std::int64_t Stretch = 10000;
constexpr const char* Name = "banlau";
constexpr const char* Password = "matkhau123";

// The page the two processes share: the client's game time for the server's monster clock.
struct SharedClock
{
    std::atomic<std::int64_t> GameMillis{0};
};

// The child: the local world until told to stop. Commands: "pack" opens the item pack, "state" answers
// "map x y hp bag id:site ... | returns, refusals", "quit" stops.
[[noreturn]] void ServeLocalWorld(int commands, int answers, SharedClock* clock)
{
    {
        LocalWorld::World world;
        const auto account = world.State.AddAccount(Name, Password, 1);
        world.Game.SetMonsterClock([clock] { return clock->GameMillis.load(); });
        if (!world.Start())
        {
            WriteLine(answers, "error " + world.StartError());
            ::_exit(1);
        }
        WriteLine(answers, world.Patch.BaseUrl() + " " + std::to_string(account.Roles.at(0).RoleID));
        std::string command;
        while (ReadLine(commands, command) && command != "quit")
        {
            if (command == "pack")
            {
                world.Game.OpenItemPack();
                WriteLine(answers, "ok");
            }
            else if (command == "state")
            {
                const auto at = world.Game.LeaderDestination();
                std::string line =
                    fmt::format("{} {} {} {} bag", world.Game.LeaderMapID(), at.X, at.Y, world.Game.LeaderHP());
                for (const auto& [id, item] : world.Game.BagItems())
                {
                    line += fmt::format(" {}:{}", id, item.Site);
                }
                line += fmt::format(" | {} returns, {} refusals", world.Game.MonsterReturns(),
                                    world.Game.Refusals().size());
                WriteLine(answers, line);
            }
        }
        world.Stop();
    }
    ::_exit(0);
}

// A number of the player's table `Long`; -1 when it is not one.
double LongField(const char* field)
{
    return BenchSupport::PlayerNumber("Long", field);
}

std::string LongText(const char* field)
{
    lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
    if (L == nullptr)
    {
        return {};
    }
    lua_getglobal(L, "Long");
    std::string value;
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, field);
        if (const char* text = lua_tostring(L, -1))
        {
            value = text;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return value;
}

void RunLua(const std::string& chunk)
{
    BenchSupport::RunLua(chunk, "=long session");
}

class LongSession
{
public:
    LongSession(int commands, int answers, SharedClock* clock)
        : m_Commands(commands), m_Answers(answers), m_Clock(clock)
    {
    }

    std::string Ask(const std::string& command)
    {
        WriteLine(m_Commands, command);
        std::string answer;
        (void)ReadLine(m_Answers, answer);
        return answer;
    }

    // Frames pass far faster than the loopback answers come; a millisecond of real time every second of
    // game time keeps the server's answers within a few frames of their commands, as on a device.
    bool Frames(std::int64_t count, Stage::World& world)
    {
        for (std::int64_t i = 0; i < count; ++i)
        {
            world.StepFrames(1, FrameSeconds);
            m_Clock->GameMillis.store(Stage::Time::GameTimeMicros() / 1000);
            if (Stage::Time::FrameCount() % 60 == 0)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return true;
    }
    template <class Predicate> bool FramesUntil(Stage::World& world, std::int64_t most, Predicate predicate)
    {
        for (std::int64_t i = 0; i < most; ++i)
        {
            if (predicate())
            {
                return true;
            }
            Frames(1, world);
        }
        return predicate();
    }

private:
    int m_Commands;
    int m_Answers;
    SharedClock* m_Clock;
};

void HourOfPlay(benchmark::State& state)
{
    void* page = ::mmap(nullptr, sizeof(SharedClock), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
    {
        state.SkipWithError("no shared page");
        return;
    }
    auto* clock = new (page) SharedClock();
    BenchSupport::ChildWorld child;
    if (!child.Start([clock](int commands, int answers) { ServeLocalWorld(commands, answers, clock); }))
    {
        clock->~SharedClock();
        ::munmap(page, sizeof(SharedClock));
        state.SkipWithError("no pipes or child process");
        return;
    }
    LongSession session(child.Commands(), child.Answers(), clock);
    std::string hello;
    (void)ReadLine(child.Answers(), hello);
    std::istringstream words(hello);
    std::string patchBase;
    int roleID = 0;
    words >> patchBase >> roleID;

    char folder[] = "/tmp/client-longplay-XXXXXX";
    const bool made = ::mkdtemp(folder) != nullptr;
    for (auto _ : state)
    {
        if (!made || patchBase == "error")
        {
            state.SkipWithError(("the local world did not start: " + hello).c_str());
            break;
        }
        Brannock::LuaSystem::LuaSystemManager::Shutdown();
        Brannock::Engine::Utilities::ClientState::ResetAll();
        Stage::World world(BenchSupport::SampleWorldOptions(folder));
        Brannock::Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(1));
        auto scene = Brannock::Game::Logic::StartScene::Build();
        scene.Flow->PatchServiceURL = patchBase;
        // LONGPLAY_TRAVEL_EVERY sets how many kills the player makes between journeys (3).
        const char* travelEvery = std::getenv("LONGPLAY_TRAVEL_EVERY");
        const std::string player =
            fmt::format("Long = {{Name = '{}', Password = '{}', RoleID = {}, TravelEvery = {}}}\n", Name, Password,
                        roleID, travelEvery != nullptr ? std::max(1, std::atoi(travelEvery)) : 3) +
            ReadFile(LONGPLAY_PLAYER_SCRIPT);
        scene.Flow->ScriptsLoaded = BenchSupport::InstallPlayer(player, "LongPlayer.lua");

        // The road into the map, then the sword from the item pack into the bag.
        if (!session.FramesUntil(world, 400000, [] { return LongField("inMap") == 1; }))
        {
            state.SkipWithError("the player did not reach the map");
            break;
        }
        const std::int64_t roadFrames = Stage::Time::FrameCount();
        (void)session.Ask("pack");
        session.Frames(30, world);
        Brannock::Game::Network::TCPGameEventProcessor::SendPickUpItemFromItemPack(LocalInventory::ItemPackID, 0, -1);
        const auto holds = []
        {
            const auto& role = Brannock::Engine::Logic::SessionData::RoleData();
            return role && role->Items && role->Items->contains(LocalInventory::PackedItemID);
        };
        (void)session.FramesUntil(world, 6000, holds);

        // The hour, with the heap after every stretch.
        // The engine layer keeps up to 100,000 console lines for tests to read, which no device keeps:
        // they are counted and dropped before each sample.
        lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
        std::size_t consoleLines = 0;
        // The heap as the running client holds it: no collection is forced, so whatever garbage the
        // script collector has not caught up with is counted. The script heap is kept beside it.
        std::vector<int> scriptKiB;
        const auto sample = [L, &world, &consoleLines, &scriptKiB]
        {
            consoleLines += world.Console().Messages().size();
            world.Console().ClearMessages();
            scriptKiB.push_back(lua_gc(L, LUA_GCCOUNT, 0));
            return HeapInUse();
        };
        // LONGPLAY_FRAMES shortens the session for a quick look.
        const char* shorter = std::getenv("LONGPLAY_FRAMES");
        const std::int64_t playFrames = shorter != nullptr ? std::max(1LL, std::atoll(shorter)) : HourFrames;
        // The heap is sampled at comparable moments: the first time after each 10,000 frames that the
        // player is between fights on the first map.
        const auto calm = [] { return LongField("calm") == 1; };
        (void)session.FramesUntil(world, 20000, calm);
        std::vector<std::size_t> heap{sample()};
        std::vector<std::int64_t> sampledAt{0};
        std::size_t peak = heap.front();
        const auto started = std::chrono::steady_clock::now();
        std::int64_t nextSample = Stretch;
        // The last sample waits for a comparable moment too, a little past the hour if it must.
        const std::int64_t lastFrame = playFrames + 2 * Stretch;
        for (std::int64_t frame = 1; frame <= lastFrame && sampledAt.back() < playFrames; ++frame)
        {
            session.Frames(1, world);
            if (frame % 1000 == 0)
            {
                peak = std::max(peak, HeapInUse());
            }
            if ((frame >= nextSample && calm()) || frame == lastFrame)
            {
                heap.push_back(sample());
                sampledAt.push_back(frame);
                peak = std::max(peak, heap.back());
                nextSample = std::min(playFrames, (frame / Stretch + 1) * Stretch);
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // For comparison only, once the hour is over: the same heap after two full script collections (the
        // first runs the finalizers of the bound objects the script dropped, the second frees their memory).
        const int scriptBeforeKiB = lua_gc(L, LUA_GCCOUNT, 0);
        const std::size_t beforeCollections = HeapInUse();
        lua_gc(L, LUA_GCCOLLECT, 0);
        lua_gc(L, LUA_GCCOLLECT, 0);
        const std::size_t afterCollections = HeapInUse();
        const int scriptAfterKiB = lua_gc(L, LUA_GCCOUNT, 0);

        // The player stops; client and server compare the leader.
        RunLua("Long.Stop = true");
        (void)session.FramesUntil(world, 20000, [] { return LongText("phase") == "stopped"; });
        // Ten seconds of game time over a real second, so the last commands have reached the server.
        for (int i = 0; i < 100; ++i)
        {
            session.Frames(6, world);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::string server = session.Ask("state");
        const auto& role = Brannock::Engine::Logic::SessionData::RoleData();
        const auto current = Brannock::Game::Objects::GScene::Current();
        std::string client = "no leader";
        std::string record;
        if (role && current && current->Leader)
        {
            const auto at = current->Leader->Position();
            client = fmt::format("{} {} {} {} bag", role->MapID, static_cast<int>(std::lround(at.x)),
                                 static_cast<int>(std::lround(at.y)), role->CurrentHP);
            record = fmt::format(" (its role record at {} {})", role->PosX, role->PosY);
            std::map<int, int> bag;
            if (role->Items)
            {
                for (const auto& [id, item] : *role->Items)
                {
                    if (item)
                    {
                        bag[id] = item->Site;
                    }
                }
            }
            for (const auto& [id, site] : bag)
            {
                client += fmt::format(" {}:{}", id, site);
            }
        }
        const std::string serverLeader = server.substr(0, server.find(" | "));
        const bool agree = client == serverLeader;
        std::printf("\nhour of play: %lld frames (%lld asked) in %.1f s; the road into the map took %lld frames\n",
                    static_cast<long long>(sampledAt.back()), static_cast<long long>(playFrames), seconds,
                    static_cast<long long>(roadFrames));
        std::printf("player: %.0f kills, %.0f skill uses, %.0f walks, %.0f journeys, %.0f given up, %.0f frames "
                    "waiting for a wolf%s%s\n",
                    LongField("kills"), LongField("uses"), LongField("walks"), LongField("travels"), LongField("stuck"),
                    LongField("waits"), LongText("problem").empty() ? "" : ", problem: ", LongText("problem").c_str());
        std::printf("heap in use at the start of play: %.3f MiB, script heap %d KiB (no collection forced, without "
                    "the %zu console lines the engine layer kept)\n",
                    MiB(static_cast<double>(heap.front())), scriptKiB.front(), consoleLines);
        for (std::size_t i = 1; i < heap.size(); ++i)
        {
            std::printf("  at frame %7lld: %.3f MiB (%+.1f KiB), script heap %d KiB\n",
                        static_cast<long long>(sampledAt[i]), MiB(static_cast<double>(heap[i])),
                        (static_cast<double>(heap[i]) - static_cast<double>(heap[i - 1])) / 1024.0, scriptKiB[i]);
        }
        const double growth = static_cast<double>(heap.back()) - static_cast<double>(heap.front());
        const double steady = static_cast<double>(heap.back()) - static_cast<double>(heap[1]);
        std::printf("heap peak %.3f MiB, peak resident %.1f MiB; growth over the hour %+.1f KiB (%+.1f KiB per "
                    "10,000 frames), after the first stretch %+.1f KiB (goal: under 1024 KiB)\n",
                    MiB(static_cast<double>(peak)), MiB(static_cast<double>(PeakResident())), growth / 1024.0,
                    growth / 1024.0 / (static_cast<double>(playFrames) / Stretch), steady / 1024.0);
        std::printf("after the hour, two full script collections take the heap from %.3f to %.3f MiB (script heap "
                    "%d to %d KiB)\n",
                    MiB(static_cast<double>(beforeCollections)), MiB(static_cast<double>(afterCollections)),
                    scriptBeforeKiB, scriptAfterKiB);
        std::printf("leader at the end (map x y hp bag item:site), client: %s%s\n", client.c_str(), record.c_str());
        std::printf("leader at the end (map x y hp bag item:site), server: %s\n", server.c_str());
        std::printf("client and server %s\n", agree ? "agree" : "DISAGREE");
        state.counters["growth_KiB"] = growth / 1024.0;
        state.counters["peak_MiB"] = MiB(static_cast<double>(peak));
        state.counters["kills"] = LongField("kills");
        state.counters["agree"] = agree ? 1 : 0;
        BenchSupport::EndClientRun();
    }
    child.Stop();
    clock->~SharedClock();
    ::munmap(page, sizeof(SharedClock));
    if (made)
    {
        fs::remove_all(folder);
    }
    Brannock::Engine::Utilities::ClientState::ResetAll();
}
BENCHMARK(HourOfPlay)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
} // namespace

BENCHMARK_MAIN();
