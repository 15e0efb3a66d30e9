#pragma once

#include <lua.hpp>

#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace Stage
{
template <class T> class Ref;
}

namespace Brannock::LuaSystem::Binding
{
// One per bound C++ class: the name scripts see and the way up to its base class.
struct ClassInfo
{
    std::string Name = "object";
    const ClassInfo* Parent = nullptr;
    void* (*ToParent)(void*) = nullptr;
};

template <class T> ClassInfo& ClassOf()
{
    static_assert(std::is_same_v<T, std::remove_cv_t<T>>);
    static ClassInfo s_Info;
    return s_Info;
}

// A handle names an object that lives elsewhere and may be gone: Get() gives the object or null.
// Any type with such a Get() is a handle; other kinds can specialise LuaHandleTraits.
template <class H> struct LuaHandleTraits
{
};

template <class H>
concept HasPointerGet = requires(const H& handle)
{
    {handle.Get()};
    requires std::is_pointer_v<decltype(handle.Get())>;
    requires std::is_class_v<std::remove_pointer_t<decltype(handle.Get())>>;
};

template <HasPointerGet H> struct LuaHandleTraits<H>
{
    using Target = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const H&>().Get())>>;
    static Target* Resolve(const H& handle) noexcept { return const_cast<Target*>(handle.Get()); }
};

template <class H>
concept LuaHandle = requires
{
    typename LuaHandleTraits<H>::Target;
};

// Whether pushes of a handle type share one userdata per live object, so that rawequal and table keys
// hold in scripts. Every handle does unless its type opts out here.
template <class H> inline constexpr bool OneValuePerObject = true;
// Scene-object handles stay a new value per push: scripts tell two pushes of a destroyed scene object
// apart through __eq, which treats a destroyed object as equal to nothing.
template <class T> inline constexpr bool OneValuePerObject<Stage::Ref<T>> = false;

// Every userdata the binding makes starts with this header; the payload (a value, a shared_ptr or a
// handle) follows at an aligned offset. The operations resolve the payload to the object, or to null
// when the object is gone.
struct ObjectHeader;
struct HolderOps
{
    const ClassInfo* Class;
    void* (*Resolve)(ObjectHeader*) noexcept;
    void (*Destroy)(ObjectHeader*) noexcept;
    const void* HolderType;
};
struct ObjectHeader
{
    const HolderOps* Ops;
};

namespace detail
{
inline char s_ObjectMetaKey; // metatable field marking a binding metatable (value: its ClassInfo)
inline char s_MethodsKey;    // metatable field: the table of methods and static functions
inline char s_GettersKey;    // metatable field: property name -> PropertyAccess
inline char s_SettersKey;    // metatable field: property name -> PropertyAccess
inline char s_StaticsKey;    // metatable field: the class table of static functions
inline char s_IdentityKey;   // metatable field: object identity -> its one userdata of the class (weak values)

template <class P>
constexpr std::size_t PayloadOffset = (sizeof(ObjectHeader) + alignof(P) - 1) / alignof(P) * alignof(P);

template <class P> P* PayloadOf(ObjectHeader* header) noexcept
{
    return std::launder(reinterpret_cast<P*>(reinterpret_cast<char*>(header) + PayloadOffset<P>));
}

template <class P> struct HolderTag
{
    static constexpr char Id = 0;
};

template <class T> struct DeadHolder
{
    static void* Resolve(ObjectHeader*) noexcept { return nullptr; }
    static void Destroy(ObjectHeader*) noexcept {}
    static inline const HolderOps s_Ops{&ClassOf<T>(), &Resolve, &Destroy, nullptr};
};

template <class T, class P, T* (*Get)(P&) noexcept> struct Holder
{
    static void* Resolve(ObjectHeader* header) noexcept { return Get(*PayloadOf<P>(header)); }
    static void Destroy(ObjectHeader* header) noexcept
    {
        std::destroy_at(PayloadOf<P>(header));
        header->Ops = &DeadHolder<T>::s_Ops;
    }
    static inline const HolderOps s_Ops{&ClassOf<T>(), &Resolve, &Destroy, &HolderTag<P>::Id};
};

template <class T> T* GetValue(T& value) noexcept
{
    return &value;
}
template <class T> T* GetShared(std::shared_ptr<T>& pointer) noexcept
{
    return pointer.get();
}
template <class H> typename LuaHandleTraits<H>::Target* GetHandle(H& handle) noexcept
{
    return LuaHandleTraits<H>::Resolve(handle);
}

template <class T> using ValueHolder = Holder<T, T, &GetValue<T>>;
template <class T> using SharedHolder = Holder<T, std::shared_ptr<T>, &GetShared<T>>;
template <class H> using HandleHolder = Holder<typename LuaHandleTraits<H>::Target, H, &GetHandle<H>>;

// The key under which an object's one userdata is kept: the address of the whole object, so that the
// same object reached as any of its classes finds the same entry.
template <class T> const void* IdentityOf(const T* object) noexcept
{
    if constexpr (std::is_polymorphic_v<T>)
    {
        return dynamic_cast<const void*>(object);
    }
    else
    {
        return object;
    }
}

// A bound object that lives elsewhere is one script value of each class for as long as the script
// keeps it: each class's metatable keeps a weak table from identity to userdata. PushCachedObject
// pushes the kept userdata when it still stands for `object` through the holder `ops` and gives true;
// otherwise it pushes nothing and gives false. RememberObject keeps the userdata on top of the stack
// for `identity`.
bool PushCachedObject(lua_State* L, const void* identity, const HolderOps& ops, const void* object);
void RememberObject(lua_State* L, const void* identity, const HolderOps& ops);

// Makes a userdata for class T holding `payload`, with T's metatable. Throws when T is not
// registered in this interpreter (a programming error, reported as a script error by the caller).
void PushClassMetatable(lua_State* L, const ClassInfo& info);

template <class T, class Ops, class P> void PushObject(lua_State* L, P&& payload)
{
    using Payload = std::remove_cvref_t<P>;
    static_assert(alignof(Payload) <= 8, "userdata memory is aligned to 8 bytes");
    PushClassMetatable(L, ClassOf<T>());
    void* memory = lua_newuserdata(L, PayloadOffset<Payload> + sizeof(Payload));
    auto* header = static_cast<ObjectHeader*>(memory);
    header->Ops = &DeadHolder<T>::s_Ops;
    try
    {
        ::new (reinterpret_cast<char*>(memory) + PayloadOffset<Payload>) Payload(std::forward<P>(payload));
    }
    catch (...)
    {
        lua_pop(L, 2);
        throw;
    }
    header->Ops = &Ops::s_Ops;
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
}
} // namespace detail

// The binding's header of the userdata at `index`, or null for any other value.
inline ObjectHeader* ToObject(lua_State* L, int index) noexcept
{
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
    {
        return nullptr;
    }
    lua_rawgetp(L, -1, &detail::s_ObjectMetaKey);
    const bool ours = lua_touserdata(L, -1) != nullptr;
    lua_pop(L, 2);
    return ours ? static_cast<ObjectHeader*>(lua_touserdata(L, index)) : nullptr;
}

enum class CastResult : unsigned char
{
    Ok,
    WrongType,
    Destroyed,
};

// Resolves the object of `header` and walks up to class `target`.
inline CastResult CastObject(ObjectHeader* header, const ClassInfo* target, void*& out) noexcept
{
    const ClassInfo* info = header->Ops->Class;
    while (info != nullptr && info != target)
    {
        info = info->Parent;
    }
    if (info == nullptr)
    {
        return CastResult::WrongType;
    }
    void* object = header->Ops->Resolve(header);
    if (object == nullptr)
    {
        return CastResult::Destroyed;
    }
    for (info = header->Ops->Class; info != target; info = info->Parent)
    {
        object = info->ToParent(object);
    }
    out = object;
    return CastResult::Ok;
}
} // namespace Brannock::LuaSystem::Binding
