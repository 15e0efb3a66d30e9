/*
 * Routes a received command id and its bytes to the handler registered for it, and puts up the
 * prompt for a lost game connection. Registration and dispatch share one table and one id test, so
 * a handler can be stored just for ids that dispatch looks up. Text handlers are wrapped into byte
 * handlers, which leaves the table with a single callable type. A handler that throws ends in a
 * log entry, and control returns to the caller.
 */
#include "net/TCPCmdHandler.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/BehaviourExtensions.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/MainThread.h"
#include "net/ConnectionHooks.h"
#include "stage/core/Console.h"

#include <fmt/format.h>

#include <array>
#include <exception>
#include <string>
#include <typeinfo>

namespace Brannock::Engine::Network
{

namespace
{

// Ids index the table directly, so 106 slots make 105, the highest accepted id, the last valid
// index.
constexpr int SlotCount = 106;

struct HandlerStore
{
    std::array<TCPCmdHandler::CommandHandler, SlotCount> Handlers;
};

std::array<TCPCmdHandler::CommandHandler, SlotCount>& Handlers()
{
    return Utilities::ClientState::Store<HandlerStore>().Handlers;
}

// "CMD_ADD_ITEM (20)", or the bare number for an id without a name.
std::string CommandName(int packetID)
{
    const std::string_view name = ToString(static_cast<TCPGameServerCmds>(packetID));
    return name.empty() ? fmt::format("command {}", packetID) : fmt::format("{} ({})", name, packetID);
}

// The one log line of a failed command.
void LogCommandFailure(int packetID, std::string_view what)
{
    Utilities::BKDebug::Show(Utilities::BKDebug::LogType::Exception,
                             fmt::format("[ProcessCmd] {0}: {1}", CommandName(packetID), what));
}

// Guards both storing and dispatch, so it must stay within the table's bounds: -1 and 106 fail the
// range test before they could become an index. Ids listed in the switch lie inside the range but
// have no handler, so 11 gives false and 12 gives true.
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

// Raises the counter before the new connection opens, because the next loss reads it to choose
// between the offer and the final box. The address and type are read when the closure runs, two
// frames later, or at once without a main thread object.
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

bool TCPCmdHandler::SetTextHandler(TCPGameServerCmds cmd, TextHandler handler)
{
    if (IsRecordCommand(static_cast<int>(cmd)))
    {
        return false;
    }
    // Wrapping an empty handler would give a non-empty closure that throws when called, so the
    // empty case is passed on as a cleared slot.
    if (!handler)
    {
        return SetHandler(cmd, {});
    }
    return SetHandler(cmd, [handler = std::move(handler)](std::span<const std::uint8_t> data)
                      { handler(PayloadReader(data)); });
}

void TCPCmdHandler::ClearHandlers()
{
    Handlers() = {};
}

void TCPCmdHandler::LogMalformedPayload(int packetID, const Server::Tools::DecodeFailure& failure)
{
    // The decoder's message carries the offset and the member it was reading.
    LogCommandFailure(packetID, "malformed payload: " + failure.Message);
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
    catch (const PayloadError& e)
    {
        LogCommandFailure(packetID, e.what());
    }
    catch (const std::exception& e)
    {
        LogCommandFailure(packetID, Stage::detail::ShortTypeName(typeid(e)) + ": " + e.what());
    }
    catch (...)
    {
        LogCommandFailure(packetID, Stage::Console::DescribeException(std::current_exception()));
    }
}

void TCPCmdHandler::OnGameDisconnected()
{
    try
    {
        const auto& hooks = ConnectionHooks::Current();
        hooks.CloseWaiting();
        // With the counter at 0 the player may reconnect, which makes it 1, so a second loss
        // reaches the final box, whose one action is Quit.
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
