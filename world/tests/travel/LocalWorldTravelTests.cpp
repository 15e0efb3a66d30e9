/*
 * Sends change-map requests over a real TCP connection from a signed-in account and reads back
 * what the local game server recorded. One well-formed text must arrive among the leader commands,
 * and five malformed ones must each add a refusal that quotes the text.
 */
#include "net/TCPGame.h"
#include "net/tests/support/NetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using Brannock::Engine::Network::TCPGame;
using Brannock::Engine::Network::TCPGameServerCmds;

class LocalWorldTravelTest : public NetTesting::NetFixture
{
protected:
    void Connect()
    {
        // Counted before connecting, so that on a repeated call Settle waits for the new
        // connection's init text and is not satisfied by an earlier one.
        const auto inits = m_Local.Game.InitTexts().size();
        TCPGame::NewTCPGame("127.0.0.1", m_Local.Game.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
        ASSERT_TRUE(Settle([this, inits] { return m_Local.Game.InitTexts().size() > inits; }));
        ASSERT_NE(TCPGame::Instance(), nullptr);
    }
};

// Automatic travel's change-map request, "{map}:{x}:{y}", as the server checks it.
TEST_F(LocalWorldTravelTest, TheGameServerChecksTheChangeMapRequest)
{
    (void)SignIn(1);
    Connect();
    TCPGame::Instance()->SendPacket(TCPGameServerCmds::CMD_AUTO_PATH, std::string_view("2:100:100"));
    ASSERT_TRUE(Settle([this] { return !m_Local.Game.LeaderCommands().empty(); }));
    EXPECT_EQ(m_Local.Game.LeaderCommands().front().Cmd, 49);
    EXPECT_EQ(m_Local.Game.LeaderCommands().front().Text, "2:100:100");
    EXPECT_TRUE(m_Local.Game.OtherCommands().empty());

    // Each text breaks the form in its own way: map 0, a missing y, a negative x, an x that is no
    // number, and a fourth part.
    for (const std::string text : {"0:100:100", "2:100", "2:-5:100", "2:x:100", "2:100:100:1"})
    {
        SCOPED_TRACE(text);
        const auto before = m_Local.Game.Refusals().size();
        Connect();
        TCPGame::Instance()->SendPacket(TCPGameServerCmds::CMD_AUTO_PATH, std::string_view(text));
        ASSERT_TRUE(Settle([this, before] { return m_Local.Game.Refusals().size() > before; }));
        EXPECT_NE(m_Local.Game.Refusals().back().find(text), std::string::npos) << m_Local.Game.Refusals().back();
    }
    // Still only the valid request from the start, so no refused text was recorded as a command.
    EXPECT_EQ(m_Local.Game.LeaderCommands().size(), 1u);
}

} // namespace
