// One whole client frame in the game, over the real start scene as the client builds it: the headless
// player of the sample content goes through patching, log-in and role creation against the local world
// and enters the map with the in-game screen ("MainUI") open. On entering the map the game server also
// brings a crowd into view around the leader, in one packet as a server does (player roles, their pets,
// monsters and NPCs, 3:3:3:1, each with its name plate), and takes the client's load reports of them. The
// crowd is 500, 1,000 and 2,000 objects. Each benchmark iteration is one frame of 1/60 s.
//
// For each crowd it prints the median, the 99th percentile and the slowest frame, in wall time and in the
// main thread's CPU time, the cost per object of the median frame, and the allocations (operator new,
// counted below) of an ordinary (the median) frame and of the slowest one. The goals at 500 objects: a
// 99th percentile under 2 ms, no frame above 2 ms of thread CPU time (the once-a-second checks included),
// and under 100 allocations in an ordinary frame.
#include "app/Pregame.h"
#include "app/StartScene.h"
#include "bench/support/SampleClient.h"
#include "data/records/GC_NewObjects.h"
#include "data/records/RoleUpdateVision_Player.h"
#include "data/session/SessionData.h"
#include "foundation/http/HttpClient.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "net/DataHelper.h"
#include "net/TCPGame.h"
#include "net/TCPGameServerCmds.h"
#include "script/LuaSystemManager.h"
#include "stage/core/Console.h"
#include "stage/core/World.h"
#include "tools/localworld/LocalAccountService.h"
#include "tools/localworld/LocalGameServer.h"
#include "tools/localworld/LocalLoginServer.h"
#include "tools/localworld/LocalPatchService.h"
#include "tools/localworld/LocalWorldState.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace
{
std::atomic<std::uint64_t> s_Allocations{0};

void* Allocate(std::size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded))
    {
        return memory;
    }
    throw std::bad_alloc();
}
} // namespace

// Every allocation of the process goes through these, so a frame's count is the difference of the
// counter around it (the local world's threads allocate too, but they sleep while the frame runs, apart
// from the odd answer).
void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

namespace
{
namespace fs = std::filesystem;
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::TCPGameServerCmds;
namespace Data = Brannock::Game::Network::Data;

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int FramesTimed = 600;

// The sample player, stopped at the in-game screen: it neither fights nor goes back to login.
std::string PlayerScript()
{
    std::ifstream in(fs::path(CLIENT_SAMPLE_CONTENT_DIR) / "Interface/Player.lua");
    std::ostringstream text;
    text << in.rdbuf();
    return "Player.Patience = 1000000; Player.ScreenPatience = 10000000; Player.StopInGame = true\n" + text.str();
}

template <class T> void Send(LocalWorld::Session& session, TCPGameServerCmds cmd, const T& record)
{
    if (const auto bytes = Server::Tools::DataHelper::ObjectToBytes(record))
    {
        session.Send(static_cast<int>(cmd), *bytes);
    }
}

constexpr int MapSize = 1000;
constexpr int CrowdFirstRoleID = 300001;
constexpr int CrowdFirstPetID = 400001;
constexpr int CrowdFirstMonsterID = 500001;
constexpr int CrowdFirstNPCID = 600001;

// The crowd of one run: roles, pets and monsters three tenths each, NPCs the rest.
struct Crowd
{
    int Roles = 0;
    int Pets = 0;
    int Monsters = 0;
    int NPCs = 0;

    explicit Crowd(int size) : Roles(size * 3 / 10), Pets(size * 3 / 10), Monsters(size * 3 / 10)
    {
        NPCs = size - Roles - Pets - Monsters;
    }
    [[nodiscard]] int Size() const { return Roles + Pets + Monsters + NPCs; }
    // A grid of at least 25 columns, 24 units apart while it fits in the map.
    [[nodiscard]] int Columns() const
    {
        int columns = 25;
        while (columns * columns < Size())
        {
            ++columns;
        }
        return columns;
    }
    [[nodiscard]] int Spacing() const { return std::min(24, (MapSize - 20) / (Columns() - 1)); }
};

// The local game server with a crowd: on every enter-map it also sends the crowd on a grid around the
// leader, and it takes the client's load reports of them.
class CrowdGameServer : public LocalWorld::LocalGameServer
{
public:
    CrowdGameServer(LocalWorld::LocalWorldState& state, int crowd) : LocalGameServer(state), m_Crowd(crowd) {}

    bool Handle(LocalWorld::Session& session, const LocalWorld::ClientPacket& packet, std::string& refusal) override
    {
        if (packet.Cmd == static_cast<int>(TCPGameServerCmds::CMD_OBJECT_LOAD_ALREADY) && InCrowd(packet.Text()))
        {
            return true;
        }
        const bool handled = LocalGameServer::Handle(session, packet, refusal);
        if (handled && packet.Cmd == static_cast<int>(TCPGameServerCmds::CMD_ENTER_MAP))
        {
            SendCrowd(session);
        }
        return handled;
    }

private:
    bool InCrowd(const std::string& text) const
    {
        std::int64_t id = 0;
        for (const char c : text)
        {
            if (c < '0' || c > '9' || id > 2000000000)
            {
                return false;
            }
            id = id * 10 + (c - '0');
        }
        const auto within = [id](std::int64_t first, int count) { return id >= first && id < first + count; };
        return within(CrowdFirstRoleID, m_Crowd.Roles) ||
               within(SessionData::ToPetSceneID(CrowdFirstPetID), m_Crowd.Pets) ||
               within(CrowdFirstMonsterID, m_Crowd.Monsters) || within(CrowdFirstNPCID, m_Crowd.NPCs);
    }

    void SendCrowd(LocalWorld::Session& session)
    {
        const Position leader = LeaderPosition();
        const int columns = m_Crowd.Columns();
        const int spacing = m_Crowd.Spacing();
        const int rows = (m_Crowd.Size() + columns - 1) / columns;
        const int left = std::clamp(leader.X - columns / 2 * spacing, 10, MapSize - 10 - (columns - 1) * spacing);
        const int bottom = std::clamp(leader.Y - rows / 2 * spacing, 10, MapSize - 10 - (rows - 1) * spacing);
        int spot = 0;
        const auto place = [&](std::int32_t& x, std::int32_t& y)
        {
            x = left + spot % columns * spacing;
            y = bottom + spot / columns * spacing;
            ++spot;
        };
        Data::RoleUpdateVision_Player vision;
        vision.ToAddRoles.emplace();
        vision.ToAddPets.emplace();
        for (int i = 0; i < m_Crowd.Roles; ++i)
        {
            auto role = std::make_shared<Data::RoleDataMini>();
            role->RoleID = CrowdFirstRoleID + i;
            role->Name = "Hiệp khách " + std::to_string(i + 1);
            role->Level = 10 + i % 40;
            role->HP = 400;
            role->MaxHP = 400;
            place(role->PosX, role->PosY);
            vision.ToAddRoles->push_back(role);
        }
        for (int i = 0; i < m_Crowd.Pets; ++i)
        {
            auto pet = std::make_shared<Data::PetDataMini>();
            pet->RoleID = SessionData::ToPetSceneID(CrowdFirstPetID + i);
            pet->DbID = CrowdFirstPetID + i;
            pet->ResID = 3001;
            pet->OwnerID = CrowdFirstRoleID + i % std::max(1, m_Crowd.Roles);
            pet->Name = "Hồ ly " + std::to_string(i + 1);
            pet->Level = 5;
            pet->HP = 100;
            pet->MaxHP = 100;
            place(pet->PosX, pet->PosY);
            vision.ToAddPets->push_back(pet);
        }
        Send(session, TCPGameServerCmds::CMD_UPDATE_VISION_PLAYERS, vision);

        Data::GC_NewObjects objects;
        objects.Monsters.emplace();
        objects.NPCs.emplace();
        for (int i = 0; i < m_Crowd.Monsters; ++i)
        {
            auto monster = std::make_shared<Data::GC_MonsterData>();
            monster->RoleID = CrowdFirstMonsterID + i;
            monster->TemplateID = 2001;
            monster->Name = "Sói xám " + std::to_string(i + 1);
            monster->HP = 120;
            monster->MaxHP = 120;
            monster->Level = 5;
            monster->MoveSpeed = 80;
            monster->CanAttack = true;
            place(monster->PosX, monster->PosY);
            objects.Monsters->push_back(monster);
        }
        for (int i = 0; i < m_Crowd.NPCs; ++i)
        {
            auto npc = std::make_shared<Data::GC_NPCData>();
            npc->RoleID = CrowdFirstNPCID + i;
            npc->ResID = i % 2 == 0 ? 5001 : 5003;
            npc->Name = "Dân làng " + std::to_string(i + 1);
            npc->MinimapName = npc->Name;
            npc->VisibleOnMinimap = true;
            place(npc->PosX, npc->PosY);
            objects.NPCs->push_back(npc);
        }
        Send(session, TCPGameServerCmds::CMD_NEW_OBJECTS, objects);
    }

    Crowd m_Crowd;
};

// The local world as LocalWorld::World puts it together, with the crowd's game server.
struct CrowdWorld
{
    explicit CrowdWorld(int crowd) : Game(State, crowd) {}

    LocalWorld::LocalWorldState State;
    LocalWorld::LocalLoginServer Login{State};
    CrowdGameServer Game;
    LocalWorld::LocalGameServer SwitchGame{State, "game2"};
    LocalWorld::LocalAccountService Account{State};
    LocalWorld::LocalPatchService Patch;
    std::string Error;

    bool Start()
    {
        if (!Game.Start(0) || !SwitchGame.Start(0))
        {
            Error = "game server: " + Game.StartError() + SwitchGame.StartError();
            return false;
        }
        Game.AttachLogin(&Login);
        State.SetLoginAddress("127.0.0.1", Game.Port());
        if (!Account.Start(0))
        {
            Error = "account service: " + Account.StartError();
            return false;
        }
        Patch.SetAccountServiceBase("http://127.0.0.1:" + std::to_string(Account.Port()));
        if (!Patch.Start(0))
        {
            Error = "patch service: " + Patch.StartError();
            return false;
        }
        return true;
    }
    void Stop()
    {
        Account.Stop();
        Game.Stop();
        SwitchGame.Stop();
        Patch.Stop();
    }
};

std::size_t SpritesInView()
{
    return Brannock::Game::Logic::ObjectManager::FindSprites([](const auto&) { return true; }).size();
}

// The CPU time of the calling thread, in milliseconds.
double ThreadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct FrameSample
{
    double WallMs = 0.0;
    double CpuMs = 0.0;
    std::uint64_t Allocations = 0;
};

// The value at that fraction of the sorted values (0.5: the median, 0.99: the 99th percentile).
template <class T> T Percentile(std::vector<T> values, double fraction)
{
    if (values.empty())
    {
        return T{};
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void Report(benchmark::State& state, const std::vector<FrameSample>& frames, std::size_t objects)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<std::uint64_t> allocations;
    for (const FrameSample& frame : frames)
    {
        wall.push_back(frame.WallMs);
        cpu.push_back(frame.CpuMs);
        allocations.push_back(frame.Allocations);
    }
    const auto slowest = std::max_element(
        frames.begin(), frames.end(), [](const FrameSample& a, const FrameSample& b) { return a.WallMs < b.WallMs; });
    const double median = Percentile(wall, 0.5);
    const double p99 = Percentile(wall, 0.99);
    const double cpuMedian = Percentile(cpu, 0.5);
    const double cpuP99 = Percentile(cpu, 0.99);
    const double cpuSlowest = cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end());
    const std::uint64_t ordinaryAllocations = Percentile(allocations, 0.5);
    const std::uint64_t mostAllocations =
        allocations.empty() ? 0 : *std::max_element(allocations.begin(), allocations.end());
    const double perObjectUs = objects == 0 ? 0.0 : median * 1000.0 / static_cast<double>(objects);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = slowest->WallMs;
    state.counters["cpu_median_ms"] = cpuMedian;
    state.counters["cpu_p99_ms"] = cpuP99;
    state.counters["cpu_max_ms"] = cpuSlowest;
    state.counters["allocs_ordinary"] = static_cast<double>(ordinaryAllocations);
    state.counters["allocs_slowest"] = static_cast<double>(slowest->Allocations);
    state.counters["us_per_object"] = perObjectUs;
    state.counters["sprites"] = static_cast<double>(objects);
    std::printf("client frame, %zu sprites in view, %zu frames:\n"
                "  wall        median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms (%.2f us per object)\n"
                "  thread CPU  median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms\n"
                "  allocations ordinary frame %llu, slowest frame %llu, most in a frame %llu\n",
                objects, frames.size(), median, p99, slowest->WallMs, perObjectUs, cpuMedian, cpuP99, cpuSlowest,
                static_cast<unsigned long long>(ordinaryAllocations),
                static_cast<unsigned long long>(slowest->Allocations),
                static_cast<unsigned long long>(mostAllocations));
}

void ClientFrame(benchmark::State& state)
{
    const int crowd = static_cast<int>(state.range(0));
    Brannock::LuaSystem::LuaSystemManager::Shutdown();
    Brannock::Engine::Utilities::ClientState::ResetAll();
    CrowdWorld local(crowd);
    if (!local.Start())
    {
        state.SkipWithError(local.Error.c_str());
        local.Stop();
        return;
    }
    const fs::path data = fs::temp_directory_path() / ("client-frame-bench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    {
        Stage::World world(BenchSupport::SampleWorldOptions(data.string()));
        // Failures are shown: a frame that fails part-way is no frame worth timing.
        world.Console().SetSink(
            [](const Stage::ConsoleMessage& message)
            {
                if (message.Type == Stage::LogType::Error || message.Type == Stage::LogType::Exception ||
                    message.Type == Stage::LogType::Assert)
                {
                    std::fprintf(stderr, "[client] %s\n", message.Message.c_str());
                }
            });
        Brannock::Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(1));
        const auto scene = Brannock::Game::Logic::StartScene::Build();
        scene.Flow->PatchServiceURL = local.Patch.BaseUrl();
        scene.Flow->ScriptsLoaded = BenchSupport::InstallPlayer(PlayerScript(), "Player.lua");
        const auto inGame = [crowd]
        {
            const auto current = Brannock::Game::Objects::GScene::Current();
            return current != nullptr && current->IsReady() && current->Leader != nullptr &&
                   Brannock::LuaSystem::API::LuaSystemAPI_GUI::MainFindUI("MainUI") != nullptr &&
                   SpritesInView() > static_cast<std::size_t>(crowd);
        };
        if (!world.StepUntil(inGame, 5000000, FrameSeconds))
        {
            state.SkipWithError("the player did not get into the game");
        }
        else
        {
            // Two seconds for the models, plates and the first round of every periodic check.
            world.StepFrames(120, FrameSeconds);
            const std::size_t objects = SpritesInView();
            if (!local.Game.Refusals().empty())
            {
                std::fprintf(stderr, "the game server refused: %s\n", local.Game.Refusals().front().c_str());
            }

            std::vector<FrameSample> frames;
            frames.reserve(FramesTimed);
            for (auto _ : state)
            {
                const std::uint64_t before = s_Allocations.load(std::memory_order_relaxed);
                const double cpuStart = ThreadCpuMs();
                const auto start = std::chrono::steady_clock::now();
                world.Step(FrameSeconds);
                const auto end = std::chrono::steady_clock::now();
                const double cpuEnd = ThreadCpuMs();
                frames.push_back({std::chrono::duration<double, std::milli>(end - start).count(), cpuEnd - cpuStart,
                                  s_Allocations.load(std::memory_order_relaxed) - before});
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            }
            Report(state, frames, objects);
        }
        if (Brannock::Engine::Network::TCPGame* game = Brannock::Engine::Network::TCPGame::Instance())
        {
            game->Destroy(true);
        }
        BenchSupport::EndClientRun();
    }
    local.Stop();
    fs::remove_all(data);
    Brannock::Engine::Utilities::ClientState::ResetAll();
}
BENCHMARK(ClientFrame)
    ->ArgName("objects")
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(FramesTimed);
} // namespace

BENCHMARK_MAIN();
