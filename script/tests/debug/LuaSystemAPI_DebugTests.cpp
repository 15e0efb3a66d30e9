/*
 * Feeds short Lua snippets to the Debug table and compares the console's messages with the
 * expected level and text. The fixture restarts the script manager and switches logging on before
 * each test, because both are reached through static calls and would otherwise carry over from one
 * test to the next. One test walks a table of well-formed and malformed messages; the other
 * repeats such calls with logging off, then switches it on and calls the C++ member directly.
 */
#include "script/api/LuaSystemAPI_Debug.h"

#include "foundation/runtime/BKDebug.h"
#include "script/LuaSystemManager.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace
{
using Brannock::Engine::Utilities::BKDebug;
using Brannock::LuaSystem::LuaSystemManager;

class DebugTableTest : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        LuaSystemManager::Shutdown();
        LuaSystemManager::Reload();
        BKDebug::SetEnable(true);
    }
    void TearDown() override
    {
        // Teardown mirrors SetUp: the scripts go before the world they were started in.
        LuaSystemManager::Shutdown();
        BKDebug::SetEnable(false);
        WorldFixture::TearDown();
    }

    // Runs the call; the call itself must never fail the script.
    void Call(const std::string& call)
    {
        lua_State* L = LuaSystemManager::LuaEnv();
        // The error text is on top of the stack only when the chunk failed, which is the only time
        // the streamed part is evaluated. A failed assertion leaves this helper, not the calling
        // test.
        ASSERT_EQ(luaL_dostring(L, call.c_str()), LUA_OK) << lua_tostring(L, -1);
    }
};

struct DebugCase
{
    const char* Call;
    Stage::LogType Type;
    const char* Text;
    // True when a second console message, the warning about the format, must follow the text
    // itself.
    bool Malformed = false;
};

TEST_F(DebugTableTest, MembersPrefixAndFormatTheirMessages)
{
    // Without arguments the text is not a format, so 'a{b}' passes unchanged. With them, '{0,4}'
    // pads 'ab' to two spaces and ab, '{1,-3}' pads 'c' on the right, nil prints as nothing and
    // doubled braces become single ones.
    const DebugCase cases[] = {
        {"Debug.Log('a{b}')", Stage::LogType::Log, "[LUA] a{b}"},
        {"Debug.Log('x {0} y {1}', 5, 'z')", Stage::LogType::Log, "[LUA] x 5 y z"},
        {"Debug.Log('{0}|{1}|{2}', 1.5, nil, false)", Stage::LogType::Log, "[LUA] 1.5||False"},
        {"Debug.Log('{{0}} {0:N2}', 3)", Stage::LogType::Log, "[LUA] {0} 3"},
        {"Debug.LogError('{0} failed', 'Load')", Stage::LogType::Error, "[LUA ERROR] Load failed"},
        {"Debug.LogWarning('{0,4}|{1,-3}|', 'ab', 'c')", Stage::LogType::Warning, "[LUA WARNING]   ab|c  |"},
        {"Debug.Log(setmetatable({}, {__tostring = function() return 'T{0}' end}), 'v')", Stage::LogType::Log,
         "[LUA] Tv"},
        // A message that does not fit its arguments is logged as it stands, and the problem beside it.
        {"Debug.Log('a{b}', 1)", Stage::LogType::Log, "[LUA] a{b}", true},
        {"Debug.LogError('{1}', 1)", Stage::LogType::Error, "[LUA ERROR] {1}", true},
        {"Debug.LogWarning('}{0}', 1)", Stage::LogType::Warning, "[LUA WARNING] }{0}", true},
        {"Debug.Log('{0', 1)", Stage::LogType::Log, "[LUA] {0", true},
    };
    for (const DebugCase& each : cases)
    {
        GetWorld().Console().ClearMessages();
        Call(each.Call);
        const auto messages = Messages();
        // The count is asserted first, since the lines below index into the list.
        ASSERT_EQ(messages.size(), each.Malformed ? 2U : 1U) << each.Call << "\n" << ConsoleText();
        EXPECT_EQ(messages[0].Type, each.Type) << each.Call;
        EXPECT_EQ(messages[0].Message, each.Text) << each.Call;
        if (each.Malformed)
        {
            EXPECT_EQ(messages[1].Type, Stage::LogType::Warning);
            EXPECT_NE(messages[1].Message.find("is not a valid format for 1 argument"), std::string::npos)
                << messages[1].Message;
        }
    }
}

TEST_F(DebugTableTest, NothingHappensWhileLoggingIsOff)
{
    BKDebug::SetEnable(false);
    // The pieces join into one chunk. If an argument were turned into text while logging is off,
    // __tostring would set touched and the closing assert would fail the script.
    Call("Debug.Log('a{b}', 1) Debug.LogError('{0}', 1) Debug.LogWarning('plain')"
         "Debug.Log('{0}', setmetatable({}, {__tostring = function() touched = true return '' end}))"
         "assert(touched == nil)");
    EXPECT_TRUE(Messages().empty());
    // The client's own reports go through the same members.
    BKDebug::SetEnable(true);
    const std::vector<std::string> args{"Shop"};
    Brannock::LuaSystem::API::LuaSystemAPI_Debug::LogError("Open {0} failed", args);
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0].Message, "[LUA ERROR] Open Shop failed");
}
} // namespace
