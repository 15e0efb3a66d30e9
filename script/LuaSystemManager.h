#pragma once

#include "foundation/reflection/TypeInfo.h"
#include "net/LuaEventType.h"
#include "script/LuaHelper.h"
#include "script/lua/LuaFunction.h"
#include "script/lua/LuaRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

struct lua_State;

namespace pugi
{
class xml_document;
}

namespace Stage
{
class Bundle;
}

namespace Brannock::LuaSystem
{
// The client's one Lua interpreter: prepares it (script-visible types, a restricted library, the API
// tables, BaseClass and the configuration globals), loads the scripts and layouts of the Interface
// bundle, and is the door through which client code calls script functions and through which script
// packets (command 100) go to and come from the game server. Main thread only.
class LuaSystemManager
{
public:
    // One compiled screen script.
    struct ScriptData
    {
        std::string Name;
        // The compiled wrapper chunk: calling it defines the script's factory and returns it.
        Binding::LuaRef Code;
        // The parsed layout; its document element is the root of the screen's widget tree.
        std::shared_ptr<pugi::xml_document> Layout;
    };

    // Registers script-visible classes with a fresh interpreter.
    using TypeRegistrar = std::function<void(lua_State*)>;
    // Sets one API global (a table) in a fresh interpreter.
    using LibraryRegistrar = std::function<void(lua_State*)>;
    // Sends a script packet on command 100 over the game connection; false when it was not sent.
    using PacketSender = std::function<bool(const LuaHelper::LuaPacketData&)>;

    // The fifteen API globals, in the order in which every fresh interpreter receives them.
    static const std::vector<std::string_view>& LibraryNames();

    // Once per process: the numeric locale, the script-visible types of this layer, the restricted
    // platform for every interpreter made from now on, and the command-100 handler of the game
    // connection's command switch. Layers above add their types and tables with
    // AddTypes and SetLibrary before the first load.
    static void Initialize();
    static void AddTypes(TypeRegistrar registrar);
    // Fills one of the fifteen globals; a global without a registrar is an empty table. False for a
    // name that is not one of them.
    static bool SetLibrary(std::string_view globalName, LibraryRegistrar registrar);

    // Reloads, then loads every script and layout of the (Interface) bundle; the bundle is not kept.
    static void LoadFromAssetBundle(const std::shared_ptr<Stage::Bundle>& bundle);
    // A fresh interpreter with its globals; every compiled screen is forgotten.
    static void Reload();
    // Drops the interpreter and everything registered (tests).
    static void Shutdown();

    static const ScriptData* GetScript(const std::string& uiName);
    // The chunk a screen script is compiled as: its text wrapped into the factory of its instances.
    static std::string ScreenScriptChunk(std::string_view name, std::string_view text);
    static lua_State* LuaEnv();

    // Called before a reload so that every live screen is removed (the screen executor fills it).
    static void SetRemoveAllScripts(std::function<void()> removeAllScripts);
    // Receives G_UseAsyncLoad and G_SubmitMode after each load (GameSetting's switches unless replaced).
    static void SetGameSettingsSink(std::function<void(bool useAsyncLoad, bool submitMode)> sink);
    // The values copied at the end of the last load.
    static bool UseAsyncLoad();
    static bool SubmitMode();
    // The script global G_ServerType as a number (0 when it is not one).
    static double ServerType();

    // Replaces the game connection (TCPGame.Instance) as the receiver of script packets; an empty
    // sender restores it.
    static void SetPacketSender(PacketSender sender);

    // ReceiveEvent(code, data) with a text (nothing: nil), a script table, or any described client
    // value converted by LuaHelper.ObjectToLua.
    static void OnReceiveEvent(Engine::Network::LuaEventType eventType, const std::optional<std::string>& data);
    static void OnReceiveEvent(Engine::Network::LuaEventType eventType, const char* data);
    static void OnReceiveEvent(Engine::Network::LuaEventType eventType, const Binding::LuaRef& table);
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, Binding::LuaRef> &&
             !std::is_same_v<T, std::optional<std::string>>) static void OnReceiveEvent(Engine::Network::LuaEventType
                                                                                            eventType,
                                                                                        const T& object)
    {
        lua_State* L = LuaEnv();
        Binding::LuaRef table = L == nullptr ? Binding::LuaRef() : LuaHelper::ObjectToLua(L, object);
        DeliverObjectEvent(eventType, table);
    }

    // Command 100 from the game server: decodes the LuaPacketData and calls ReceivePacket.
    static void OnReceivePacket(std::span<const std::uint8_t> payload);
    // Sends a script text or table as a LuaPacketData on command 100.
    static void SendPacketToServer(std::int32_t packetID, const Binding::LuaRef& data);

    // Calls the global function of that name; nothing (logged) when it is not a function.
    template <class... A> static Binding::LuaRef ExecuteFunction(std::string_view functionName, A&&... arguments)
    {
        Binding::LuaFunction function = GlobalFunction(functionName);
        if (!function.IsValid())
        {
            LogFunctionNotDeclared(functionName);
            return {};
        }
        return ExecuteFunction(function, std::forward<A>(arguments)...);
    }
    // Calls the function value; nothing when there is none, nil (logged) on a script error.
    template <class... A> static Binding::LuaRef ExecuteFunction(const Binding::LuaFunction& function, A&&... arguments)
    {
        if (!function.IsValid())
        {
            return {};
        }
        auto result = function.Call<Binding::LuaRef>(std::forward<A>(arguments)...);
        if (!result.Ok())
        {
            LogAnonymousFailure(result.Error());
            return {};
        }
        return std::move(result.Value());
    }

    // A new empty table of the current interpreter.
    static Binding::LuaRef CreateTable();
    // A new table read from table text; nothing (the reader's message logged) when it does not read.
    static Binding::LuaRef CreateTable(std::string_view text);

private:
    static Binding::LuaFunction GlobalFunction(std::string_view name);
    static void LogFunctionNotDeclared(std::string_view name);
    static void LogAnonymousFailure(const std::string& message);
    static void DeliverObjectEvent(Engine::Network::LuaEventType eventType, const Binding::LuaRef& table);
};
} // namespace Brannock::LuaSystem
