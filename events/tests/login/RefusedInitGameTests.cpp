// A refused init-game: the box with the reply's text, and its OK back to the server list.
#include "data/protocol/KeyValue.h"
#include "data/records/RoleData.h"
#include "data/session/SessionData.h"
#include "events/EventSeams.h"
#include "events/TCPGameEventProcessor.h"
#include "gui/tests/screens/GuiFixture.h"
#include "net/DataHelper.h"
#include "net/LoginData.h"
#include "net/TCPCmdHandler.h"
#include "net/TCPGame.h"

#include <gtest/gtest.h>

namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Engine::Network::LoginData;
using Brannock::Engine::Network::TCPCmdHandler;
using Brannock::Engine::Network::TCPGame;
using Brannock::Game::Network::EventSeams;
using Brannock::Game::Network::TCPGameEventProcessor;
using Brannock::Game::Network::Data::KeyValue;
using Brannock::Game::Network::Data::RoleData;

// Runs the refusal through the command switch, a scripted message box and the event hooks. Box and
// hooks write to one script-side log, so a single string shows both what happened and in which
// order.
class RefusedInitGameTest : public Brannock::LuaSystem::Testing::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        Load({{"MessageBox",
               "function MessageBox:Initialize(title, message, ok, cancel)\n"
               "  record(title .. '|' .. message .. '|' .. type(cancel))\n"
               "  pressOK = ok\n"
               "end",
               ""}});
        TCPGameEventProcessor::Register();
        EventSeams::Get().LoadLoginMap = [] { Run("record('login map')"); };
        EventSeams::Get().ShowSelectServer = [] { Run("record('server list')"); };
        // The role id and the connection exist beforehand so that their removal after OK can be
        // observed.
        LoginData::SetRoleID(1001);
        Stage::Scene::CreateObject("TCPGame").AddComponent<TCPGame>();
    }
    void TearDown() override
    {
        TCPCmdHandler::ClearHandlers();
        GuiFixture::TearDown();
    }
    // Runs a script chunk and turns a script error into a test failure, which would otherwise pass
    // unnoticed.
    static void Run(const char* chunk)
    {
        const auto result =
            Brannock::LuaSystem::Binding::RunChunk(Brannock::LuaSystem::LuaSystemManager::LuaEnv(), chunk, "=hook");
        EXPECT_TRUE(result.Ok()) << result.Error();
    }

    // Encodes a reply and hands it over as command 5. A null role stands for a reply without one.
    static void Reply(int key, std::shared_ptr<RoleData> role)
    {
        KeyValue<std::shared_ptr<RoleData>> reply;
        reply.Key = key;
        reply.Value = std::move(role);
        const auto bytes = Server::Tools::DataHelper::ObjectToBytes(reply);
        ASSERT_TRUE(bytes.has_value());
        TCPCmdHandler::ProcessCmd(5, *bytes);
    }
};

TEST_F(RefusedInitGameTest, TheBoxShowsTheReplysTextAndOKGoesToTheServerList)
{
    // A reply that carries a role shows its name, whatever it is; one without a role the fixed text.
    struct Case
    {
        bool CarriesRole;
        // Null leaves the role's name unset; the box then shows an empty message, as for an empty
        // name.
        const char* Name;
        const char* Shown;
    };
    for (const Case& c :
         {Case{false, nullptr, "Bạn hiện không thể đăng nhập vào hệ thống. Hãy thử lại sau."},
          Case{true, "Máy chủ đang bảo trì", "Máy chủ đang bảo trì"}, Case{true, "", ""}, Case{true, nullptr, ""}})
    {
        Run("calls = {}");
        std::shared_ptr<RoleData> role;
        if (c.CarriesRole)
        {
            role = std::make_shared<RoleData>();
            if (c.Name != nullptr)
            {
                role->RoleName = c.Name;
            }
        }
        Reply(-1, role);
        // The box's script starts in the next frame.
        Step();
        // The trailing nil shows that the box gets no cancel callback.
        EXPECT_EQ(Calls(), std::string("Thông báo|") + c.Shown + "|nil");
        // A refused reply must not leave its role in the session.
        EXPECT_EQ(SessionData::RoleData(), nullptr);
    }
    Run("calls = {}");
    Run("pressOK()");
    EXPECT_EQ(Calls(), "login map server list");
    EXPECT_EQ(LoginData::RoleID(), -1);
    // The connection is checked only after another frame has run.
    Step();
    EXPECT_EQ(TCPGame::Instance(), nullptr);
}
} // namespace
