#pragma once

#include "script/lua/LuaCallError.h"
#include "script/lua/LuaObject.h"
#include "script/lua/LuaRef.h"

#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brannock::LuaSystem::Binding
{
// Numbers cross as Lua 5.2 numbers (doubles). An integer parameter takes the number truncated toward
// zero, saturated at the type's limits; NaN gives 0.
template <std::integral T> T TruncateNumber(double value) noexcept
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
    {
        return std::numeric_limits<T>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
    {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}

// How one C++ type crosses into and out of Lua:
//   Storage          what a bound call keeps for the argument while it runs
//   Optional         the argument may be left out
//   Name()           the expected type in error messages
//   Check(L, i)      whether the value is of the parameter's kind (overload choice)
//   Read(L, i, s, e, n)  fills Storage or records the error for user-facing argument n; never raises
//   Pass(s)          what the C++ function receives
//   Push(L, v)       pushes the value, returns the count of Lua values
// The primary template is a bound class: its objects are userdata that own a copy of the value.
template <class T> struct LuaTraits
{
    static_assert(std::is_class_v<T>, "this type has no Lua conversion");
    using Storage = T*;
    static constexpr bool Optional = false;
    static const char* Name() noexcept { return ClassOf<T>().Name.c_str(); }
    static bool Check(lua_State* L, int index) noexcept
    {
        ObjectHeader* header = ToObject(L, index);
        void* object = nullptr;
        return header != nullptr && CastObject(header, &ClassOf<T>(), object) == CastResult::Ok;
    }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        ObjectHeader* header = ToObject(L, index);
        void* object = nullptr;
        const CastResult result = header == nullptr ? CastResult::WrongType : CastObject(header, &ClassOf<T>(), object);
        if (result == CastResult::Ok)
        {
            out = static_cast<T*>(object);
            return true;
        }
        if (result == CastResult::Destroyed)
        {
            error.Kind = CallErrorKind::DestroyedArgument;
            error.Argument = argument;
            error.ExpectedType = Name();
            return false;
        }
        SetTypeMismatch(error, L, index, argument, Name(), false);
        return false;
    }
    static T& Pass(Storage& storage) noexcept { return *storage; }
    template <class U> static int Push(lua_State* L, U&& value)
    {
        detail::PushObject<T, detail::ValueHolder<T>>(L, std::forward<U>(value));
        return 1;
    }
};

// A pointer parameter takes nil, and a destroyed object, as null.
template <class T>
requires std::is_class_v<T>
struct LuaTraits<T*>
{
    using Class = std::remove_cv_t<T>;
    using Storage = T*;
    static constexpr bool Optional = true;
    static const char* Name() noexcept { return ClassOf<Class>().Name.c_str(); }
    static bool Check(lua_State* L, int index) noexcept
    {
        return lua_isnoneornil(L, index) || ToObject(L, index) != nullptr;
    }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        out = nullptr;
        if (lua_isnoneornil(L, index))
        {
            return true;
        }
        ObjectHeader* header = ToObject(L, index);
        void* object = nullptr;
        const CastResult result =
            header == nullptr ? CastResult::WrongType : CastObject(header, &ClassOf<Class>(), object);
        if (result == CastResult::WrongType)
        {
            SetTypeMismatch(error, L, index, argument, Name(), false);
            return false;
        }
        out = static_cast<T*>(object);
        return true;
    }
    static T* Pass(Storage& storage) noexcept { return storage; }
    // Raw pointers never cross into Lua: push a handle, a shared_ptr or a value instead.
};

template <> struct LuaTraits<bool>
{
    using Storage = bool;
    static constexpr bool Optional = false;
    static const char* Name() noexcept { return "boolean"; }
    // Only a boolean chooses a boolean overload; a lone bool parameter also reads nil as false.
    static bool Check(lua_State* L, int index) noexcept { return lua_isboolean(L, index); }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        if (!Check(L, index) && !lua_isnil(L, index))
        {
            SetTypeMismatch(error, L, index, argument, Name(), false);
            return false;
        }
        out = lua_toboolean(L, index) != 0;
        return true;
    }
    static bool Pass(Storage storage) noexcept { return storage; }
    static int Push(lua_State* L, bool value) noexcept
    {
        lua_pushboolean(L, value ? 1 : 0);
        return 1;
    }
};

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T> struct LuaTraits<T>
{
    using Storage = T;
    static constexpr bool Optional = false;
    static const char* Name() noexcept { return "number"; }
    static bool Check(lua_State* L, int index) noexcept { return lua_isnumber(L, index) != 0; }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        int isNumber = 0;
        const lua_Number number = lua_tonumberx(L, index, &isNumber);
        if (isNumber == 0)
        {
            SetTypeMismatch(error, L, index, argument, Name(), false);
            return false;
        }
        if constexpr (std::is_floating_point_v<T>)
        {
            out = static_cast<T>(number);
        }
        else if constexpr (std::is_enum_v<T>)
        {
            out = static_cast<T>(TruncateNumber<std::underlying_type_t<T>>(number));
        }
        else
        {
            out = TruncateNumber<T>(number);
        }
        return true;
    }
    static T Pass(Storage storage) noexcept { return storage; }
    static int Push(lua_State* L, T value) noexcept
    {
        if constexpr (std::is_enum_v<T>)
        {
            lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::underlying_type_t<T>>(value)));
        }
        else
        {
            lua_pushnumber(L, static_cast<lua_Number>(value));
        }
        return 1;
    }
};

struct LuaStringTraitsBase
{
    static constexpr bool Optional = false;
    static const char* Name() noexcept { return "string"; }
    static bool Check(lua_State* L, int index) noexcept { return lua_isstring(L, index) != 0; }
    static bool ReadView(lua_State* L, int index, std::string_view& out, CallError& error, int argument) noexcept
    {
        if (!Check(L, index))
        {
            SetTypeMismatch(error, L, index, argument, Name(), false);
            return false;
        }
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        out = std::string_view(text, length);
        return true;
    }
    static int Push(lua_State* L, std::string_view value)
    {
        lua_pushlstring(L, value.data(), value.size());
        return 1;
    }
};

// A view stays valid for the call: the string is on the Lua stack meanwhile.
template <> struct LuaTraits<std::string_view> : LuaStringTraitsBase
{
    using Storage = std::string_view;
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        return ReadView(L, index, out, error, argument);
    }
    static std::string_view Pass(Storage storage) noexcept { return storage; }
};

template <> struct LuaTraits<std::string> : LuaStringTraitsBase
{
    using Storage = std::string;
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        std::string_view view;
        if (!ReadView(L, index, view, error, argument))
        {
            return false;
        }
        try
        {
            out.assign(view);
        }
        catch (...)
        {
            error.Fail("not enough memory");
            return false;
        }
        return true;
    }
    static std::string& Pass(Storage& storage) noexcept { return storage; }
};

template <> struct LuaTraits<const char*> : LuaStringTraitsBase
{
    using Storage = const char*;
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        std::string_view view;
        if (!ReadView(L, index, view, error, argument))
        {
            return false;
        }
        out = view.data();
        return true;
    }
    static const char* Pass(Storage storage) noexcept { return storage; }
    static int Push(lua_State* L, const char* value)
    {
        if (value == nullptr)
        {
            lua_pushnil(L);
        }
        else
        {
            lua_pushstring(L, value);
        }
        return 1;
    }
};

// A text that only a Lua string fits, not a number: for overloads that tell the two apart.
struct StringOnly
{
    std::string Value;
};

template <> struct LuaTraits<StringOnly> : LuaStringTraitsBase
{
    using Storage = StringOnly;
    static bool Check(lua_State* L, int index) noexcept { return lua_type(L, index) == LUA_TSTRING; }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        if (!Check(L, index))
        {
            SetTypeMismatch(error, L, index, argument, Name(), false);
            return false;
        }
        return LuaTraits<std::string>::Read(L, index, out.Value, error, argument);
    }
    static const StringOnly& Pass(const Storage& storage) noexcept { return storage; }
    static int Push(lua_State* L, const StringOnly& value) { return LuaStringTraitsBase::Push(L, value.Value); }
};

template <> struct LuaTraits<std::nullptr_t>
{
    static int Push(lua_State* L, std::nullptr_t) noexcept
    {
        lua_pushnil(L);
        return 1;
    }
};

// Any Lua value, nil included; a left-out argument is nil.
template <> struct LuaTraits<LuaRef>
{
    using Storage = LuaRef;
    static constexpr bool Optional = true;
    static const char* Name() noexcept { return "value"; }
    static bool Check(lua_State*, int) noexcept { return true; }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int) noexcept
    {
        if (lua_isnone(L, index))
        {
            return true;
        }
        try
        {
            out = LuaRef::FromStack(L, index);
        }
        catch (...)
        {
            error.Fail("not enough memory");
            return false;
        }
        return true;
    }
    static LuaRef& Pass(Storage& storage) noexcept { return storage; }
    static int Push(lua_State* L, const LuaRef& value)
    {
        value.Push(L);
        return 1;
    }
};

// nil or a left-out argument is an empty optional.
template <class U> struct LuaTraits<std::optional<U>>
{
    using Inner = LuaTraits<U>;
    using Storage = std::optional<typename Inner::Storage>;
    static constexpr bool Optional = true;
    static const char* Name() noexcept { return Inner::Name(); }
    static bool Check(lua_State* L, int index) noexcept { return lua_isnoneornil(L, index) || Inner::Check(L, index); }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        if (lua_isnoneornil(L, index))
        {
            return true;
        }
        out.emplace();
        return Inner::Read(L, index, *out, error, argument);
    }
    static std::optional<U> Pass(Storage& storage)
    {
        if (!storage)
        {
            return std::nullopt;
        }
        return std::optional<U>(Inner::Pass(*storage));
    }
    template <class V> static int Push(lua_State* L, V&& value)
    {
        if (!value)
        {
            lua_pushnil(L);
            return 1;
        }
        return Inner::Push(L, *std::forward<V>(value));
    }
};

// A shared object: the userdata keeps it alive, and the object is one userdata while the script keeps
// it. A null pointer is nil.
template <class T> struct LuaTraits<std::shared_ptr<T>>
{
    using Class = std::remove_cv_t<T>;
    using Storage = std::shared_ptr<T>;
    static constexpr bool Optional = false;
    static const char* Name() noexcept { return ClassOf<Class>().Name.c_str(); }
    static bool Check(lua_State* L, int index) noexcept
    {
        ObjectHeader* header = ToObject(L, index);
        return header != nullptr && header->Ops == &detail::SharedHolder<Class>::s_Ops;
    }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        if (!Check(L, index))
        {
            SetTypeMismatch(error, L, index, argument, Name(), false);
            return false;
        }
        out = *detail::PayloadOf<std::shared_ptr<Class>>(ToObject(L, index));
        return true;
    }
    static Storage& Pass(Storage& storage) noexcept { return storage; }
    static int Push(lua_State* L, std::shared_ptr<T> value)
    {
        if (value == nullptr)
        {
            lua_pushnil(L);
            return 1;
        }
        const Class* object = value.get();
        const void* identity = detail::IdentityOf(object);
        if (!detail::PushCachedObject(L, identity, detail::SharedHolder<Class>::s_Ops, object))
        {
            detail::PushObject<Class, detail::SharedHolder<Class>>(L, std::const_pointer_cast<Class>(std::move(value)));
            detail::RememberObject(L, identity, detail::SharedHolder<Class>::s_Ops);
        }
        return 1;
    }
};

// A handle to an object that lives elsewhere, one userdata per live object however often it is pushed
// (rawequal and table keys hold). A handle whose object is gone is pushed as nil; a userdata whose
// object has gone since gives a script error on use.
template <LuaHandle H> struct LuaTraits<H>
{
    using Target = typename LuaHandleTraits<H>::Target;
    using Storage = H;
    static constexpr bool Optional = false;
    static const char* Name() noexcept { return ClassOf<Target>().Name.c_str(); }
    static bool Check(lua_State* L, int index) noexcept { return LuaTraits<Target>::Check(L, index); }
    static bool Read(lua_State* L, int index, Storage& out, CallError& error, int argument) noexcept
    {
        ObjectHeader* header = ToObject(L, index);
        if (header != nullptr && header->Ops == &detail::HandleHolder<H>::s_Ops)
        {
            out = *detail::PayloadOf<H>(header);
            return true;
        }
        if constexpr (std::is_constructible_v<H, Target*>)
        {
            Target* object = nullptr;
            if (!LuaTraits<Target>::Read(L, index, object, error, argument))
            {
                return false;
            }
            out = H(object);
            return true;
        }
        else
        {
            SetTypeMismatch(error, L, index, argument, Name(), false);
            return false;
        }
    }
    static Storage& Pass(Storage& storage) noexcept { return storage; }
    static int Push(lua_State* L, const H& handle)
    {
        const Target* object = LuaHandleTraits<H>::Resolve(handle);
        if (object == nullptr)
        {
            lua_pushnil(L);
            return 1;
        }
        if constexpr (OneValuePerObject<H>)
        {
            const void* identity = detail::IdentityOf(object);
            if (!detail::PushCachedObject(L, identity, detail::HandleHolder<H>::s_Ops, object))
            {
                detail::PushObject<Target, detail::HandleHolder<H>>(L, handle);
                detail::RememberObject(L, identity, detail::HandleHolder<H>::s_Ops);
            }
        }
        else
        {
            detail::PushObject<Target, detail::HandleHolder<H>>(L, handle);
        }
        return 1;
    }
};

// Arrays and lists reach the script as new tables keyed 1, 2, 3 ...
template <class T> struct LuaTraits<std::vector<T>>
{
    static int Push(lua_State* L, const std::vector<T>& values)
    {
        lua_createtable(L, static_cast<int>(values.size()), 0);
        int key = 1;
        for (const T& value : values)
        {
            LuaTraits<T>::Push(L, value);
            lua_rawseti(L, -2, key++);
        }
        return 1;
    }
};

// Maps reach the script as new tables keyed by the map's keys.
template <class K, class V, class C> struct LuaTraits<std::map<K, V, C>>
{
    static int Push(lua_State* L, const std::map<K, V, C>& values)
    {
        lua_createtable(L, 0, static_cast<int>(values.size()));
        for (const auto& [key, value] : values)
        {
            LuaTraits<std::remove_cvref_t<K>>::Push(L, key);
            LuaTraits<std::remove_cvref_t<V>>::Push(L, value);
            lua_rawset(L, -3);
        }
        return 1;
    }
};

// A tuple result is several Lua results.
template <class... T> struct LuaTraits<std::tuple<T...>>
{
    static int Push(lua_State* L, const std::tuple<T...>& values)
    {
        return std::apply(
            [L](const T&... each) { return (0 + ... + LuaTraits<std::remove_cvref_t<T>>::Push(L, each)); }, values);
    }
};

template <class P> using ParamTraits = LuaTraits<std::remove_cvref_t<P>>;

template <class T> int Push(lua_State* L, T&& value)
{
    return LuaTraits<std::decay_t<T>>::Push(L, std::forward<T>(value));
}

// Reads the value at `index` as T; empty when it does not fit. For plain values only.
template <class T> std::optional<T> Read(lua_State* L, int index)
{
    using Traits = LuaTraits<T>;
    typename Traits::Storage storage{};
    CallError error;
    if (!Traits::Read(L, index, storage, error, 1))
    {
        return std::nullopt;
    }
    return std::optional<T>(Traits::Pass(storage));
}
} // namespace Brannock::LuaSystem::Binding
