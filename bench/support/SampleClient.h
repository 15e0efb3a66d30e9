#pragma once

// What the benchmarks of the whole client share: its world over the sample content and the end of a run.
// A bench that includes this defines CLIENT_SAMPLE_CONTENT_DIR, the sample content's folder.

#include "foundation/http/HttpClient.h"
#include "script/LuaSystemManager.h"
#include "stage/core/WorldOptions.h"
#include "stage/time/ManualClock.h"

#include <memory>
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

} // namespace BenchSupport
