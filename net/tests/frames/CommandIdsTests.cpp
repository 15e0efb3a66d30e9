/*
 * Pins two enums to their numbers and names: the game server command ids and the script event
 * codes. For each, a table samples names and gaps, then a sweep over a wider range counts the
 * defined values and converts them to text and back. The texts are compared exactly, so renaming
 * an enumerator listed here breaks the test.
 */
#include "net/LuaEventType.h"
#include "net/TCPCmdHandler.h"
#include "net/TCPGameServerCmds.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Brannock::Engine::Network;

TEST(CommandIds, NamesNumbersAndGaps)
{
    struct Case
    {
        int Id;
        const char* Name; // empty: not assigned
    };
    const Case cases[] = {
        {0, ""},
        {1, "CMD_LOGIN"},
        {2, "CMD_LOG_OUT"},
        {7, "CMD_PING_CHECK"},
        {21, ""},
        {24, ""},
        {34, "CMD_REFRESH__GROUP_SKILLS_LIST"},
        {74, ""},
        {75, "CMD_UPDATE_GUILD_NOTIFY"},
        {100, "CMD_CLIENT_LUA"},
        {105, "CMD_PUPPET_ATTACK"},
        {106, ""},
    };
    for (const auto& c : cases)
    {
        const auto cmd = static_cast<TCPGameServerCmds>(c.Id);
        EXPECT_EQ(ToString(cmd), c.Name) << c.Id;
        // The name is wrapped in std::string so that its characters are compared, not two
        // pointers.
        EXPECT_EQ(IsDefined(cmd), std::string(c.Name) != "") << c.Id;
    }
    int defined = 0;
    // The range begins below zero and runs past the last id in the table, so stray values would
    // raise the count. 102 matches ids 1 to 105 without 21, 24 and 74.
    for (int id = -1; id <= 200; ++id)
    {
        const auto cmd = static_cast<TCPGameServerCmds>(id);
        if (IsDefined(cmd))
        {
            ++defined;
            EXPECT_EQ(ParseTCPGameServerCmds(ToString(cmd)), cmd) << id;
        }
    }
    EXPECT_EQ(defined, 102);
    EXPECT_FALSE(ParseTCPGameServerCmds("cmd_login"));
    EXPECT_EQ(TCPCmdHandler::TCPGameServerCmds::CMD_SWITCH_SERVER, TCPGameServerCmds::CMD_SWITCH_SERVER);
}

TEST(ScriptEventCodes, NamesNumbersAndGaps)
{
    struct Case
    {
        int Code;
        const char* Name;
    };
    const Case cases[] = {
        {0, "UpdateMoney"},
        {4, "UpdateFaction"},
        {5, ""},
        {11, ""},
        {12, "BeginProgress"},
        {13, "InteruptProgress"},
        {30, "AddAvarta"},
        {42, "GetAppearanceData"},
        {53, "RemoveRepute"},
        {59, "UpdateActiveWeaponVisualState"},
        {60, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ToString(static_cast<LuaEventType>(c.Code)), c.Name) << c.Code;
    }
    int defined = 0;
    for (int code = -1; code <= 100; ++code)
    {
        const auto event = static_cast<LuaEventType>(code);
        if (IsDefined(event))
        {
            ++defined;
            EXPECT_EQ(ParseLuaEventType(ToString(event)), event) << code;
        }
    }
    // This matches codes 0 to 59 without 5 to 11; adding an event in the swept range changes the
    // number.
    EXPECT_EQ(defined, 53);
    EXPECT_EQ(TCPCmdHandler::LuaEventType::ChatEvent, LuaEventType::ChatEvent);
}

} // namespace
