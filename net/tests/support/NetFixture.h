#pragma once

#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "foundation/http/HttpClient.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/MainThread.h"
#include "net/ConnectionHooks.h"
#include "net/LoginData.h"
#include "net/TCPCmdHandler.h"
#include "net/TCPPing.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/WorldFixture.h"
#include "tools/localworld/LocalWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace NetTesting
{

// A world with the main-thread queue, the connection hooks recording what they were asked to show, and the
// local world on loopback ports. Frames that wait for a socket step with no game time (dt 0), so only the
// network thread moves on meanwhile; frames that pass time step it explicitly.
class NetFixture : public Stage::Testing::WorldFixture
{
protected:
    static constexpr const char* AppKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

    void AdjustOptions(Stage::WorldOptions& options) override
    {
        options.Device.Model = "Pixel 7";
        options.Device.Name = "Máy của Lan";
        options.Device.OperatingSystem = "Android OS 14";
    }

    void SetUp() override
    {
        Brannock::Engine::Utilities::ClientState::ResetAll();
        WorldFixture::SetUp();
        using namespace Brannock::Engine;
        Logic::SessionData::Reset();
        Logic::Global::SetRandomAppKey(AppKey);
        Logic::Global::SetDeviceUniqueID("device-1");
        auto& hooks = Network::ConnectionHooks::Current();
        hooks.ShowWaitingBox = [this](const std::string& message) { m_Boxes.push_back("wait:" + message); };
        hooks.CloseWaitingBox = [this] { m_Boxes.push_back("close"); };
        hooks.ShowMessageBox = [this](const std::string& message, std::function<void()> onOk,
                                      std::function<void()> onCancel, bool withCancel)
        {
            m_Boxes.push_back((withCancel ? "ask:" : "box:") + message);
            m_Ok = std::move(onOk);
            m_Cancel = std::move(onCancel);
        };
        hooks.DestroyWorld = [this] { ++m_WorldTeardowns; };
        hooks.QuitApplication = [this] { ++m_Quits; };
        Stage::Scene::CreateObject("Services").AddComponent<Utilities::MainThread>();
        ASSERT_TRUE(m_Local.Start());
    }

    void TearDown() override
    {
        m_Local.Stop();
        Brannock::Engine::Http::HttpClient::Instance().AbortAll();
        Brannock::Engine::Network::ConnectionHooks::Reset();
        Brannock::Engine::Network::TCPCmdHandler::ClearHandlers();
        WorldFixture::TearDown();
        Brannock::Engine::Logic::SessionData::Reset();
        Brannock::Engine::Utilities::ClientState::ResetAll();
    }

    // Steps frames without game time until the predicate holds (sockets complete meanwhile).
    bool Settle(const std::function<bool()>& predicate) { return StepUntil(predicate, 2000000, 0.0); }

    // Signs an account of the local world in, as the account service and the role choice would.
    LocalWorld::Account SignIn(int roleCount = 2)
    {
        using Brannock::Engine::Network::LoginData;
        const auto account = m_Local.State.AddAccount("lan", "mật khẩu", roleCount);
        LoginData::SetUserID(account.UserID);
        LoginData::SetUsername(account.Username);
        LoginData::SetLoginToken(account.LoginToken);
        LoginData::SetVerifyToken(account.VerifyToken);
        LoginData::SetRoleID(account.Roles.front().RoleID);
        return account;
    }

    bool Shown(const std::string& box) const
    {
        for (const auto& b : m_Boxes)
        {
            if (b == box)
            {
                return true;
            }
        }
        return false;
    }

    LocalWorld::World m_Local;
    std::vector<std::string> m_Boxes;
    std::function<void()> m_Ok;
    std::function<void()> m_Cancel;
    int m_WorldTeardowns = 0;
    int m_Quits = 0;
};

} // namespace NetTesting
