#include "net/TCPCmdHandler.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/BehaviourExtensions.h"
#include "foundation/runtime/MainThread.h"
#include "net/ConnectionHooks.h"

#include <array>
#include <exception>

namespace Brannock::Engine::Network
{

namespace
{

constexpr int SlotCount = 106;

std::array<TCPCmdHandler::CommandHandler, SlotCount>& Handlers()
{
    static std::array<TCPCmdHandler::CommandHandler, SlotCount> handlers;
    return handlers;
}

constexpr bool Handled(int id)
{
    if (id < 5 || id > 105)
    {
        return false;
    }
    switch (id)
    {
    case 6:  // enter map: sent only
    case 11: // position sync: sent only
    case 21:
    case 24:
    case 27: // click on object: sent only
    case 49: // auto path: sent only
    case 74:
    case 94: // change title: sent only
        return false;
    default:
        return true;
    }
}

void Quit()
{
    const auto& hooks = ConnectionHooks::Current();
    if (hooks.QuitApplication)
    {
        hooks.QuitApplication();
    }
}

void Reconnect()
{
    const auto& hooks = ConnectionHooks::Current();
    if (hooks.DestroyWorld)
    {
        hooks.DestroyWorld();
    }
    Logic::SessionData::SetTotalReconnectedTimes(Logic::SessionData::TotalReconnectedTimes() + 1);
    auto open = []
    {
        const auto& current = ConnectionHooks::Current();
        if (current.NewTCPGame)
        {
            current.NewTCPGame(Logic::SessionData::ServerIP().value_or(std::string()), Logic::SessionData::ServerPort(),
                               Logic::SessionData::Type());
        }
    };
    if (auto* mainThread = Utilities::MainThread::Instance())
    {
        (void)Utilities::Extensions::BehaviourExtensions::ExecuteSkipFrames(*mainThread, 2, open);
    }
    else
    {
        open();
    }
}

} // namespace

bool TCPCmdHandler::IsHandledCommand(int packetID)
{
    return Handled(packetID);
}

bool TCPCmdHandler::SetHandler(TCPGameServerCmds cmd, CommandHandler handler)
{
    const int id = static_cast<int>(cmd);
    if (!Handled(id))
    {
        return false;
    }
    Handlers()[static_cast<std::size_t>(id)] = std::move(handler);
    return true;
}

void TCPCmdHandler::ClearHandlers()
{
    Handlers() = {};
}

void TCPCmdHandler::ProcessCmd(int packetID, std::span<const std::uint8_t> data)
{
    if (!Handled(packetID))
    {
        return;
    }
    const auto& handler = Handlers()[static_cast<std::size_t>(packetID)];
    if (!handler)
    {
        return;
    }
    try
    {
        handler(data);
    }
    catch (const std::exception& e)
    {
        Utilities::BKDebug::LogException(e);
    }
    catch (...)
    {
        Utilities::BKDebug::LogException(std::current_exception());
    }
}

void TCPCmdHandler::OnGameDisconnected()
{
    try
    {
        const auto& hooks = ConnectionHooks::Current();
        hooks.CloseWaiting();
        if (Logic::SessionData::TotalReconnectedTimes() <= 0)
        {
            hooks.MessageBox("Kết nối tới máy chủ bị ngắt, có muốn thử kết nối lại không?", Reconnect, Quit, true);
        }
        else
        {
            hooks.MessageBox("Kết nối tới máy chủ không thành công. Hãy thử thoát Game và đăng nhập lại!", Quit, {},
                             false);
        }
    }
    catch (...)
    {
        // Nothing more can be shown.
    }
}

} // namespace Brannock::Engine::Network
