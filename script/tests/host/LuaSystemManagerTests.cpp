/*
 * These tests drive the script host from outside: they build an asset bundle in memory, load it,
 * and then look at the interpreter, the screens that were kept and the messages that were logged.
 * The fixture starts each test with a newly initialized host and a packet sender that records what
 * it is given. Snippets of Lua run in the same interpreter as the loaded scripts, so most
 * expectations are written as Lua asserts on globals that the scripts set. The manager is static
 * and shared, so a test has to load or reload before it touches the interpreter, and teardown
 * shuts the host down again.
 */
#include "script/LuaSystemManager.h"

#include "data/records/RoleDataPortable.h"
#include "data/settings/GameSetting.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "net/DataHelper.h"
#include "script/LuaExtensions.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Brannock::Engine::Network::LuaEventType;
using Brannock::Engine::Utilities::BKDebug;
using Brannock::LuaSystem::LuaHelper;
using Brannock::LuaSystem::LuaSystemManager;
using Server::Tools::DataHelper;
namespace Binding = Brannock::LuaSystem::Binding;

constexpr const char* GlobalScript = R"lua(
G_AllowWriteLogAndSendToLogService = true
G_AllowWriteLogToLocalFile = false
G_UseAsyncLoad = 1
G_SubmitMode = "yes"
G_ServerType = 2
order = (order or "") .. "Global;"
function ReceiveEvent(code, data)
    if data == "fail" or (type(data) == "table" and (data.fail or data.RoleID == -1)) then error("event failed") end
    lastCode, lastData = code, data
end
function ReceivePacket(id, data)
    if data == "fail" then error("packet failed") end
    packetCount = (packetCount or 0) + 1
    lastId, lastPacket = id, data
end
function LoadData(a, b) return a + b end
)lua";

// Holds the shared setup, a standard bundle and small helpers for reading values and messages
// back. The helpers work on the current interpreter, so L() must be asked for again after a load
// or a reset rather than kept.
class HostTest : public Stage::Testing::WorldFixture
{
protected:
    // Shutdown comes before Initialize so that nothing an earlier test left in the static manager
    // carries over. The sender is set last, on the initialized host, and captures the fixture,
    // which is why TearDown shuts the manager down while the fixture still exists.
    void SetUp() override
    {
        WorldFixture::SetUp();
        LuaSystemManager::Shutdown();
        LuaSystemManager::Initialize();
        BKDebug::SetEnable(true);
        LuaSystemManager::SetPacketSender(
            [this](const LuaHelper::LuaPacketData& packet)
            {
                // The packet is recorded before the result is returned, so a send that reports
                // failure still adds an entry to m_Sent.
                m_Sent.push_back(packet);
                return m_SenderWorks;
            });
    }
    void TearDown() override
    {
        LuaSystemManager::Shutdown();
        BKDebug::SetEnable(false);
        BKDebug::SetWriteToFile(false);
        WorldFixture::TearDown();
    }

    // Returned as a builder rather than a loaded bundle, so a test can add files before it calls
    // Load. Two entries are there to be turned down: Form raises an error if it is ever run, and
    // Bag has a layout whose name ends in _layout with a small l, which does not count as its
    // layout. Each load of this bundle therefore logs one error, the one for Bag, and tests that
    // count errors include it.
    static Stage::Testing::BundleBuilder StandardBundle()
    {
        Stage::Testing::BundleBuilder bundle("Interface");
        bundle.Text("Interface/Global.lua.txt", GlobalScript)
            .Text("Interface/Login.lua.txt", "Login.Count = (Login.Count or 0) + 1\n"
                                             "function Login:Initialize() return 'ready' end\n"
                                             "-- the last line may be a comment")
            .Text("Interface/Login_Layout.xml", "<Layout><Button Name=\"OK\"/></Layout>")
            .Text("Interface/Form.lua.txt", "error('the form must not run')")
            .Text("Interface/Bag.lua.txt", "function Bag:Show() end")
            .Text("Interface/Bag_layout.xml", "<Layout/>");
        return bundle;
    }
    void LoadStandard() { LuaSystemManager::LoadFromAssetBundle(StandardBundle().Load()); }

    lua_State* L() { return LuaSystemManager::LuaEnv(); }
    // Runs a snippet in the interpreter; a failure fails the test with the interpreter's message.
    void Run(const std::string& code) { ASSERT_EQ(luaL_dostring(L(), code.c_str()), LUA_OK) << lua_tostring(L(), -1); }
    // Evaluates an expression and hands the result back as a reference that outlives the stack
    // slot. The reference has to be taken before the stack is emptied. Emptying it drops
    // everything, so a caller must not keep its own values on the stack across this call.
    Binding::LuaRef Value(const std::string& expression)
    {
        EXPECT_EQ(luaL_dostring(L(), ("return " + expression).c_str()), LUA_OK);
        Binding::LuaRef ref = Binding::LuaRef::FromStack(L(), -1);
        lua_settop(L(), 0);
        return ref;
    }
    // Collects messages of type Error alone. Those logged as Exception are left out, so tests look
    // for them with CountContaining instead.
    std::vector<std::string> ErrorTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : Messages())
        {
            if (message.Type == Stage::LogType::Error)
            {
                texts.push_back(message.Message);
            }
        }
        return texts;
    }
    // Needs the whole message to match; LoggedStart serves messages whose tail, such as a
    // traceback or parser text, is not fixed.
    bool Logged(const std::string& text) const
    {
        for (const auto& each : ErrorTexts())
        {
            if (each == text)
            {
                return true;
            }
        }
        return false;
    }
    bool LoggedStart(const std::string& start) const
    {
        for (const auto& each : ErrorTexts())
        {
            // With a start position of 0, rfind can match at the beginning and nowhere else, which
            // makes this a prefix test without a scan of the whole message.
            if (each.rfind(start, 0) == 0)
            {
                return true;
            }
        }
        return false;
    }
    // Builds the bytes of a script packet as the server would send them. An empty optional leaves
    // the text field out, which is different from sending an empty text: the first reaches the
    // script as nil, the second as ''.
    static std::vector<std::uint8_t> Payload(std::int32_t id, std::optional<std::string> text)
    {
        auto packet = std::make_shared<LuaHelper::LuaPacketData>();
        packet->PacketID = id;
        packet->LuaString = std::move(text);
        return *DataHelper::ObjectToBytes(packet);
    }

    std::vector<LuaHelper::LuaPacketData> m_Sent;
    bool m_SenderWorks = true;
};

TEST_F(HostTest, FreshInterpreterGetsItsGlobalsInOrder)
{
    // Each registrar sees the globals registered before it, and none after it.
    std::vector<std::string> seen;
    // Makes a registrar that writes down which of the listed globals exist at the moment it runs.
    // It holds seen by reference, so the host may run these probes only while the test body is
    // still active.
    const auto probe = [&](const char* name)
    {
        return [&seen, name](lua_State* state)
        {
            std::string present = std::string(name) + ":";
            for (const char* global :
                 {"__G_Script", "Debug", "System", "GUI", "Math", "Game", "HTTPService", "BaseClass"})
            {
                lua_getglobal(state, global);
                if (!lua_isnil(state, -1))
                {
                    present += std::string(" ") + global;
                }
                // lua_getglobal pushes a value even when the global is nil, so one pop per round
                // keeps the stack level.
                lua_pop(state, 1);
            }
            seen.push_back(present);
            // The probe stands in for the real library, so it has to create the global itself.
            // Without this the later HTTPService probe would not list GUI, and the type checks
            // further down would fail.
            lua_newtable(state);
            lua_setglobal(state, name);
        };
    };
    ASSERT_TRUE(LuaSystemManager::SetLibrary("GUI", probe("GUI")));
    ASSERT_TRUE(LuaSystemManager::SetLibrary("HTTPService", probe("HTTPService")));
    // A name that is not among the host's libraries is refused, and the result tells the caller
    // so.
    EXPECT_FALSE(LuaSystemManager::SetLibrary("Unknown", probe("Unknown")));
    LuaSystemManager::Reload();
    // The two replaced libraries sit at different places in the order. GUI runs when __G_Script,
    // Debug and System exist; HTTPService also finds GUI, Math and Game. BaseClass is in neither
    // list, so it is made after the libraries, although the Lua code below can already use it once
    // Reload is done.
    EXPECT_EQ(seen, (std::vector<std::string>{"GUI: __G_Script Debug System",
                                              "HTTPService: __G_Script Debug System GUI Math Game"}));
    const std::vector<std::string_view> expected{"Debug",   "System",        "GUI",   "Math",          "Regex",
                                                 "String",  "FormValidator", "Game",  "Data",          "Coroutine",
                                                 "Network", "DesignPattern", "Table", "DataStructure", "HTTPService"};
    EXPECT_EQ(LuaSystemManager::LibraryNames(), expected);
    // Checks the state before any script has run: the server type is 0, the two log switches are
    // false, and the async and submit switches are nil rather than false. Base:Name is defined
    // after Derived was created and is still found through it, so inheritance looks the method up
    // at call time and does not copy it.
    Run("for _, name in ipairs({'__G_Script', 'Debug', 'System', 'GUI', 'Math', 'Regex', 'String', 'FormValidator',"
        " 'Game', 'Data', 'Coroutine', 'Network', 'DesignPattern', 'Table', 'DataStructure', 'HTTPService'}) do"
        " assert(type(_G[name]) == 'table', name) end "
        "assert(next(__G_Script) == nil)"
        "assert(G_ServerType == 0 and G_AllowWriteLogAndSendToLogService == false)"
        "assert(G_AllowWriteLogToLocalFile == false and G_UseAsyncLoad == nil and G_SubmitMode == nil)"
        "local Base = BaseClass:New() local Derived = Base:New({x = 1}) "
        "function Base:Name() return 'base' end assert(Derived:Name() == 'base' and Derived.x == 1)"
        "local v = Math.Vector2(1, 2) + Math.Vector2(3, 4) assert(v.X == 4 and v.Y == 6)"
        "assert(tostring(Math.Vector3(1, 2, 3)) ~= nil and Math.AlgebraicExpression('1+2').Result == 3)");
}

TEST_F(HostTest, ResetAllDropsTheInterpreterAndWhatWasRegistered)
{
    // The replacement marks its table with x, so the test can tell it apart from the table that
    // the default registrar makes after the reset.
    ASSERT_TRUE(LuaSystemManager::SetLibrary("GUI", [](lua_State* state) { luaL_dostring(state, "GUI = {x = 1}"); }));
    LuaSystemManager::Reload();
    ASSERT_NE(LuaSystemManager::LuaEnv(), nullptr);
    // ResetAll reaches the script host too: the interpreter is gone and LuaEnv gives null until
    // the next Reload. The registrar set above is forgotten as well, so the new GUI table is
    // empty, while built-in libraries such as Debug are registered again.
    Brannock::Engine::Utilities::ClientState::ResetAll();
    EXPECT_EQ(LuaSystemManager::LuaEnv(), nullptr);
    LuaSystemManager::Reload();
    Run("assert(GUI.x == nil and next(GUI) == nil) assert(type(Debug.Log) == 'function')");
}

TEST_F(HostTest, ScreenScriptsAreWrappedAndKeptWithTheirLayouts)
{
    // The script starts on the first line of the wrapper, so line numbers in error messages match
    // the script's own lines. The line break after the script matters too: the Login script ends
    // in a comment, which would otherwise swallow the closing return and end.
    EXPECT_EQ(LuaSystemManager::ScreenScriptChunk("Login", "x = 1"),
              "function __AutoGenerateScript_Login() local Login = BaseClass:New();x = 1\n"
              "return Login; end; return __AutoGenerateScript_Login;");
    int removed = 0;
    LuaSystemManager::SetRemoveAllScripts([&] { ++removed; });
    LoadStandard();
    EXPECT_EQ(removed, 1);
    const LuaSystemManager::ScriptData* login = LuaSystemManager::GetScript("Login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->Name, "Login");
    EXPECT_STREQ(login->Layout->document_element().name(), "Layout");
    // Names are matched with their case, so login does not find Login. Bag is missing because no
    // layout was found for it, and Form because the loader passes over it.
    EXPECT_EQ(LuaSystemManager::GetScript("login"), nullptr);
    EXPECT_EQ(LuaSystemManager::GetScript("Bag"), nullptr);
    EXPECT_EQ(LuaSystemManager::GetScript("Form"), nullptr);

    // The code gives the factory; each instance runs the script's statements once, with its own table.
    login->Code.Push(L());
    lua_setglobal(L(), "code");
    // Calling the stored code defines and returns the factory; calling the factory runs the script
    // body. Each call makes its own table, so Count goes from nil to 1 in both instances instead
    // of reaching 2 in the second. Login is a local of the wrapper, so no global of that name
    // appears.
    Run("local factory = code() assert(factory == __AutoGenerateScript_Login)"
        "local a, b = factory(), factory() assert(a ~= b and a.Count == 1 and b.Count == 1)"
        "assert(a:Initialize() == 'ready' and Login == nil and getmetatable(a) == BaseClass)");

    // A second load drops every screen; screens only the old bundle had are gone.
    LuaSystemManager::LoadFromAssetBundle(
        Stage::Testing::BundleBuilder("Interface")
            .Text("Interface/Global.lua.txt", "G_AllowWriteLogAndSendToLogService = true")
            .Load());
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(LuaSystemManager::GetScript("Login"), nullptr);
    // Globals of the first bundle do not survive a second load. Had order been kept, its old text
    // would still be there, since the new Global script does not set it.
    Run("assert(order == nil and ReceiveEvent == nil)");
}

TEST_F(HostTest, ConfigurationGlobalsReachTheClient)
{
    std::vector<std::pair<bool, bool>> settings;
    LuaSystemManager::SetGameSettingsSink([&](bool useAsyncLoad, bool submitMode)
                                          { settings.emplace_back(useAsyncLoad, submitMode); });
    // Turned on by hand first, so that the false from the bundle's G_AllowWriteLogToLocalFile has
    // something to change.
    BKDebug::SetWriteToFile(true);
    LoadStandard();
    EXPECT_TRUE(BKDebug::Enable());
    EXPECT_FALSE(BKDebug::WriteToFile());
    EXPECT_TRUE(LuaSystemManager::UseAsyncLoad()); // 1 is on
    EXPECT_FALSE(LuaSystemManager::SubmitMode());  // a text is off
    EXPECT_EQ(LuaSystemManager::ServerType(), 2);

    // Scripts that set nothing leave every switch off, logging included.
    LuaSystemManager::LoadFromAssetBundle(
        Stage::Testing::BundleBuilder("Interface")
            .Text("Interface/Global_Constants.lua.txt", "G_SubmitMode = 1 G_AllowWriteLogToLocalFile = -1")
            .Load());
    EXPECT_FALSE(BKDebug::Enable());
    // The value -1 switches file logging on, as 1 does for the other switches. Logging itself goes
    // off because this bundle leaves G_AllowWriteLogAndSendToLogService alone.
    EXPECT_TRUE(BKDebug::WriteToFile());
    EXPECT_FALSE(LuaSystemManager::UseAsyncLoad());
    EXPECT_TRUE(LuaSystemManager::SubmitMode());
    // The sink is called once per load with both switches together, first (true, false) for the
    // standard bundle and then (false, true) for the second.
    EXPECT_EQ(settings, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST_F(HostTest, LoadFailuresAreLoggedAndTheRestLoads)
{
    LuaSystemManager::LoadFromAssetBundle(
        StandardBundle()
            .Text("Interface/Loader_Data.lua.txt", "order = (order or '') .. 'Loader_Data;' return {value = 5}")
            .Text("Interface/c/GLOBAL.lua.txt", "order = order .. 'GLOBAL;'")
            .Text("Interface/a/form.lua.txt", "error('no')")
            .Text("Interface/b/FORM.lua.txt", "error('no')")
            .Text("Interface/Loader.lua.txt", "local x = 1\nerror('boom')")
            .Text("Interface/Broken.lua.txt", "function Broken:Show(")
            .Text("Interface/Broken_Layout.xml", "<Layout/>")
            .Text("Interface/Bad-Name.lua.txt", "local y = 1")
            .Text("Interface/Bad-Name_Layout.xml", "<Layout/>")
            .Text("Interface/Shop.lua.txt", "function Shop:Open() end")
            .Text("Interface/Shop_Layout.xml", "<Layout><Unclosed></Layout>")
            .Text("Interface/Mail.lua.txt", "function Mail:Open() end")
            .Text("Interface/Mail_Layout.xml", "<Layout/>")
            .Load());
    // The text shows which scripts ran and in which order. The script in folder c joins onto order
    // without a fallback, so it would raise an error if it ran before the others. Its name in
    // capitals shows that the match on Global ignores case and folder.
    Run("assert(order == 'Global;Loader_Data;GLOBAL;', order)");
    EXPECT_TRUE(Logged("[ERROR] Load Lua Script error, Dir = 'Bag'\nLayout file does not exist!"));
    // Loader runs directly under its file name, so its error names Loader.lua and the line of the
    // error call. Screen scripts are compiled under the bare screen name, as the next two messages
    // show.
    EXPECT_TRUE(LoggedStart("[ERROR] Load script Loader failed\nMessage: Loader.lua:2: boom"));
    EXPECT_TRUE(LoggedStart("[ERROR] Load script Broken failed\nMessage: Broken:2:"));
    EXPECT_TRUE(LoggedStart("[ERROR] Load script Bad-Name failed\nMessage: Bad-Name:1:"));
    EXPECT_TRUE(LoggedStart("[ERROR] Load GUI Layout error, Dir = 'Shop_Layout'\nException: "));
    // The five are Bag, Loader, Broken, Bad-Name and Shop. The form scripts in folders a and b
    // would each raise an error if they ran, so the count also proves that they are passed over in
    // any letter case.
    EXPECT_EQ(ErrorTexts().size(), 5U) << ConsoleText(); // nothing about the forms
    EXPECT_NE(LuaSystemManager::GetScript("Mail"), nullptr);
    EXPECT_NE(LuaSystemManager::GetScript("Login"), nullptr);
    for (const char* missing : {"Broken", "Bad-Name", "Shop", "Bag", "Loader"})
    {
        EXPECT_EQ(LuaSystemManager::GetScript(missing), nullptr) << missing;
    }
    // require finds the bundle's scripts, and only them.
    Run("local data = require('Loader_Data') assert(data.value == 5 and require('Loader_Data') == data)"
        "assert(not pcall(require, 'Nothing')) assert(not pcall(require, '/etc/passwd'))");
}

TEST_F(HostTest, FunctionsAreCalledByNameOrValue)
{
    LoadStandard();
    // The arguments are passed on as Lua numbers, so LoadData gives 2 + 3 = 5. The result is a
    // reference, which has to be pushed before it can be read, and popped afterwards.
    const Binding::LuaRef sum = LuaSystemManager::ExecuteFunction("LoadData", 2, 3);
    sum.Push(L());
    EXPECT_EQ(lua_tonumber(L(), -1), 5);
    lua_pop(L(), 1);
    // A failed call does not throw: it logs and returns a reference without an interpreter, so
    // callers test State() before they use the result.
    EXPECT_FALSE(LuaSystemManager::ExecuteFunction("Missing").State());
    EXPECT_TRUE(Logged("[ERROR] Execute function Missing failed\nMessage: Function is not declared"));

    const Binding::LuaFunction failing(Value("function() error('bad value') end"));
    EXPECT_FALSE(LuaSystemManager::ExecuteFunction(failing, 1).State());
    EXPECT_TRUE(LoggedStart("[ERROR] Execute anonymous function failed\nMessage: [string"));
    EXPECT_FALSE(LuaSystemManager::ExecuteFunction(Binding::LuaFunction(), 1).State());

    const Binding::LuaRef empty = LuaSystemManager::CreateTable();
    EXPECT_EQ(empty.Type(), LUA_TTABLE);
    EXPECT_EQ(LuaSystemManager::CreateTable("{a = 1}").Type(), LUA_TTABLE);
    // Table text is parsed as data and never run as code. Counted from one, position 6 is the o of
    // os, where a value should stand, so the call is not made and the test process keeps running.
    EXPECT_FALSE(LuaSystemManager::CreateTable("{a = os.exit()}").State());
    EXPECT_TRUE(LoggedStart("malformed table text at position 6"));
}

TEST_F(HostTest, EventsReachReceiveEventInThreeForms)
{
    LuaSystemManager::Reload();
    LuaSystemManager::OnReceiveEvent(LuaEventType::AddItem, "quiet"); // no ReceiveEvent: nothing happens
    EXPECT_TRUE(ErrorTexts().empty());

    LoadStandard();
    LuaSystemManager::OnReceiveEvent(LuaEventType::UpdateTask, "100");
    Run("assert(lastCode == 22 and lastData == '100')");
    // The optional is spelled out to pick the text form of the event. Without a text the script
    // gets nil as data, but the event code still arrives.
    LuaSystemManager::OnReceiveEvent(LuaEventType::AddItem, std::optional<std::string>());
    Run("assert(lastCode == 1 and lastData == nil)");
    LuaSystemManager::OnReceiveEvent(LuaEventType::AddBuff, Value("{x = 3}"));
    Run("assert(lastCode == 15 and lastData.x == 3)");
    Brannock::Game::Network::Data::RoleDataPortable role;
    role.RoleID = 77;
    // The record reaches the script as a table with its fields under their own names, so handlers
    // read data.RoleID as they would from a table made in Lua.
    LuaSystemManager::OnReceiveEvent(LuaEventType::AddPet, role);
    Run("assert(lastCode == 23 and lastData.RoleID == 77)");

    LuaSystemManager::OnReceiveEvent(LuaEventType::AddItem, "fail");
    EXPECT_TRUE(LoggedStart("[ERROR] Execute TCPCmdEventHandler.ReceiveEvent(eventType, data) function "
                            "failed\nMessage: Global.lua:9: event failed"));
    LuaSystemManager::OnReceiveEvent(LuaEventType::AddItem, Value("{fail = true}"));
    // For a table the message has two blanks after the colon, against one for the text form. The
    // expected texts are exact on this point.
    EXPECT_TRUE(LoggedStart("[ERROR] Execute TCPCmdEventHandler.ReceiveEvent(eventType, data) function "
                            "failed\nMessage:  Global.lua:9: event failed"));
    // The object form reports like the text form: one blank after the colon.
    GetWorld().Console().ClearMessages();
    role.RoleID = -1;
    LuaSystemManager::OnReceiveEvent(LuaEventType::AddPet, role);
    // The earlier text event logged an error with this same beginning, so the messages are cleared
    // before this step; otherwise the check would pass even if the object form logged nothing.
    EXPECT_TRUE(LoggedStart("[ERROR] Execute TCPCmdEventHandler.ReceiveEvent(eventType, data) function "
                            "failed\nMessage: Global.lua:9: event failed"))
        << ConsoleText();
}

TEST_F(HostTest, ScriptPacketsReachReceivePacket)
{
    LoadStandard();
    // Text that starts with a brace is read as a table, and other text is passed as it is. In the
    // first case the unnamed values 2 and 3 take the indexes 1 and 2 beside the key a. The last
    // case is refused by the parser, yet the packet is still delivered, with nil as its data.
    const struct
    {
        std::optional<std::string> Text;
        const char* Check;
    } cases[] = {
        {"{a = 1, 2, 3}", "assert(lastPacket.a == 1 and lastPacket[1] == 2 and lastPacket[2] == 3)"},
        {"plain text", "assert(lastPacket == 'plain text')"},
        {"", "assert(lastPacket == '')"},
        {std::nullopt, "assert(lastPacket == nil)"},
        {"{print('evaluated')}", "assert(lastPacket == nil)"},
    };
    int id = 0;
    for (const auto& each : cases)
    {
        LuaSystemManager::OnReceivePacket(Payload(++id, each.Text));
        // Checking the id first proves that the handler ran for this very packet. Two cases in a
        // row expect nil, so the data alone could be left over from the one before.
        Run("assert(lastId == " + std::to_string(id) + ")");
        Run(each.Check);
    }
    EXPECT_TRUE(LoggedStart("malformed table text at position 7"));
    // Each byte has its continuation bit set, so the first number never ends and no record can be
    // read. The host logs this and does not call ReceivePacket.
    LuaSystemManager::OnReceivePacket(std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF});
    EXPECT_TRUE(Logged("Resolve LuaClient packet from Server failed. Data is NULL!"));
    LuaSystemManager::OnReceivePacket(Payload(9, "fail"));
    EXPECT_TRUE(LoggedStart("[ERROR] Execute TCPCmdHandler.ReceivePacket(packetID, data) function failed\nMessage:  "
                            "Global.lua:13: packet failed"));
    // Five packets come from the table of cases. The unreadable one never reaches the script, and
    // the one with the text fail raises before the counter is raised.
    Run("assert(packetCount == 5)");
}

TEST_F(HostTest, ScriptPacketsGoToTheGameConnection)
{
    LoadStandard();
    LuaSystemManager::SendPacketToServer(5, Value("{a = 1, s = 'x\\ny'}"));
    LuaSystemManager::SendPacketToServer(6, Value("'plain'"));
    ASSERT_EQ(m_Sent.size(), 2U);
    EXPECT_EQ(m_Sent[0].PacketID, 5);
    const std::string text = *m_Sent[0].LuaString;
    // Lua gives no fixed order for named keys, so both orders are accepted. The line break inside
    // s is written as a backslash and an n, which keeps the text on one line.
    EXPECT_TRUE(text == "{a=1,s=\"x\\ny\"}" || text == "{s=\"x\\ny\",a=1}") << text;
    // The record's bytes on command 100: field 1 the id, field 2 the text.
    const auto bytes = DataHelper::ObjectToBytes(std::make_shared<LuaHelper::LuaPacketData>(m_Sent[1]));
    // 0x08 marks field 1 as a number and 0x06 is the id; 0x12 marks field 2 as a text and 0x05 is
    // its length, followed by the five letters of plain.
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x08, 0x06, 0x12, 0x05, 'p', 'l', 'a', 'i', 'n'}));

    LuaSystemManager::SendPacketToServer(5, Value("12"));
    EXPECT_TRUE(Logged("Can not send packet to Server because the data is invalid form!"));
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "Data type is not supported!"), 1U);
    LuaSystemManager::SendPacketToServer(5, Value("(function() local t = {} t.t = t return t end)()"));
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "holds itself"), 1U);
    // Data of an unsupported type and a table that contains itself are both turned down before the
    // sender is called, so the count stays at 2.
    EXPECT_EQ(m_Sent.size(), 2U);

    m_SenderWorks = false;
    LuaSystemManager::SendPacketToServer(7, Value("'lost'"));
    // A sender that returns false is reported as an exception and not as an error. The packet was
    // still recorded, which is why the final count is 3.
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "did not send"), 1U);

    LuaSystemManager::SetPacketSender({});
    LuaSystemManager::SendPacketToServer(8, Value("'nowhere'"));
    EXPECT_TRUE(Logged("Can not send packet to Server because the connection has not yet been established!"));
    EXPECT_EQ(m_Sent.size(), 3U);
}

TEST_F(HostTest, ScriptsRunOnARestrictedPlatform)
{
    LoadStandard();
    // The year is asked for in UTC, so the result does not depend on the machine's time zone.
    // loadstring is tried where the interpreter has it, with load as the fallback. A JSON null
    // stays in the array as a marker that json.isnull knows, because nil would leave a hole. A
    // prepared expression reads globals when it is evaluated: value is 20 when it is prepared and
    // 3 when it runs, so the result is 6.
    Run("assert(io == nil and debug == nil and package == nil)"
        "assert(os.execute == nil and os.exit == nil and os.getenv == nil and os.remove == nil)"
        "assert(type(os.time()) == 'number' and type(os.clock()) == 'number' and os.date('!%Y', 0) == '1970')"
        "assert(os.difftime(5, 2) == 3)"
        "local ok, message = pcall(dofile, 'Global.lua') assert(not ok and message:find('not allowed'))"
        "ok, message = pcall(loadfile, 'Global.lua') assert(not ok and message:find('not allowed'))"
        "assert(select('#', print('silent')) == 0)"
        "local f, e = load(string.dump(function() end)) assert(f == nil and e:find('binary'))"
        "for _, loader in ipairs({load, loadstring or load}) do"
        "  f, e = loader(string.dump(function() end)) assert(f == nil and e:find('binary'))"
        "  assert(loader('return 1 + 1')() == 2) end "
        "assert(load('return 1 + 1')() == 2)"
        "assert(load('return x', 'chunk', 't', {x = 4})() == 4)"
        "assert(bit32.band(6, 3) == 2 and bit32.lshift(1, 4) == 16)"
        "assert(string.format('%.1f', 1.5) == '1.5' and tostring(5) == '5' and math.floor(2.5) == 2)"
        "local co = coroutine.wrap(function() coroutine.yield(1) end) assert(co() == 1)"
        "local decoded = json.parse('{\"a\":[1,2,null],\"b\":\"t\"}')"
        "assert(decoded.a[2] == 2 and json.isnull(decoded.a[3]) and decoded.b == 't')"
        "assert(json.serialize({1, 2}) == '[1,2]' and json.serialize({k = true}) == '{\"k\":true}')"
        "assert(not pcall(json.parse, '{'))"
        "local loop = {} loop.loop = loop assert(not pcall(json.serialize, loop))"
        "value = 20 assert(dynamic.eval('value + 1') == 21)"
        "local prepared = dynamic.prepare('value * 2') value = 3 assert(dynamic.eval(prepared) == 6)");
    EXPECT_EQ(ErrorTexts().size(), 1U) << ConsoleText(); // only the bag without its layout
}
} // namespace

namespace
{
TEST_F(HostTest, GameSettingsTakeTheSwitchesByDefault)
{
    // Starts from the opposite of what the bundle sets, so both switches have to change for the
    // test to pass. No sink is set here, which leaves the host to write to GameSetting itself.
    Brannock::Engine::Logic::GameSetting::SetScriptSwitches(true, false);
    LuaSystemManager::LoadFromAssetBundle(
        Stage::Testing::BundleBuilder("Interface")
            .Text("Interface/Global_Constants.lua.txt", "G_UseAsyncLoad = false G_SubmitMode = true")
            .Load());
    EXPECT_FALSE(Brannock::Engine::Logic::GameSetting::UseAsyncLoad());
    EXPECT_TRUE(Brannock::Engine::Logic::GameSetting::SubmitMode());
    Brannock::Engine::Utilities::ClientState::ResetAll();
}
} // namespace
