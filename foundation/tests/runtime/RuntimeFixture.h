#pragma once

#include "foundation/http/HttpClient.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/LogServiceManager.h"
#include "foundation/runtime/MainThread.h"
#include "foundation/runtime/StartupServices.h"
#include "stage/app/Device.h"
#include "stage/core/World.h"
#include "stage/scene/Scene.h"
#include "stage/time/WallClock.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A fresh engine world at 2025-03-03 09:05:07 local time (UTC+7), a temporary persistent folder,
// logging switched on, and the start-scene services of the runtime on one object.
class RuntimeFixture : public ::testing::Test
{
protected:
    using BKDebug = Brannock::Engine::Utilities::BKDebug;

    void SetUp() override
    {
        Stage::WorldOptions options;
        options.EchoConsole = false;
        options.WallClockStartUtcMicros = 1740967507LL * 1000000;
        options.UtcOffsetMinutes = 420;
        options.Device.PersistentDataPath = m_Persistent.Path();
        options.Device.StreamingAssetsPath = m_Streaming.Path();
        options.Device.Model = "Galaxy Tab";
        m_World = std::make_unique<Stage::World>(options);
        BKDebug::SetEnable(true);
        BKDebug::SetWriteToFile(true);
        BKDebug::Initliaize();
        Stage::SceneObject& services = Stage::Scene::CreateObject("Services");
        m_MainThread = &services.AddComponent<Brannock::Engine::Utilities::MainThread>();
        m_LogService = &services.AddComponent<Brannock::Engine::Utilities::LogServiceManager>();
        // Real sockets: let each frame wait a little for the loopback server.
        Brannock::Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(5));
    }

    void TearDown() override
    {
        Brannock::Engine::Http::HttpClient::Instance().AbortAll();
        Brannock::Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(0));
        m_World.reset();
        BKDebug::SetEnable(false);
        BKDebug::SetWriteToFile(false);
        Brannock::Engine::Utilities::StartupServices::Reset();
    }

    // Messages BKDebug itself wrote to the console.
    std::vector<Stage::ConsoleMessage> OwnMessages() const
    {
        std::vector<Stage::ConsoleMessage> own;
        for (auto& message : m_World->Console().Messages())
        {
            if (message.Origin == BKDebug::ConsoleOrigin)
            {
                own.push_back(message);
            }
        }
        return own;
    }

    TestSupport::TempFolder m_Persistent;
    TestSupport::TempFolder m_Streaming;
    std::unique_ptr<Stage::World> m_World;
    Brannock::Engine::Utilities::MainThread* m_MainThread = nullptr;
    Brannock::Engine::Utilities::LogServiceManager* m_LogService = nullptr;
};
