#pragma once

#include "foundation/http/HttpClient.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/MainThread.h"
#include "stage/app/Device.h"
#include "stage/core/World.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

// A fresh client on a fresh engine world: the client's process-wide state reset before and after,
// temporary persistent and streaming-assets folders, console captured, logging on (console only), and a
// "Services" object whose MainThread moves the HTTP transfers on each frame (waiting a little for the
// loopback server's sockets). Override `AdjustOptions` to change the options before the world is made.
class FoundationFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Brannock::Engine::Utilities::ClientState::ResetAll();
        Stage::WorldOptions options;
        options.EchoConsole = false;
        options.Device.PersistentDataPath = m_Persistent.Path();
        options.Device.StreamingAssetsPath = m_Streaming.Path();
        AdjustOptions(options);
        m_World = std::make_unique<Stage::World>(options);
        Brannock::Engine::Utilities::BKDebug::SetEnable(true);
        Brannock::Engine::Utilities::BKDebug::Initliaize();
        m_Services = &Stage::Scene::CreateObject("Services");
        m_MainThread = &m_Services->AddComponent<Brannock::Engine::Utilities::MainThread>();
        Brannock::Engine::Http::HttpClient::Instance().SetFrameWait(std::chrono::milliseconds(5));
    }

    void TearDown() override
    {
        // Transfers still running report their end while the world that waits for them exists.
        Brannock::Engine::Http::HttpClient::Instance().AbortAll();
        m_World.reset();
        Brannock::Engine::Utilities::ClientState::ResetAll();
    }

    virtual void AdjustOptions(Stage::WorldOptions& options) { (void)options; }

    Stage::Testing::TempFolder m_Persistent;
    Stage::Testing::TempFolder m_Streaming;
    std::unique_ptr<Stage::World> m_World;
    Stage::SceneObject* m_Services = nullptr;
    Brannock::Engine::Utilities::MainThread* m_MainThread = nullptr;
};
