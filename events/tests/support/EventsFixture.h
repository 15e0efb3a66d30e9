#pragma once

// The leader's scene of the world tests with the server-event frame registered, the event hooks recording
// what they are asked, and helpers that hand the command switch encoded payloads.

#include "data/session/SessionData.h"
#include "events/EventSeams.h"
#include "events/TCPGameEventProcessor.h"
#include "events/tests/support/PlainSpawners.h"
#include "net/DataHelper.h"
#include "net/TCPCmdHandler.h"
#include "stage/core/Console.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace EventsTesting
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::TCPCmdHandler;
using Brannock::Game::Network::EventSeams;
using Brannock::Game::Network::TCPGameEventProcessor;
using Cmd = Brannock::Engine::Network::TCPGameServerCmds;

class EventsTest : public WorldTesting::LeaderSceneTest
{
protected:
    void SetUp() override
    {
        LeaderSceneTest::SetUp();
        TCPGameEventProcessor::Register();
        // The world's own commands stay recorded.
        WorldTesting::WorldSeams::Get().Sender = m_Sender;
        EventSeams& seams = EventSeams::Get();
        seams.Spawners = std::make_shared<Brannock::Game::Network::PlainSpawners>();
        seams.DoJump = [this](Brannock::Game::Objects::GRole& role, std::int32_t id)
        { m_Calls.push_back("jump " + std::to_string(role.RoleID()) + " " + std::to_string(id)); };
        seams.DoCustomAction = [this](Brannock::Game::Objects::GRole& role, std::int32_t id, std::int32_t target,
                                      const std::string& sound, bool loop)
        {
            m_Calls.push_back("action " + std::to_string(role.RoleID()) + " " + std::to_string(id) + " " +
                              std::to_string(target) + " '" + sound + "' " + (loop ? "loop" : "once"));
        };
        seams.DoLeap = [this](Brannock::Game::Objects::GRole& role, float seconds)
        { m_Calls.push_back("leap " + std::to_string(role.RoleID()) + " " + std::to_string(seconds)); };
        seams.DisplayBuff = [this](Brannock::Game::Objects::GSprite& sprite, std::int32_t buff)
        { m_Calls.push_back("buff " + std::to_string(sprite.RoleID()) + " " + std::to_string(buff)); };
        seams.ShowUILoadingMap = [this](std::int32_t map) { m_Calls.push_back("loading " + std::to_string(map)); };
        seams.InstantiatePlayZone = [this] { m_Calls.push_back("play zone"); };
        seams.StopAutoPath = [this] { m_Calls.push_back("stop auto path"); };
        seams.StartAutoPath = [this](std::int32_t map, std::int32_t x, std::int32_t y)
        { m_Calls.push_back("auto path " + std::to_string(map) + " " + std::to_string(x) + " " + std::to_string(y)); };
    }
    void TearDown() override
    {
        TCPCmdHandler::ClearHandlers();
        LeaderSceneTest::TearDown();
    }

    static void Text(Cmd cmd, const std::string& text)
    {
        TCPCmdHandler::ProcessCmd(static_cast<int>(cmd),
                                  {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    template <class T> static void Record(Cmd cmd, const T& record)
    {
        const auto bytes = Server::Tools::DataHelper::ObjectToBytes(record);
        ASSERT_TRUE(bytes.has_value());
        TCPCmdHandler::ProcessCmd(static_cast<int>(cmd), *bytes);
    }

    // Error lines that name the command.
    std::size_t ErrorsNaming(const std::string& part) const
    {
        return CountContaining(Stage::LogType::Error, part) + CountContaining(Stage::LogType::Exception, part);
    }

    std::vector<std::string> m_Calls;
};

} // namespace EventsTesting
