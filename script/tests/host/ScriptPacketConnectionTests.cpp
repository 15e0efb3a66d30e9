/*
 * These tests send script packets over a real local connection, from the interpreter to a game
 * server in the same process and back. The server keeps the payloads of the script command and
 * leaves other commands to its base class. The fixture prepares the interpreter first, then starts
 * the server, signs in and waits for the connection, so a test can send at once. Arrival takes
 * time in both directions, so results are awaited with Settle and not read straight away.
 */
#include "net/DataHelper.h"
#include "net/TCPGame.h"
#include "net/tests/support/NetFixture.h"
#include "script/LuaSystemManager.h"
#include "tools/localworld/LocalGameServer.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <mutex>
#include <vector>

namespace
{
using Brannock::Engine::Network::TCPGame;
using Brannock::Engine::Network::TCPGameServerCmds;
using Brannock::LuaSystem::LuaHelper;
using Brannock::LuaSystem::LuaSystemManager;
namespace Binding = Brannock::LuaSystem::Binding;

// A game server of the local world that also keeps the script packets it receives.
class RecordingGameServer : public LocalWorld::LocalGameServer
{
public:
    using LocalGameServer::LocalGameServer;

    // Script packets are taken here and reported as handled without going to the base class. The
    // lock is needed because the server may add a packet while the test is polling Packets.
    bool Handle(LocalWorld::Session& session, const LocalWorld::ClientPacket& packet, std::string& refusal) override
    {
        if (packet.Cmd == static_cast<int>(TCPGameServerCmds::CMD_CLIENT_LUA))
        {
            std::lock_guard lock(m_Mutex);
            m_Packets.push_back(packet.Payload);
            return true;
        }
        return LocalGameServer::Handle(session, packet, refusal);
    }
    // Returns a copy made under the lock, so the caller can look through it while more packets
    // come in.
    std::vector<std::vector<std::uint8_t>> Packets() const
    {
        std::lock_guard lock(m_Mutex);
        return m_Packets;
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::vector<std::uint8_t>> m_Packets;
};

class ScriptPacketConnectionTest : public NetTesting::NetFixture
{
protected:
    // The server has to be started before its port is read for the connection. The final wait
    // lasts until the server has seen an init text, so tests begin with a session that is in use.
    void SetUp() override
    {
        NetFixture::SetUp();
        LuaSystemManager::Shutdown();
        LuaSystemManager::Initialize();
        LuaSystemManager::Reload();
        ASSERT_TRUE(m_Server.Start());
        SignIn();
        TCPGame::NewTCPGame("127.0.0.1", m_Server.Port(), TCPGame::ConnectType::CONNECT_DYNAMIC);
        ASSERT_TRUE(Settle([this] { return !m_Server.InitTexts().empty(); }));
    }
    // The server stops before the interpreter is shut down, the reverse of the order in which they
    // were started.
    void TearDown() override
    {
        m_Server.Stop();
        LuaSystemManager::Shutdown();
        NetFixture::TearDown();
    }

    RecordingGameServer m_Server{m_Local.State, "scripts"};
};

TEST_F(ScriptPacketConnectionTest, PacketsTravelBothWaysOnCommand100)
{
    lua_State* L = LuaSystemManager::LuaEnv();
    ASSERT_EQ(luaL_dostring(L, "function ReceivePacket(id, data) lastId, lastData = id, data end "
                               "return {a = 1}"),
              LUA_OK);
    const Binding::LuaRef table = Binding::LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    LuaSystemManager::SendPacketToServer(5, table);
    ASSERT_TRUE(Settle([this] { return !m_Server.Packets().empty(); }));
    // Field 1 the packet id, field 2 the table text.
    EXPECT_EQ(m_Server.Packets()[0], (std::vector<std::uint8_t>{0x08, 0x05, 0x12, 0x05, '{', 'a', '=', '1', '}'}));

    auto answer = std::make_shared<LuaHelper::LuaPacketData>();
    answer->PacketID = 9;
    answer->LuaString = "{b = 'ok'}";
    const auto bytes = Server::Tools::DataHelper::ObjectToBytes(answer);
    for (const auto& session : m_Server.Sessions())
    {
        session->Send(static_cast<int>(TCPGameServerCmds::CMD_CLIENT_LUA), *bytes);
    }
    // Until the answer arrives lastId is nil, which lua_tonumber reads as 0, so the check is
    // simply false and polling goes on. The script sets lastId and lastData in one statement, so
    // the data is there once the id is.
    ASSERT_TRUE(Settle(
        [L]
        {
            lua_getglobal(L, "lastId");
            const bool arrived = lua_tonumber(L, -1) == 9;
            lua_pop(L, 1);
            return arrived;
        }));
    ASSERT_EQ(luaL_dostring(L, "assert(lastData.b == 'ok')"), LUA_OK) << lua_tostring(L, -1);
}
} // namespace
