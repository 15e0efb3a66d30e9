/*
 * Drives TCPCmdHandler from outside: a test registers handlers, passes payloads to ProcessCmd
 * under a numeric command id, and checks what the handlers received and what reached the console.
 * Record commands are decoded into objects before their handler runs, text commands hand over a
 * PayloadReader, and a raw handler gets the bytes. Decoding errors and exceptions thrown by a
 * handler end up as console lines and do not reach the caller. The handler table is shared client
 * state, so the fixture empties it around each test with ClientState::ResetAll.
 */
#include "data/records/DBBuffData.h"
#include "data/records/DBItemData.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "net/ConnectionHooks.h"
#include "net/DataHelper.h"
#include "net/LoginData.h"
#include "net/TCPCmdHandler.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace Brannock::Engine::Network;
using Brannock::Engine::Utilities::BKDebug;
using Brannock::Engine::Utilities::ClientState;
using Brannock::Game::Network::Data::DBBuffData;
using Brannock::Game::Network::Data::DBItemData;
using Server::Tools::DataHelper;
using Cmd = TCPGameServerCmds;

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// The command switch with logging on and the console captured, from a fresh client state.
class CommandHandlerTest : public Stage::Testing::WorldFixture
{
protected:
    // Starts from an empty handler table, since a handler registered elsewhere would otherwise
    // take part. Logging is switched on because the tests read failures from the console.
    void SetUp() override
    {
        ClientState::ResetAll();
        WorldFixture::SetUp();
        BKDebug::SetEnable(true);
    }

    // Undoes SetUp in reverse. The final ResetAll matters because handlers registered by the tests
    // capture local variables by reference, and those are gone by now; a handler left in the table
    // would write to dead storage.
    void TearDown() override
    {
        BKDebug::SetEnable(false);
        WorldFixture::TearDown();
        ClientState::ResetAll();
    }

    // Picks the exception and error lines out of the captured console. The tests do not clear the
    // capture between calls, so the counts grow within a test: a second failure makes the size 2,
    // not 1.
    std::vector<std::string> Exceptions() const
    {
        std::vector<std::string> lines;
        for (const auto& message : Messages())
        {
            if (message.Type == Stage::LogType::Exception || message.Type == Stage::LogType::Error)
            {
                lines.push_back(message.Message);
            }
        }
        return lines;
    }
};

std::shared_ptr<DBItemData> Item(int id, int quantity)
{
    auto item = std::make_shared<DBItemData>();
    item->ID = id;
    item->ItemID = 3001;
    item->Quantity = quantity;
    item->Creator = "Lan";
    return item;
}

TEST_F(CommandHandlerTest, RecordHandlersReceiveTheDecodedPayloadOfEachShape)
{
    std::vector<std::string> seen;
    ASSERT_TRUE(TCPCmdHandler::SetRecordHandler<Cmd::CMD_ADD_ITEM>(
        [&](const std::shared_ptr<DBItemData>& item)
        { seen.push_back(fmt::format("item {} x{} by {}", item->ID, item->Quantity, item->Creator.value_or(""))); }));
    ASSERT_TRUE(TCPCmdHandler::SetRecordHandler<Cmd::CMD_UPDATE_ITEMS_LIST>(
        [&](const std::vector<std::shared_ptr<DBItemData>>& items)
        {
            for (const auto& item : items)
            {
                seen.push_back(fmt::format("list item {}", item->ID));
            }
        }));
    // RecordOf gives the payload type bound to the command, here a key with a buff record, so the
    // lambda does not have to spell it out.
    ASSERT_TRUE(TCPCmdHandler::SetRecordHandler<Cmd::CMD_ADD_BUFF>(
        [&](const TCPCmdHandler::RecordOf<Cmd::CMD_ADD_BUFF>& pair)
        { seen.push_back(fmt::format("buff {} for {}", pair.Value->ID, pair.Key)); }));

    // 20 is CMD_ADD_ITEM, 26 CMD_UPDATE_ITEMS_LIST and 45 CMD_ADD_BUFF; using the literal numbers
    // also checks the enumerator values.
    TCPCmdHandler::ProcessCmd(20, *DataHelper::ObjectToBytes(Item(7, 3)));
    // 40 items encode to more than 256 bytes, so this payload travels compressed.
    std::vector<std::shared_ptr<DBItemData>> items;
    for (int i = 1; i <= 40; ++i)
    {
        items.push_back(Item(i, i));
    }
    const auto list = *DataHelper::ObjectToBytes(items);
    ASSERT_TRUE(DataHelper::HasZlibHeader(list));
    TCPCmdHandler::ProcessCmd(26, list);
    Brannock::Game::Network::Data::KeyValue<std::shared_ptr<DBBuffData>> pair{42, std::make_shared<DBBuffData>()};
    pair.Value->ID = 9;
    TCPCmdHandler::ProcessCmd(45, *DataHelper::ObjectToBytes(pair));

    // One line for the item, 40 for the list and one for the buff: positions 0, 1 to 40, and 41.
    ASSERT_EQ(seen.size(), 42U);
    EXPECT_EQ(seen.front(), "item 7 x3 by Lan");
    EXPECT_EQ(seen[1], "list item 1");
    EXPECT_EQ(seen[40], "list item 40");
    EXPECT_EQ(seen.back(), "buff 9 for 42");
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(CommandHandlerTest, AMalformedRecordIsLoggedOnceWithTheCommandAndOffsetAndChangesNothing)
{
    int calls = 0;
    ASSERT_TRUE(
        TCPCmdHandler::SetRecordHandler<Cmd::CMD_ADD_ITEM>([&](const std::shared_ptr<DBItemData>&) { ++calls; }));
    // ID = 5, then Bound = 2, which is no boolean.
    TCPCmdHandler::ProcessCmd(20, std::vector<std::uint8_t>{0x08, 0x05, 0x30, 0x02});
    EXPECT_EQ(calls, 0);
    const auto logged = Exceptions();
    ASSERT_EQ(logged.size(), 1U) << ConsoleText();
    // Offset 4 is the position after the value at byte 3, where reading stopped: 0x08 0x05 fills
    // bytes 0 and 1, 0x30 is the key of field 6 and 0x02 its value.
    EXPECT_EQ(logged[0], "[ProcessCmd] CMD_ADD_ITEM (20): malformed payload: bool value is neither 0 nor 1 at offset 4 "
                         "(field DBItemData.Bound)");

    // A zlib header on a stream that does not inflate nor decode as it stands: one more line, still no call.
    TCPCmdHandler::ProcessCmd(20, std::vector<std::uint8_t>{0x78, 0x9C, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Exceptions().size(), 2U);
}

TEST_F(CommandHandlerTest, AnEmptyRecordPayloadIsSkippedUnlessTheHandlerAsksForIt)
{
    int skipped = 0;
    std::vector<std::string> delivered;
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_ADD_ITEM>([&](const std::shared_ptr<DBItemData>&) { ++skipped; });
    // Deliver asks for a call even without a record. CMD_CAPTCHA then gets a null pointer and
    // CMD_GET_PET_LIST an empty vector, so a handler registered this way must cope with an absent
    // record.
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_CAPTCHA>(
        [&](const auto& record) { delivered.push_back(record ? "record" : "null"); }, TCPCmdHandler::NoRecord::Deliver);
    TCPCmdHandler::SetRecordHandler<Cmd::CMD_GET_PET_LIST>(
        [&](const auto& pets) { delivered.push_back(fmt::format("{} pets", pets.size())); },
        TCPCmdHandler::NoRecord::Deliver);

    TCPCmdHandler::ProcessCmd(20, {});
    TCPCmdHandler::ProcessCmd(96, {});
    TCPCmdHandler::ProcessCmd(58, {});
    TCPCmdHandler::ProcessCmd(58, std::vector<std::uint8_t>{0x0A, 0x05}); // a list item cut short: logged, empty

    // The default registration swallows the empty payload of command 20. The cut-short list
    // reaches its handler as an empty vector as well, so that handler cannot tell it from an empty
    // payload.
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(delivered, (std::vector<std::string>{"null", "0 pets", "0 pets"}));
    ASSERT_EQ(Exceptions().size(), 1U) << "an empty payload is no failure";
    EXPECT_NE(Exceptions()[0].find("CMD_GET_PET_LIST (58)"), std::string::npos);
}

TEST_F(CommandHandlerTest, TextHandlersReadTypedFieldsAndABadFieldIsLoggedOnceWithItsIndex)
{
    std::vector<std::string> steps;
    // The handler reads fields while it acts, so whatever it did before a bad field remains. A
    // handler that must act completely or not at all has to read its fields first.
    ASSERT_TRUE(TCPCmdHandler::SetTextHandler(Cmd::CMD_SPR_MOVE,
                                              [&](const PayloadReader& payload)
                                              {
                                                  steps.push_back(fmt::format("role {}", payload.Int(0)));
                                                  const auto path = payload.Items(1, ';');
                                                  // The path is split twice: field 1 of 12:3_4;5_6:1
                                                  // gives the items 3_4 and 5_6, and each of these
                                                  // gives two numbers.
                                                  for (std::size_t i = 0; i < path.Count(); ++i)
                                                  {
                                                      const auto point = path.Items(i, '_');
                                                      steps.push_back(
                                                          fmt::format("to {},{}", point.Int(0), point.Int(1)));
                                                  }
                                                  steps.push_back(payload.Flag(2) ? "running" : "walking");
                                              }));

    // The fourth field is not read, and surplus fields are no error.
    TCPCmdHandler::ProcessCmd(8, Bytes("12:3_4;5_6:1:extra"));
    EXPECT_EQ(steps, (std::vector<std::string>{"role 12", "to 3,4", "to 5,6", "running"}));
    EXPECT_TRUE(Exceptions().empty());

    steps.clear();
    TCPCmdHandler::ProcessCmd(8, Bytes("12:3_4:x1"));
    EXPECT_EQ(steps, (std::vector<std::string>{"role 12", "to 3,4"})) << "the steps before the bad field stay done";
    auto logged = Exceptions();
    ASSERT_EQ(logged.size(), 1U) << ConsoleText();
    // The offset counts characters of the whole payload: 12: takes three and 3_4: four, so x1
    // starts at 7.
    EXPECT_EQ(logged[0], "[ProcessCmd] CMD_SPR_MOVE (8): field 2 at offset 7: \"x1\" is not a 32-bit integer");

    steps.clear();
    TCPCmdHandler::ProcessCmd(8, Bytes("12"));
    EXPECT_EQ(steps, (std::vector<std::string>{"role 12"}));
    logged = Exceptions();
    ASSERT_EQ(logged.size(), 2U);
    EXPECT_EQ(logged[1], "[ProcessCmd] CMD_SPR_MOVE (8): field 1 at offset 2: missing (the payload has 1 fields)");

    TCPCmdHandler::ProcessCmd(8, Bytes("12:3_4;5_y:0"));
    EXPECT_EQ(Exceptions().back(),
              "[ProcessCmd] CMD_SPR_MOVE (8): field 1 item 1 at offset 9: \"y\" is not a 32-bit integer");
}

// Registers a delivering handler for each command; each call records its id.
template <TCPGameServerCmds... Cmds> void RegisterEach(std::vector<int>& seen)
{
    (TCPCmdHandler::SetRecordHandler<Cmds>([&seen](const auto&) { seen.push_back(static_cast<int>(Cmds)); },
                                           TCPCmdHandler::NoRecord::Deliver),
     ...);
}

TEST_F(CommandHandlerTest, EveryRecordCommandOfTheGameConnectionTakesARecordHandler)
{
    std::vector<int> seen;
    RegisterEach<Cmd::CMD_INIT_GAME, Cmd::CMD_UPDATE_VISION_PLAYERS, Cmd::CMD_NEW_OBJECTS, Cmd::CMD_OBJECT_LOAD_ALREADY,
                 Cmd::CMD_ADD_ITEM, Cmd::CMD_UPDATE_ITEM, Cmd::CMD_UPDATE_ITEMS_LIST, Cmd::CMD_UPDATE_BOOK,
                 Cmd::CMD_REFRESH__GROUP_SKILLS_LIST, Cmd::CMD_ADD_BUFF, Cmd::CMD_UPDATE_BUFF, Cmd::CMD_ITEM_PACK,
                 Cmd::CMD_ASSIGN_TASK, Cmd::CMD_UPDATE_TASK, Cmd::CMD_ADD_PET, Cmd::CMD_UPDATE_PET,
                 Cmd::CMD_GET_PET_LIST, Cmd::CMD_OTHER_UPDATE_EQUIP, Cmd::CMD_ADD_ABILITY, Cmd::CMD_UPDATE_ABILITY,
                 Cmd::CMD_UPDATE_TEAMDATA, Cmd::CMD_CHAT_DATA, Cmd::CMD_CAPTCHA, Cmd::CMD_SWITCH_SERVER>(seen);
    std::vector<int> expected;
    // The table is walked in its own order, and an empty payload is dispatched for each row that
    // counts as a record command. A command missing from the list above leaves seen shorter than
    // expected; the order of that list does not matter, since registration makes no calls.
    for (const auto& row : Brannock::Game::Network::Data::CommandRecords)
    {
        if (TCPCmdHandler::IsRecordCommand(row.Command))
        {
            expected.push_back(row.Command);
            TCPCmdHandler::ProcessCmd(row.Command, {});
        }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(CommandHandlerTest, RegistrationRefusesCommandsOfTheWrongFormAndFailuresNameTheCommand)
{
    EXPECT_FALSE(TCPCmdHandler::SetTextHandler(Cmd::CMD_ADD_ITEM, [](const PayloadReader&) {}))
        << "a record command has no text payload";
    EXPECT_FALSE(TCPCmdHandler::SetTextHandler(Cmd::CMD_ENTER_MAP, [](const PayloadReader&) {})) << "sent only";
    EXPECT_TRUE(TCPCmdHandler::IsRecordCommand(101));
    EXPECT_FALSE(TCPCmdHandler::IsRecordCommand(3)) << "the role list is the login connection's";
    EXPECT_FALSE(TCPCmdHandler::IsRecordCommand(11)) << "position sync is only sent";

    // SetHandler registers a function on the raw bytes. Its exception is caught by ProcessCmd and
    // logged with the command and the exception's type.
    TCPCmdHandler::SetHandler(Cmd::CMD_PING_CHECK,
                              [](std::span<const std::uint8_t>) { throw std::runtime_error("handler failed"); });
    TCPCmdHandler::ProcessCmd(7, {});
    ASSERT_EQ(Exceptions().size(), 1U);
    EXPECT_EQ(Exceptions()[0], "[ProcessCmd] CMD_PING_CHECK (7): runtime_error: handler failed");
}

TEST_F(CommandHandlerTest, ResetAllEmptiesTheHandlerTableAndTheConnectionState)
{
    int calls = 0;
    TCPCmdHandler::SetTextHandler(Cmd::CMD_UPDATE_MONEY, [&](const PayloadReader&) { ++calls; });
    LoginData::SetUserID("u-1");
    // The hook and the text handler count into the same variable, so zero at the end shows that
    // ResetAll removed both.
    ConnectionHooks::Current().CloseWaitingBox = [&] { ++calls; };

    ClientState::ResetAll();

    TCPCmdHandler::ProcessCmd(15, Bytes("100"));
    ConnectionHooks::Current().CloseWaiting();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(LoginData::UserID().has_value());
    EXPECT_TRUE(ConnectionHooks::Current().NewTCPGame) << "the defaults come back";
}

} // namespace
