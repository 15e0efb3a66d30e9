#pragma once

// The whole client over the sample content against the local world: a World whose packaged folder is a
// copy of the built sample content, the start scene, and the local world's services on free ports with
// the patch service's address given to the flow. What the flow reports is kept with the frame it came in.

#include "app/Pregame.h"
#include "app/StartScene.h"
#include "foundation/http/HttpClient.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "stage/time/Time.h"
#include "testsupport/stage/WorldFixture.h"
#include "tools/localworld/LocalWorld.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::App::Testing
{
class ClientFixture : public Stage::Testing::WorldFixture
{
protected:
    using Pregame = Game::Logic::Pregame;

    void SetUp() override
    {
        WorldFixture::SetUp();
        LuaSystem::LuaSystemManager::Shutdown();
        Engine::Utilities::ClientState::ResetAll();
        Engine::Utilities::BKDebug::SetWriteToFile(false);
        std::filesystem::copy(CLIENT_SAMPLE_CONTENT_DIR, StreamingFolder().Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(m_Local.Start()) << m_Local.StartError();
        // The world's timed events keep the client's game time, as a device's frames keep the wall clock.
        m_Local.Game.StepTimersByHand();
        GetWorld().AddFrameObserver(
            [this](const Stage::FrameView& frame)
            {
                m_Local.Game.StepTimers(
                    std::chrono::microseconds(static_cast<long long>((frame.UnscaledTime - m_WorldTimersAt) * 1e6)));
                m_WorldTimersAt = frame.UnscaledTime;
            });
        Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(2));
    }
    void TearDown() override
    {
        m_Local.Stop();
        Engine::Http::HttpClient::Instance().AbortAll();
        LuaSystem::LuaSystemManager::Shutdown();
        WorldFixture::TearDown();
        Engine::Utilities::ClientState::ResetAll();
    }

    // Builds the start scene; the flow starts on the next frame. `script` (Lua) runs after every load of
    // the scripts, so a test can act on the screens through the Player relay.
    Pregame& Start(const std::string& script = {})
    {
        m_Scene = Game::Logic::StartScene::Build();
        Pregame& pregame = *m_Scene.Flow;
        pregame.PatchServiceURL = m_Local.Patch.BaseUrl();
        pregame.Report = [this](const std::string& line) { m_Reports.emplace_back(Stage::Time::FrameCount(), line); };
        if (!script.empty())
        {
            pregame.ScriptsLoaded = [script]
            {
                const auto result =
                    LuaSystem::Binding::RunChunk(LuaSystem::LuaSystemManager::LuaEnv(), script.c_str(), "=test player");
                ASSERT_TRUE(result.Ok()) << result.Error();
            };
        }
        return pregame;
    }
    Pregame& Flow() { return *m_Scene.Flow; }

    bool Settle(const std::function<bool()>& predicate, int maxFrames = 20000)
    {
        return StepUntil(predicate, maxFrames);
    }
    bool Reported(const std::string& line) const
    {
        return std::any_of(m_Reports.begin(), m_Reports.end(), [&](const auto& r) { return r.second == line; });
    }
    bool ReportedStart(const std::string& start) const
    {
        return std::any_of(m_Reports.begin(), m_Reports.end(),
                           [&](const auto& r) { return r.second.rfind(start, 0) == 0; });
    }
    // The frame of the first report that is the line; -1 when none is.
    std::int64_t FrameOf(const std::string& line) const
    {
        for (const auto& [frame, text] : m_Reports)
        {
            if (text == line)
            {
                return frame;
            }
        }
        return -1;
    }
    // Runs the Lua chunk in the client's interpreter; a chunk that fails fails the test.
    void Run(const std::string& code)
    {
        const auto result = LuaSystem::Binding::RunChunk(LuaSystem::LuaSystemManager::LuaEnv(), code.c_str(), "=test");
        ASSERT_TRUE(result.Ok()) << code << "\n" << result.Error();
    }
    // A Lua value as text.
    std::string Lua(const std::string& expression)
    {
        lua_State* L = LuaSystem::LuaSystemManager::LuaEnv();
        LuaSystem::Binding::StackGuard guard(L);
        const std::string chunk = "__value = tostring(" + expression + ")";
        if (!LuaSystem::Binding::RunChunk(L, chunk.c_str(), "=test").Ok())
        {
            return "<error>";
        }
        lua_getglobal(L, "__value");
        const char* text = lua_tostring(L, -1);
        return text == nullptr ? std::string() : text;
    }

    LocalWorld::World m_Local;
    // The game time up to which the local world's timers have been stepped.
    double m_WorldTimersAt = 0.0;
    Game::Logic::StartScene m_Scene;
    std::vector<std::pair<std::int64_t, std::string>> m_Reports;
};

// A test player over the Screens relay: it records what it sees (boxes as "Box(title|text)") into `seen`
// keeps the last screen of each name in `screens`, and answers boxes by the global `answer` ("ok", "cancel" or nil to
// leave them open).
inline const char* const RecordingPlayer = R"lua(
seen = {}
screens = {}
Player = {}
function Player.Opened(name, screen)
  screens[name] = screen
  if name == "MessageBox" then
    seen[#seen + 1] = "Box(" .. tostring(screen.title) .. "|" .. tostring(screen.message) .. ")"
  else
    seen[#seen + 1] = name
  end
end
function Player.Event(name, event, ...)
  seen[#seen + 1] = name .. ":" .. event .. ":" .. table.concat({...}, ",")
end
function Player.Act(name, screen)
  if name == "MessageBox" then
    lastBox = screen
    if answer == "ok" and screen.ok then screen.ok() elseif answer == "cancel" and screen.cancel then screen.cancel() end
  end
end
)lua";
} // namespace Brannock::App::Testing
