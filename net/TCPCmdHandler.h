#pragma once

#include "data/records/CommandRecords.h"
#include "net/DataHelper.h"
#include "net/LuaEventType.h"
#include "net/PayloadReader.h"
#include "net/TCPGameServerCmds.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace Brannock::Engine::Network
{

// Command vocabulary of the server connections: the command ids and the script event codes, reachable as
// TCPCmdHandler::TCPGameServerCmds and TCPCmdHandler::LuaEventType. Also the game connection's command
// switch, over a handler table that the server-event layer fills, and its lost-connection prompt.
//
// A handler is registered in one of three forms: a record handler (SetRecordHandler<cmd>) receives the
// payload decoded once into the command's record type; a text handler (SetTextHandler) receives a
// PayloadReader over the ':'-separated fields; a raw handler (SetHandler) receives the bytes. The switch logs
// every failure once, naming the command: a record payload that does not decode (with the decoder's offset
// and member; the handler is not called), a text field that is missing or bad (with its index and offset),
// and anything else a handler throws.
class TCPCmdHandler
{
public:
    using TCPGameServerCmds = Network::TCPGameServerCmds;
    using LuaEventType = Network::LuaEventType;
    using CommandHandler = std::function<void(std::span<const std::uint8_t> data)>;
    using TextHandler = std::function<void(const PayloadReader& payload)>;
    // The payload type of a record command: RecordOf<CMD_ADD_ITEM> is std::shared_ptr<DBItemData>.
    template <TCPGameServerCmds Cmd>
    using RecordOf = Game::Network::Data::CommandPayloadType<static_cast<std::int32_t>(Cmd)>;
    template <TCPGameServerCmds Cmd> using RecordHandler = std::function<void(const RecordOf<Cmd>& record)>;

    // What a record handler gets for a payload without a record (empty, or malformed and logged): by default
    // it is not called; with Deliver it receives the empty value (a null record, an empty list, key 0).
    enum class NoRecord : std::uint8_t
    {
        Skip,
        Deliver,
    };

    // True for the ids the game server sends that have a handler slot (92 handled commands and 100).
    [[nodiscard]] static bool IsHandledCommand(int packetID);
    // True for the ids whose received payload is a record (the game connection's rows of CommandRecords).
    [[nodiscard]] static constexpr bool IsRecordCommand(int packetID)
    {
        using namespace Game::Network::Data;
        return HasCommandRecord(packetID, PayloadConnection::Game, PayloadDirection::Received);
    }

    // Fills one slot; false (nothing stored) for an id without a slot. An empty handler clears the slot.
    static bool SetHandler(TCPGameServerCmds cmd, CommandHandler handler);
    // The handler of a record command, called with the decoded record.
    template <TCPGameServerCmds Cmd>
    static bool SetRecordHandler(RecordHandler<Cmd> handler, NoRecord noRecord = NoRecord::Skip)
    {
        static_assert(IsRecordCommand(static_cast<int>(Cmd)), "the game server sends no record with this command");
        if (!handler)
        {
            return SetHandler(Cmd, {});
        }
        return SetHandler(Cmd,
                          [handler = std::move(handler), noRecord](std::span<const std::uint8_t> data)
                          {
                              using Type = RecordOf<Cmd>;
                              auto decoded =
                                  Server::Tools::DataHelper::DecodeObject<Type>(data, 0, static_cast<int>(data.size()));
                              if (decoded.Failure)
                              {
                                  LogMalformedPayload(static_cast<int>(Cmd), *decoded.Failure);
                              }
                              if (decoded.Value)
                              {
                                  if constexpr (Game::Network::Data::Codec::IsSharedPtr<Type>::value)
                                  {
                                      handler(decoded.Value);
                                  }
                                  else
                                  {
                                      handler(*decoded.Value);
                                  }
                              }
                              else if (noRecord == NoRecord::Deliver)
                              {
                                  handler(Type{});
                              }
                          });
    }
    // The handler of a text command; false (nothing stored) for an id without a slot or a record command.
    static bool SetTextHandler(TCPGameServerCmds cmd, TextHandler handler);
    static void ClearHandlers();

    // Hands the payload to the handler of the id; other ids are ignored. A failure inside the handler is
    // logged once with the command's name and the switch returns normally. Main thread.
    static void ProcessCmd(int packetID, std::span<const std::uint8_t> data);
    // The prompt after the game connection was lost: one reconnect offer, then a final box.
    static void OnGameDisconnected();

private:
    static void LogMalformedPayload(int packetID, const Server::Tools::DecodeFailure& failure);
};

} // namespace Brannock::Engine::Network
