#pragma once

#include "foundation/reflection/Member.h"
#include "foundation/reflection/TypeInfo.h"
#include "script/lua/LuaRef.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

struct lua_State;

namespace Brannock::LuaSystem
{
// Client records (through their member descriptions), lists, maps, enumerations, numbers, texts and
// dates converted into new script tables, and client records filled from script tables.
class LuaHelper
{
public:
    // The script packet of command 100: a packet id chosen by the scripts and table text in the
    // packet form (or any plain text).
    struct LuaPacketData
    {
        std::int32_t PacketID = 0;
        std::optional<std::string> LuaString;
    };

    // Members left out of both conversion directions. Records carry no attributes, so the members are
    // named here, once, by the layer that owns the record.
    class LuaIgnore
    {
    public:
        static void Add(const Engine::Reflection::RecordInfo& record, std::string_view member);
        template <Engine::Reflection::DescribedRecord T> static void Add(std::string_view member)
        {
            Add(Engine::Reflection::RecordInfoOf<T>(), member);
        }
        static bool Has(const Engine::Reflection::RecordInfo& record, std::string_view member);
        // Forgets every mark (tests).
        static void Clear();
    };

    // Pushes the script value of the value at `address` described by `type` (nil for nothing).
    // Throws on a record or table that holds itself and beyond 200 nesting levels.
    static void PushValue(lua_State* L, const Engine::Reflection::TypeInfo& type, const void* address);

    // Converts the script value at `index` into the value at `address`; false when the conversion
    // gives nothing (the value is then unchanged). Throws on values that cannot be stored.
    static bool ReadValue(lua_State* L, int index, const Engine::Reflection::TypeInfo& type, void* address);

    // A new script table for the value, or an empty reference when the value gives no table (nothing,
    // a number, a text). Failures are logged through BKDebug.LogException and give nothing.
    template <class T> static Binding::LuaRef ObjectToLua(lua_State* L, const T& value)
    {
        return ObjectToLua(L, Engine::Reflection::TypeInfoOf<T>(), &value);
    }
    static Binding::LuaRef ObjectToLua(lua_State* L, const Engine::Reflection::TypeInfo& type, const void* address);

    // A new T filled from the table at `index`, or nothing (logged) when the conversion fails.
    template <class T> static std::optional<T> LuaToObject(lua_State* L, int index)
    {
        T value{};
        if (!Fill(L, index, Engine::Reflection::TypeInfoOf<T>(), &value))
        {
            return std::nullopt;
        }
        return value;
    }
    template <class T> static std::optional<T> LuaToObject(const Binding::LuaRef& table)
    {
        T value{};
        if (!Fill(table, Engine::Reflection::TypeInfoOf<T>(), &value))
        {
            return std::nullopt;
        }
        return value;
    }
    // The text form: a text that does not read gives nothing without a log line.
    template <class T> static std::optional<T> LuaToObject(lua_State* L, std::string_view tableText)
    {
        T value{};
        if (!FillFromText(L, tableText, Engine::Reflection::TypeInfoOf<T>(), &value))
        {
            return std::nullopt;
        }
        return value;
    }

    template <class T> static LuaPacketData ObjectToLuaPacket(lua_State* L, std::int32_t packetID, const T& value)
    {
        return MakePacket(L, packetID, ObjectToLua(L, value));
    }
    template <class T> static std::optional<T> LuaPacketToObject(lua_State* L, const LuaPacketData& packet)
    {
        return LuaToObject<T>(L, std::string_view(packet.LuaString ? *packet.LuaString : std::string()));
    }

private:
    static bool Fill(lua_State* L, int index, const Engine::Reflection::TypeInfo& type, void* address);
    static bool Fill(const Binding::LuaRef& table, const Engine::Reflection::TypeInfo& type, void* address);
    static bool FillFromText(lua_State* L, std::string_view text, const Engine::Reflection::TypeInfo& type,
                             void* address);
    static LuaPacketData MakePacket(lua_State* L, std::int32_t packetID, const Binding::LuaRef& table);
};
} // namespace Brannock::LuaSystem

template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::LuaSystem::LuaHelper::LuaPacketData>
{
    using T = ::Brannock::LuaSystem::LuaHelper::LuaPacketData;
    static constexpr std::string_view Name = "LuaPacketData";
    static constexpr auto Members = std::make_tuple(CLIENT_MEMBER(T, PacketID, 1), CLIENT_MEMBER(T, LuaString, 2));
};
