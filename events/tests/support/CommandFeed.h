#pragma once

// The server-event frame over a world fixture: registered on set-up (the world's own commands stay recorded
// by the fixture's sender, the plain spawners make the objects), its handlers cleared on tear-down, and
// helpers that hand the command switch payloads.

#include "events/EventSeams.h"
#include "events/TCPGameEventProcessor.h"
#include "events/tests/support/PlainSpawners.h"
#include "net/DataHelper.h"
#include "net/TCPCmdHandler.h"
#include "stage/core/Console.h"
#include "world/scene/WorldSeams.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace EventsTesting
{
using Brannock::Engine::Network::TCPCmdHandler;
using Brannock::Game::Network::EventSeams;
using Brannock::Game::Network::TCPGameEventProcessor;
using Cmd = Brannock::Engine::Network::TCPGameServerCmds;

template <class WorldFixture> class CommandFeed : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        TCPGameEventProcessor::Register();
        Brannock::Game::Objects::WorldSeams::Get().Sender = this->m_Sender;
        EventSeams::Get().Spawners = std::make_shared<Brannock::Game::Network::PlainSpawners>();
    }
    void TearDown() override
    {
        TCPCmdHandler::ClearHandlers();
        WorldFixture::TearDown();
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
    static void Raw(Cmd cmd, const std::vector<std::uint8_t>& bytes)
    {
        TCPCmdHandler::ProcessCmd(static_cast<int>(cmd), bytes);
    }

    // Error lines that name the part.
    std::size_t ErrorsNaming(const std::string& part) const
    {
        return this->CountContaining(Stage::LogType::Error, part) +
               this->CountContaining(Stage::LogType::Exception, part);
    }
};

} // namespace EventsTesting
