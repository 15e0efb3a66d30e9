/*
 * Owns the client's script interpreter and carries scripts, events and packets between it and the
 * rest of the client. Everything lives in one HostState reached through Host. Initialize records
 * which types and libraries exist, Reload builds a new interpreter from those records, and
 * LoadFromAssetBundle calls Reload before it loads the scripts and their layouts and copies the
 * script switches into the client. Events and packets look up their global script function at each
 * call, so they follow redefinitions and reloads. Script failures are logged and not thrown to the
 * caller.
 */
#include "script/LuaSystemManager.h"

#include "data/settings/GameSetting.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "net/DataHelper.h"
#include "net/TCPCmdHandler.h"
#include "net/TCPGame.h"
#include "script/LuaExtensions.h"
#include "script/api/LuaAssetBundle.h"
#include "script/api/LuaSystemAPI_DataStructure.h"
#include "script/api/LuaSystemAPI_Debug.h"
#include "script/api/LuaSystemAPI_FormValidator.h"
#include "script/api/LuaSystemAPI_HTTPService.h"
#include "script/api/LuaSystemAPI_Math.h"
#include "script/api/LuaSystemAPI_Network.h"
#include "script/api/LuaSystemAPI_Regex.h"
#include "script/api/LuaSystemAPI_String.h"
#include "script/api/LuaSystemAPI_System.h"
#include "script/api/LuaSystemAPI_Table.h"
#include "script/api/LuaXElement.h"
#include "script/detail/LuaLibraries.h"
#include "script/lua/LuaProtectedCall.h"
#include "script/lua/LuaState.h"
#include "stage/asset/TextAsset.h"

#include <lua.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <stdexcept>

namespace Brannock::LuaSystem
{
namespace
{
using Binding::LuaFunction;
using Binding::LuaRef;
using Engine::Utilities::AssetBundleUtils;
using Engine::Utilities::BKDebug;

// New makes the object it is called on both the metatable and the fallback of the new one, so any
// object can serve as a base. After A = BaseClass:New() and b = A:New(), a field missing in b is
// looked up in A and then in BaseClass.
constexpr const char* BaseClassChunk = "BaseClass = {}\n"
                                       "function BaseClass:New(o)\n"
                                       "    o = o or {}\n"
                                       "    setmetatable(o, self)\n"
                                       "    self.__index = self\n"
                                       "    return o\n"
                                       "end\n";

// The incremental collector's step multiplier: how much marking it does for each byte the scripts
// allocate (the interpreter's default of 200 is one unit per byte). A new object that a write barrier
// marks in the running cycle, an empty table left in an upvalue each frame, costs up to 1.6 units for its
// size, so at the default pace such garbage outruns the collector and the cycle never ends. Five units
// a byte finish each cycle within a fraction of the live heap's worth of allocation.
constexpr int CollectorStepMultiplier = 1000;
// A new cycle starts once the heap has grown by half of what the last one kept (the default waits for it
// to double): the scripts' heap is small, and a client that runs for hours holds it closer to what it uses.
constexpr int CollectorPause = 150;

// The registrars in Types and Libraries outlive a reload, whereas Env and Scripts are replaced by
// it. Shutdown puts every field back to its default.
struct HostState
{
    // Declared before Scripts because members are destroyed in reverse order: the compiled
    // functions held by Scripts are released while the interpreter still exists.
    std::unique_ptr<Binding::LuaState> Env;
    std::map<std::string, LuaSystemManager::ScriptData, std::less<>> Scripts;
    bool Initialized = false;
    std::vector<LuaSystemManager::TypeRegistrar> Types;
    std::map<std::string, LuaSystemManager::LibraryRegistrar, std::less<>> Libraries;
    std::function<void()> RemoveAllScripts;
    // The game settings take the switches unless a test installs its own sink.
    std::function<void(bool, bool)> SettingsSink = &Engine::Logic::GameSetting::SetScriptSwitches;
    // When empty, SendPacketToServer falls back to the game connection.
    LuaSystemManager::PacketSender Sender;
    bool UseAsyncLoad = false;
    bool SubmitMode = false;
};

HostState& Host()
{
    return Engine::Utilities::ClientState::Store<HostState>();
}

// Called by the interpreter for an error raised outside any protected call. When it returns, the
// interpreter aborts the process, so the line on stderr is the last trace of the cause.
int Panic(lua_State* L)
{
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "Unprotected error in the script interpreter: %s\n", message == nullptr ? "?" : message);
    return 0;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // std::tolower is undefined for negative values,
                                                  // which a plain char above 127 may be; hence the
                                                  // casts.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// Scripts with these names run directly while loading; LoadScript treats other names as screens
// that need a layout. The whole name must match, ignoring case: "loader_data" counts, "Loader2"
// does not.
bool IsGlobalScript(std::string_view name)
{
    static constexpr std::string_view Names[] = {"Global",          "Global_Constants", "Global_Functions",
                                                 "TCPPacketDefine", "TCPCmdHandler",    "TCPCmdEventHandler",
                                                 "Loader",          "Loader_Data"};
    return std::any_of(std::begin(Names), std::end(Names),
                       [&](std::string_view each) { return EqualsIgnoreCase(each, name); });
}

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size test also keeps the subtraction from wrapping below zero.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The asset name without directory parts.
std::string_view FileName(std::string_view assetName)
{
    const std::size_t slash = assetName.find_last_of("/\\");
    return slash == std::string_view::npos ? assetName : assetName.substr(slash + 1);
}

// The asset name without directory parts and without its last extension.
std::string_view NameWithoutExtension(std::string_view assetName)
{
    const std::string_view file = FileName(assetName);
    // The directories are already gone here, so a dot in a folder name cuts nothing: "v1.2/Bag"
    // gives "Bag". Only the last extension is removed: "Bag.lua.txt" gives "Bag.lua".
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos ? file : file.substr(0, dot);
}

// Compiles a text chunk; on success the function is on the stack.
Binding::LuaCallResult<void> Compile(lua_State* L, std::string_view text, const std::string& chunkName)
{
    // The leading @ tells the interpreter to treat the rest as a file name in its error messages.
    const std::string name = "@" + chunkName;
    // Mode "t" accepts source text only; precompiled chunks are refused with an error.
    if (luaL_loadbufferx(L, text.data(), text.size(), name.c_str(), "t") != LUA_OK)
    {
        std::size_t length = 0;
        const char* message = lua_tolstring(L, -1, &length);
        // Copied before the pop, since the characters belong to the interpreter and may be
        // collected once the message is off the stack.
        std::string error = message == nullptr ? std::string("(no error message)") : std::string(message, length);
        lua_pop(L, 1);
        return Binding::LuaCallResult<void>::Failure(std::move(error));
    }
    return Binding::LuaCallResult<void>::Success();
}

// Booleans count as they are and numbers when not zero, although 0 is true in the script language
// itself. A missing global or any other type, the text "true" included, is off.
bool IsOn(lua_State* L, const char* global)
{
    lua_getglobal(L, global);
    bool on = false;
    if (lua_type(L, -1) == LUA_TBOOLEAN)
    {
        on = lua_toboolean(L, -1) != 0;
    }
    else if (lua_type(L, -1) == LUA_TNUMBER)
    {
        on = lua_tonumber(L, -1) != 0;
    }
    lua_pop(L, 1);
    return on;
}

// Runs once at the end of a load. A script that changes one of these globals later has no effect
// on the client until the next load.
void CopyGlobalsIntoClient(lua_State* L)
{
    HostState& host = Host();
    BKDebug::SetEnable(IsOn(L, "G_AllowWriteLogAndSendToLogService"));
    BKDebug::SetWriteToFile(IsOn(L, "G_AllowWriteLogToLocalFile"));
    host.UseAsyncLoad = IsOn(L, "G_UseAsyncLoad");
    host.SubmitMode = IsOn(L, "G_SubmitMode");
    if (host.SettingsSink)
    {
        host.SettingsSink(host.UseAsyncLoad, host.SubmitMode);
    }
}

// Without an interpreter this gives an empty function, so callers need only test IsValid and not
// the state as well.
LuaFunction GlobalFunctionOf(lua_State* L, const char* name)
{
    if (L == nullptr)
    {
        return {};
    }
    lua_getglobal(L, name);
    LuaFunction function(LuaRef::FromStack(L, -1));
    lua_pop(L, 1);
    return function;
}

// Loads one script in one of two ways: global scripts are compiled and run at once, screen scripts
// are compiled and kept with their layout for later. A failure is logged and ends only this
// script, so the rest of the bundle still loads.
void LoadScript(lua_State* L, const std::string& assetName, const std::string& text,
                const std::map<std::string, std::string, std::less<>>& layouts)
{
    HostState& host = Host();
    const std::string name(NameWithoutExtension(assetName));
    const std::string chunkName(FileName(assetName));
    if (EqualsIgnoreCase(name, "Form"))
    {
        return;
    }
    // Several paths below return with a function or message still on the stack; the guard clears
    // it for all of them.
    Binding::StackGuard guard(L);
    if (IsGlobalScript(name))
    {
        Binding::LuaCallResult<void> result = Compile(L, text, chunkName);
        if (result.Ok())
        {
            result = Binding::ProtectedCall(L, 0, 0);
        }
        if (!result.Ok())
        {
            BKDebug::LogLuaError("[ERROR] Load script {0} failed\nMessage: {1}", name, result.Error());
        }
        return;
    }
    // A screen named "Bag" needs a layout stored under exactly "Bag_Layout"; without it the script
    // is not even compiled.
    const auto layout = layouts.find(name + "_Layout");
    if (layout == layouts.end())
    {
        BKDebug::LogLuaError("[ERROR] Load Lua Script error, Dir = '{0}'\nLayout file does not exist!", name);
        return;
    }
    const std::string wrapped = LuaSystemManager::ScreenScriptChunk(name, text);
    const Binding::LuaCallResult<void> compiled = Compile(L, wrapped, name);
    if (!compiled.Ok())
    {
        BKDebug::LogLuaError("[ERROR] Load script {0} failed\nMessage: {1}", name, compiled.Error());
        return;
    }
    // The reference keeps the compiled chunk after the guard clears the stack. The chunk has not
    // been run yet, so nothing of the screen exists in the interpreter so far.
    LuaRef code = LuaRef::FromStack(L, -1);
    auto document = std::make_shared<pugi::xml_document>();
    // load_buffer works on its own copy, so the document does not depend on the layout text, which
    // goes away when loading ends.
    const pugi::xml_parse_result parsed = document->load_buffer(layout->second.data(), layout->second.size());
    if (!parsed)
    {
        BKDebug::LogLuaError("[ERROR] Load GUI Layout error, Dir = '{0}'\nException: {1} (at offset {2})",
                             layout->first, parsed.description(), parsed.offset);
        return;
    }
    // Reached only when both the code and the layout are good, so a registered screen has both. A
    // later script of the same name replaces the earlier one.
    host.Scripts[name] = LuaSystemManager::ScriptData{name, std::move(code), std::move(document)};
}
} // namespace

// The fixed set of library globals: SetLibrary accepts no other name, and Reload creates them in
// this order.
const std::vector<std::string_view>& LuaSystemManager::LibraryNames()
{
    static const std::vector<std::string_view> s_Names{
        "Debug", "System",    "GUI",     "Math",          "Regex", "String",        "FormValidator", "Game",
        "Data",  "Coroutine", "Network", "DesignPattern", "Table", "DataStructure", "HTTPService"};
    return s_Names;
}

// Only records registrars and the packet handler; no interpreter exists until Reload. Repeated
// calls do nothing, and after Shutdown the next call registers everything again.
void LuaSystemManager::Initialize()
{
    HostState& host = Host();
    if (host.Initialized)
    {
        return;
    }
    // Number texts of the interpreter (tostring, string.format) must not follow a user locale.
    std::setlocale(LC_NUMERIC, "C");
    host.Initialized = true;
    host.Types.emplace_back(&API::LuaSystemAPI_Math::RegisterClasses);
    host.Types.emplace_back(&API::LuaSystemAPI_Regex::RegisterClasses);
    host.Types.emplace_back(&API::LuaSystemAPI_DataStructure::RegisterClasses);
    // GUI, Game, Data, Coroutine and DesignPattern get no registrar here; until SetLibrary
    // supplies one, Reload gives the scripts an empty table for each.
    host.Libraries["Debug"] = &API::LuaSystemAPI_Debug::Register;
    host.Libraries["Math"] = &API::LuaSystemAPI_Math::Register;
    host.Libraries["String"] = &API::LuaSystemAPI_String::Register;
    host.Libraries["Regex"] = &API::LuaSystemAPI_Regex::Register;
    host.Libraries["FormValidator"] = &API::LuaSystemAPI_FormValidator::Register;
    host.Libraries["Table"] = &API::LuaSystemAPI_Table::Register;
    host.Libraries["DataStructure"] = &API::LuaSystemAPI_DataStructure::Register;
    host.Types.emplace_back(&API::LuaXAttribute::RegisterClass);
    host.Types.emplace_back(&API::LuaXElement::RegisterClass);
    host.Types.emplace_back(&API::LuaAssetBundle::RegisterClass);
    host.Libraries["System"] = &API::LuaSystemAPI_System::Register;
    host.Libraries["Network"] = &API::LuaSystemAPI_Network::Register;
    host.Libraries["HTTPService"] = &API::LuaSystemAPI_HTTPService::Register;
    // Script packets from the game server come to the host.
    (void)Engine::Network::TCPCmdHandler::SetHandler(Engine::Network::TCPGameServerCmds::CMD_CLIENT_LUA,
                                                     &LuaSystemManager::OnReceivePacket);
}

// Initializes first so that added types are registered after the built-in ones. The registrar is
// only stored, and takes effect at the next Reload.
void LuaSystemManager::AddTypes(TypeRegistrar registrar)
{
    Initialize();
    Host().Types.push_back(std::move(registrar));
}

// Replaces the registrar of a known library, a built-in one included, from the next Reload on.
// Initializing first matters: done later, it would overwrite the replacement with the built-in
// registrar.
bool LuaSystemManager::SetLibrary(std::string_view globalName, LibraryRegistrar registrar)
{
    Initialize();
    const auto& names = LibraryNames();
    if (std::find(names.begin(), names.end(), globalName) == names.end())
    {
        return false;
    }
    Host().Libraries[std::string(globalName)] = std::move(registrar);
    return true;
}

// Throws away the running interpreter and builds a new one, after which script references and
// lua_State pointers from before must not be used. It loads no scripts itself.
void LuaSystemManager::Reload()
{
    Initialize();
    HostState& host = Host();
    // Called while the old interpreter still exists, so that screens can let go of their script
    // objects properly.
    if (host.RemoveAllScripts)
    {
        host.RemoveAllScripts();
    }
    // The compiled chunks refer into the interpreter, so they are released before it is closed.
    host.Scripts.clear();
    host.Env.reset();

    host.Env = std::make_unique<Binding::LuaState>();
    lua_State* L = host.Env->Get();
    // Set before any library or registrar runs, so that an unprotected error in one of them
    // already leaves a message.
    lua_atpanic(L, &Panic);
    lua_gc(L, LUA_GCSETSTEPMUL, CollectorStepMultiplier);
    lua_gc(L, LUA_GCSETPAUSE, CollectorPause);
    detail::OpenRestrictedLibraries(L);
    // Types come before the libraries, so a library registrar can already count on them.
    for (const TypeRegistrar& registrar : host.Types)
    {
        registrar(L);
    }

    lua_newtable(L);
    lua_setglobal(L, "__G_Script");
    for (const std::string_view name : LibraryNames())
    {
        const auto found = host.Libraries.find(name);
        if (found != host.Libraries.end() && found->second)
        {
            found->second(L);
        }
        else
        {
            // Filled by a layer that is not part of this client yet.
            lua_newtable(L);
            lua_setglobal(L, std::string(name).c_str());
        }
    }
    // The screen wrapper from ScreenScriptChunk calls BaseClass, so it has to be defined before
    // any screen code runs. A failure is logged and the reload goes on.
    const Binding::LuaCallResult<void> baseClass = Binding::RunChunk(L, BaseClassChunk, "=BaseClass");
    if (!baseClass.Ok())
    {
        BKDebug::LogLuaError("[ERROR] Load script {0} failed\nMessage: {1}", "BaseClass", baseClass.Error());
    }
    // Starting values that scripts may overwrite. Both log switches start off, so a bundle that
    // does not set them leaves logging disabled when CopyGlobalsIntoClient runs.
    lua_pushnumber(L, 0);
    lua_setglobal(L, "G_ServerType");
    lua_pushboolean(L, 0);
    lua_setglobal(L, "G_AllowWriteLogAndSendToLogService");
    lua_pushboolean(L, 0);
    lua_setglobal(L, "G_AllowWriteLogToLocalFile");
}

void LuaSystemManager::LoadFromAssetBundle(const std::shared_ptr<Stage::Bundle>& bundle)
{
    Reload();
    lua_State* L = LuaEnv();
    std::vector<std::pair<std::string, std::string>> scripts;
    std::map<std::string, std::string, std::less<>> layouts;
    // Without a bundle, or when its assets cannot be read, the result is a fresh interpreter with
    // no scripts and the switches at their defaults.
    if (bundle)
    {
        if (auto assets = AssetBundleUtils::ReadAllAssets<Stage::TextAsset>(bundle))
        {
            for (const auto& asset : *assets)
            {
                if (!asset)
                {
                    continue;
                }
                const std::string& name = asset->Name();
                // Sorting all assets before loading any makes the order within the bundle
                // irrelevant for finding a script's layout.
                if (EndsWith(name, "_Layout") || EndsWith(name, "_layout"))
                {
                    layouts[name] = asset->Text();
                }
                else
                {
                    scripts.emplace_back(name, asset->Text());
                }
            }
        }
    }
    // The source texts of all scripts are entered before the first one runs, so a global script
    // can ask for a module that comes later in the bundle. Keys drop directory and extension, so
    // of two scripts with the same bare name the later one wins.
    detail::PushModuleTable(L);
    for (const auto& [name, text] : scripts)
    {
        const std::string module(NameWithoutExtension(name));
        lua_pushlstring(L, text.data(), text.size());
        lua_setfield(L, -2, module.c_str());
    }
    lua_pop(L, 1);
    for (const auto& [name, text] : scripts)
    {
        LoadScript(L, name, text, layouts);
    }
    // Has to follow the loop, since the global scripts that ran there may set these switches.
    CopyGlobalsIntoClient(L);
}

void LuaSystemManager::Shutdown()
{
    HostState& host = Host();
    // Assigning a new HostState replaces the members in declaration order, Env before Scripts, so
    // the references are released by hand first.
    host.Scripts.clear();
    host.Env.reset();
    host = HostState{};
}

std::string LuaSystemManager::ScreenScriptChunk(std::string_view name, std::string_view text)
{
    const std::string n(name);
    // For "Bag" this gives a global function __AutoGenerateScript_Bag that makes a local Bag, runs
    // the text and returns Bag; the chunk itself returns that function. The text starts on the
    // first line, so line numbers in errors match the script. The newline before return keeps a
    // closing line comment from swallowing it. The name must be a valid script identifier, or the
    // chunk does not compile.
    return "function __AutoGenerateScript_" + n + "() local " + n + " = BaseClass:New();" + std::string(text) +
           "\nreturn " + n + "; end; return __AutoGenerateScript_" + n + ";";
}

// The name must match in case. The pointer refers into the script table and is valid only until
// the next Reload or Shutdown, or until a script of that name is loaded again.
const LuaSystemManager::ScriptData* LuaSystemManager::GetScript(const std::string& uiName)
{
    const auto& scripts = Host().Scripts;
    const auto found = scripts.find(uiName);
    return found == scripts.end() ? nullptr : &found->second;
}

// Null before the first Reload and after Shutdown. Each Reload gives a different state, so callers
// should ask again and not keep the pointer.
lua_State* LuaSystemManager::LuaEnv()
{
    return Host().Env == nullptr ? nullptr : Host().Env->Get();
}

void LuaSystemManager::SetRemoveAllScripts(std::function<void()> removeAllScripts)
{
    Host().RemoveAllScripts = std::move(removeAllScripts);
}

// Takes effect at the next load, not at once. An empty sink turns the hand-over off; the switches
// can still be read here.
void LuaSystemManager::SetGameSettingsSink(std::function<void(bool, bool)> sink)
{
    Host().SettingsSink = std::move(sink);
}

bool LuaSystemManager::UseAsyncLoad()
{
    return Host().UseAsyncLoad;
}

bool LuaSystemManager::SubmitMode()
{
    return Host().SubmitMode;
}

// Read from the interpreter at each call, so it follows the scripts. Gives 0 without an
// interpreter and for anything but a real number, the text "2" included.
double LuaSystemManager::ServerType()
{
    lua_State* L = LuaEnv();
    if (L == nullptr)
    {
        return 0;
    }
    lua_getglobal(L, "G_ServerType");
    const double value = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
    lua_pop(L, 1);
    return value;
}

void LuaSystemManager::SetPacketSender(PacketSender sender)
{
    Host().Sender = std::move(sender);
}

void LuaSystemManager::OnReceiveEvent(Engine::Network::LuaEventType eventType, const std::optional<std::string>& data)
{
    const LuaFunction function = GlobalFunctionOf(LuaEnv(), "ReceiveEvent");
    // A missing script function is not an error: events may arrive before any script has been
    // loaded, and they are then dropped quietly.
    if (!function.IsValid())
    {
        return;
    }
    const auto result = function.Call(static_cast<int>(eventType), data);
    if (!result.Ok())
    {
        BKDebug::LogLuaError(
            "[ERROR] Execute TCPCmdEventHandler.ReceiveEvent(eventType, data) function failed\nMessage: {0}",
            result.Error());
    }
}

void LuaSystemManager::OnReceiveEvent(Engine::Network::LuaEventType eventType, const char* data)
{
    // Keeps a null pointer (no data) apart from an empty text. Passing an optional also selects
    // the other overload; passing the pointer on would call this one again.
    OnReceiveEvent(eventType, data == nullptr ? std::optional<std::string>() : std::optional<std::string>(data));
}

void LuaSystemManager::OnReceiveEvent(Engine::Network::LuaEventType eventType, const LuaRef& table)
{
    const LuaFunction function = GlobalFunctionOf(LuaEnv(), "ReceiveEvent");
    if (!function.IsValid())
    {
        return;
    }
    const auto result = function.Call(static_cast<int>(eventType), table);
    if (!result.Ok())
    {
        BKDebug::LogLuaError(
            "[ERROR] Execute TCPCmdEventHandler.ReceiveEvent(eventType, data) function failed\nMessage:  {0}",
            result.Error());
    }
}

void LuaSystemManager::DeliverObjectEvent(Engine::Network::LuaEventType eventType, const LuaRef& table)
{
    const LuaFunction function = GlobalFunctionOf(LuaEnv(), "ReceiveEvent");
    if (!function.IsValid())
    {
        return;
    }
    const auto result = function.Call(static_cast<int>(eventType), table);
    if (!result.Ok())
    {
        BKDebug::LogLuaError(
            "[ERROR] Execute TCPCmdEventHandler.ReceiveEvent(eventType, data) function failed\nMessage: {0}",
            result.Error());
    }
}

void LuaSystemManager::OnReceivePacket(std::span<const std::uint8_t> payload)
{
    const auto packet = Server::Tools::DataHelper::BytesToObject<LuaHelper::LuaPacketData>(payload);
    if (!packet)
    {
        BKDebug::LogLuaError("Resolve LuaClient packet from Server failed. Data is NULL!");
        return;
    }
    lua_State* L = LuaEnv();
    if (L == nullptr)
    {
        return;
    }
    const LuaFunction function = GlobalFunctionOf(L, "ReceivePacket");
    Binding::LuaCallResult<void> result = Binding::LuaCallResult<void>::Success();
    // Only a text whose very first character is a brace is read as a table: "{1,2}" arrives as a
    // table, "hello" or a text with a leading blank arrives as text.
    if (packet->LuaString && !packet->LuaString->empty() && packet->LuaString->front() == '{')
    {
        // A text that does not parse is logged by CreateTable and gives an empty reference; the
        // script function is still called with it.
        const LuaRef table = CreateTable(*packet->LuaString);
        if (function.IsValid())
        {
            result = function.Call(packet->PacketID, table);
        }
    }
    else if (function.IsValid())
    {
        result = function.Call(packet->PacketID, packet->LuaString);
    }
    if (!result.Ok())
    {
        BKDebug::LogLuaError(
            "[ERROR] Execute TCPCmdHandler.ReceivePacket(packetID, data) function failed\nMessage:  {0}",
            result.Error());
    }
}

// Nothing is thrown to the caller: a missing connection, unsuitable data and a failing sender all
// end in the log. Only text and tables can be sent.
void LuaSystemManager::SendPacketToServer(std::int32_t packetID, const LuaRef& data)
{
    // An installed sender takes precedence over the game connection. It is copied, so replacing it
    // during the call does not affect the packet under way.
    PacketSender sender = Host().Sender;
    if (!sender && Engine::Network::TCPGame::Instance() != nullptr)
    {
        sender = [](const LuaHelper::LuaPacketData& packet)
        {
            // Asked for again at the moment of sending and not captured, so the lambda holds no
            // pointer to a connection. True means the packet was handed over, not that it has
            // arrived.
            Engine::Network::TCPGame* game = Engine::Network::TCPGame::Instance();
            if (game == nullptr)
            {
                return false;
            }
            game->SendPacket(Engine::Network::TCPGameServerCmds::CMD_CLIENT_LUA,
                             std::make_shared<LuaHelper::LuaPacketData>(packet));
            return true;
        };
    }
    if (!sender)
    {
        BKDebug::LogLuaError("Can not send packet to Server because the connection has not yet been established!");
        return;
    }
    try
    {
        LuaHelper::LuaPacketData record;
        record.PacketID = packetID;
        lua_State* L = data.State();
        if (data.Type() == LUA_TSTRING)
        {
            data.Push(L);
            std::size_t length = 0;
            const char* text = lua_tolstring(L, -1, &length);
            // Text is sent unchanged and by length, so zero bytes inside it are kept; it is not
            // checked to be table text even if it starts with a brace.
            record.LuaString = std::string(text, length);
            lua_pop(L, 1);
        }
        else if (data.Type() == LUA_TTABLE)
        {
            Binding::StackGuard guard(L);
            data.Push(L);
            // The throwing form is used on purpose: ToLuaString would log a table that holds
            // itself and return "nil", and that text would then be sent as if it were the data.
            record.LuaString = LuaExtensions::WriteLuaString(L, -1, false);
        }
        else
        {
            throw std::invalid_argument("Data type is not supported!");
        }
        if (!sender(record))
        {
            throw std::runtime_error("The game connection did not send the packet.");
        }
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogLuaError("Can not send packet to Server because the data is invalid form!");
        BKDebug::LogException(exception);
    }
}

LuaRef LuaSystemManager::CreateTable()
{
    lua_State* L = LuaEnv();
    if (L == nullptr)
    {
        return {};
    }
    lua_newtable(L);
    LuaRef table = LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    return table;
}

// Logs the parser's message and returns an empty reference when the text does not read. Without an
// interpreter it returns one silently.
LuaRef LuaSystemManager::CreateTable(std::string_view text)
{
    lua_State* L = LuaEnv();
    if (L == nullptr)
    {
        return {};
    }
    std::string message;
    LuaRef table = LuaExtensions::FromLuaString(L, text, &message);
    if (table.State() == nullptr)
    {
        BKDebug::LogLuaError(message);
    }
    return table;
}

LuaFunction LuaSystemManager::GlobalFunction(std::string_view name)
{
    // The view need not end in a zero, so it is copied into a string; the temporary lives until
    // the call returns.
    return GlobalFunctionOf(LuaEnv(), std::string(name).c_str());
}

void LuaSystemManager::LogFunctionNotDeclared(std::string_view name)
{
    BKDebug::LogLuaError("[ERROR] Execute function {0} failed\nMessage: {1}", name, "Function is not declared");
}

void LuaSystemManager::LogAnonymousFailure(const std::string& message)
{
    BKDebug::LogLuaError("[ERROR] Execute anonymous function failed\nMessage: {0}", message);
}
} // namespace Brannock::LuaSystem
