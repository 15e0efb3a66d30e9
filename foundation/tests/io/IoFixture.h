#pragma once

#include "foundation/http/HttpClient.h"
#include "foundation/io/DownloadManager.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/MainThread.h"
#include "stage/app/Device.h"
#include "stage/core/World.h"
#include "stage/scene/Scene.h"
#include "stage/time/WallClock.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh world with temporary persistent and streaming-assets folders, logging on (console only),
// MainThread polling the HTTP client each frame and a DownloadManager.
class IoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Stage::WorldOptions options;
        options.EchoConsole = false;
        options.Device.PersistentDataPath = m_Persistent.Path();
        options.Device.StreamingAssetsPath = m_Streaming.Path();
        m_World = std::make_unique<Stage::World>(options);
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::Initliaize();
        Stage::SceneObject& services = Stage::Scene::CreateObject("Services");
        services.AddComponent<Brannock::Engine::Utilities::MainThread>();
        m_Downloads = &services.AddComponent<Brannock::Engine::Utilities::DownloadManager>();
        Brannock::Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(5));
    }

    void TearDown() override
    {
        Brannock::Engine::Http::HttpClient::Instance().AbortAll();
        Brannock::Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(0));
        m_World.reset();
        Brannock::Engine::Utilities::BKDebug::SetEnable(false);
    }

    std::size_t ErrorsContaining(const std::string& text) const
    {
        std::size_t count = 0;
        for (auto& message : m_World->Console().Messages())
        {
            if (message.Type != Stage::LogType::Log && message.Message.find(text) != std::string::npos)
            {
                ++count;
            }
        }
        return count;
    }

    TestSupport::TempFolder m_Persistent;
    TestSupport::TempFolder m_Streaming;
    std::unique_ptr<Stage::World> m_World;
    Brannock::Engine::Utilities::DownloadManager* m_Downloads = nullptr;
};
