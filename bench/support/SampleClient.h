#pragma once

// What the benchmarks of the whole client share: its world over the sample content and the end of a run.
// A bench that includes this defines CLIENT_SAMPLE_CONTENT_DIR, the sample content's folder.

#include "foundation/http/HttpClient.h"
#include "main/PlayerHost.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "stage/core/WorldOptions.h"
#include "stage/time/ManualClock.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#ifndef CLIENT_SAMPLE_CONTENT_DIR
#error "CLIENT_SAMPLE_CONTENT_DIR names the sample content's folder"
#endif

namespace BenchSupport
{

// A headless world over the sample content: a manual clock the bench steps, no console echo, `dataFolder`
// as the persistent data.
inline Stage::WorldOptions SampleWorldOptions(const std::string& dataFolder)
{
    Stage::WorldOptions options;
    options.Clock = std::make_shared<Stage::ManualClock>();
    options.EchoConsole = false;
    options.Device.PersistentDataPath = dataFolder;
    options.Device.StreamingAssetsPath = CLIENT_SAMPLE_CONTENT_DIR;
    return options;
}

// Ends what a run of the client leaves going, before its world goes: the HTTP requests and the scripts.
inline void EndClientRun()
{
    Brannock::Engine::Http::HttpClient::Instance().AbortAll();
    Brannock::LuaSystem::LuaSystemManager::Shutdown();
}

// What the flow runs once the scripts are loaded: the player script installed under `chunkName`, its
// failures on stderr.
inline std::function<void()> InstallPlayer(std::string script, std::string chunkName)
{
    return [script = std::move(script), chunkName = std::move(chunkName)]
    {
        Brannock::Client::PlayerHost::Install(
            script, chunkName, [](const std::string&) {},
            [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    };
}

// The whole text of a file; empty when it cannot be read.
inline std::string ReadFile(const char* path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a chunk of script in the client's script state, under the chunk name `name` (its errors are the
// client's to report).
inline void RunLua(const std::string& chunk, const char* name)
{
    (void)Brannock::LuaSystem::Binding::RunChunk(Brannock::LuaSystem::LuaSystemManager::LuaEnv(), chunk.c_str(), name);
}

// A number of the player script's global table `table` (a boolean as 1 or 0); -1 when it is not one.
inline double PlayerNumber(const char* table, const char* field)
{
    lua_State* L = Brannock::LuaSystem::LuaSystemManager::LuaEnv();
    if (L == nullptr)
    {
        return -1;
    }
    Brannock::LuaSystem::Binding::StackGuard guard(L);
    lua_getglobal(L, table);
    if (!lua_istable(L, -1))
    {
        return -1;
    }
    lua_getfield(L, -1, field);
    if (lua_isboolean(L, -1))
    {
        return lua_toboolean(L, -1) != 0 ? 1 : 0;
    }
    return lua_isnumber(L, -1) != 0 ? lua_tonumber(L, -1) : -1;
}

} // namespace BenchSupport
