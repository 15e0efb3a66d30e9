#pragma once

#include "script/lua/LuaInvoke.h"

#include <string>
#include <type_traits>

namespace Brannock::LuaSystem::Binding
{
enum class LuaOperator : unsigned char
{
    Add,
    Sub,
    Mul,
    Div,
    Unm,
    Eq,
    Lt,
    Le,
};

// Reads and writes of one property, called by the class's __index and __newindex.
struct PropertyAccess
{
    int (*Get)(lua_State*, CallError&) noexcept;
    int (*Set)(lua_State*, CallError&) noexcept;
};

namespace detail
{
template <class M> struct MemberPointer;
template <class M, class C> struct MemberPointer<M C::*>
{
    using Class = C;
    using Member = M;
};

// The object a property access is on (stack index 1).
template <class Self> bool ReadSelf(lua_State* L, std::remove_cvref_t<Self>*& out, CallError& error) noexcept
{
    if (ParamTraits<Self>::Read(L, 1, out, error, 0))
    {
        return true;
    }
    error.Kind = error.Kind == CallErrorKind::DestroyedArgument ? CallErrorKind::DestroyedSelf : CallErrorKind::BadSelf;
    return false;
}

template <auto G> int RunGetter(lua_State* L, CallError& error) noexcept
{
    try
    {
        if constexpr (std::is_member_object_pointer_v<decltype(G)>)
        {
            using C = typename MemberPointer<decltype(G)>::Class;
            C* self = nullptr;
            return ReadSelf<C>(L, self, error) ? Push(L, self->*G) : -1;
        }
        else
        {
            using Params = typename Signature<decltype(G)>::Params;
            return [&]<class Self>(TypeList<Self>)
            {
                std::remove_cvref_t<Self>* self = nullptr;
                return ReadSelf<Self>(L, self, error) ? Push(L, std::invoke(G, *self)) : -1;
            }(Params{});
        }
    }
    catch (const std::exception& exception)
    {
        error.Fail(exception.what());
    }
    catch (...)
    {
        error.Fail("unknown C++ exception");
    }
    return -1;
}

template <class Self, class Value, class Assign> int RunAssign(lua_State* L, CallError& error, Assign&& assign)
{
    std::remove_cvref_t<Self>* self = nullptr;
    if (!ReadSelf<Self>(L, self, error))
    {
        return -1;
    }
    typename ParamTraits<Value>::Storage value{};
    if (!ParamTraits<Value>::Read(L, 3, value, error, 1))
    {
        return -1;
    }
    assign(*self, ParamTraits<Value>::Pass(value));
    return 0;
}

template <auto S> int RunSetter(lua_State* L, CallError& error) noexcept
{
    try
    {
        if constexpr (std::is_member_object_pointer_v<decltype(S)>)
        {
            using P = MemberPointer<decltype(S)>;
            return RunAssign<typename P::Class&, typename P::Member>(
                L, error, [](auto& self, auto&& value) { self.*S = std::forward<decltype(value)>(value); });
        }
        else
        {
            using Params = typename Signature<decltype(S)>::Params;
            return [&]<class Self, class Value>(TypeList<Self, Value>)
            {
                return RunAssign<Self, Value>(L, error,
                                              [](auto& self, auto&& value)
                                              { std::invoke(S, self, std::forward<decltype(value)>(value)); });
            }(Params{});
        }
    }
    catch (const std::exception& exception)
    {
        error.Fail(exception.what());
    }
    catch (...)
    {
        error.Fail("unknown C++ exception");
    }
    return -1;
}

template <auto G, auto S>
inline constexpr PropertyAccess PropertyAccessFor{&RunGetter<G>, []()
                                                  {
                                                      if constexpr (std::is_same_v<decltype(S), std::nullptr_t>)
                                                      {
                                                          return static_cast<int (*)(lua_State*, CallError&) noexcept>(
                                                              nullptr);
                                                      }
                                                      else
                                                      {
                                                          return &RunSetter<S>;
                                                      }
                                                  }()};

void OpenClass(lua_State* L, ClassInfo& info);
// Pops the value on top of the stack into one of the class's member tables under `name`.
void SetMember(lua_State* L, const ClassInfo& info, const void* tableKey, const char* name);
void SetMetamethod(lua_State* L, const ClassInfo& info, const char* name);
void HideMember(lua_State* L, const ClassInfo& info, const char* name);
void InheritMembers(lua_State* L, const ClassInfo& base, const ClassInfo& derived);
void PushMemberTable(lua_State* L, const ClassInfo& info, const void* tableKey);
const char* OperatorName(LuaOperator op) noexcept;
} // namespace detail

// The script accessors of a getter and an optional setter (both static, valid for every interpreter),
// for classes whose properties come from a table.
template <auto Get, auto Set = nullptr> constexpr const PropertyAccess& PropertyOf()
{
    return detail::PropertyAccessFor<Get, Set>;
}

// Registers class T in one interpreter under its Lua name. Every member is spelled out:
//
//   Class<Vector2>(L, "Vector2")
//       .Property<&Vector2::X, &Vector2::SetX>("X")      // getter and setter
//       .Property<&Vector2::Length>("Length")            // read-only
//       .Method<&Vector2::Normalized>("Normalized")      // obj:Normalized()
//       .Static<&Vector2::GetDis>("GetDis")              // Vector2.GetDis(a, b), also obj.GetDis(a, b)
//       .Operator<LuaOperator::Add, &Add>()              // a + b
//       .ToString<&Vector2::ToString>();                 // tostring(obj)
//
// Members that are not bound stay hidden; Hide() removes one that a base class brought in. Several
// callables under one name are overloads, tried in order. Objects reach Lua as copies (a value), as a
// shared_ptr (shared ownership) or as a handle (resolved on each use, see LuaHandleTraits).
template <class T> class Class
{
public:
    Class(lua_State* L, const char* name) : m_State(L), m_Info(ClassOf<T>())
    {
        m_Info.Name = name;
        detail::OpenClass(L, m_Info);
    }

    // Takes over the members of an already registered base class; call it before adding members.
    template <class B> Class& Inherits()
    {
        static_assert(std::is_base_of_v<B, T>);
        m_Info.Parent = &ClassOf<B>();
        m_Info.ToParent = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        detail::InheritMembers(m_State, ClassOf<B>(), m_Info);
        return *this;
    }

    template <auto... F> Class& Method(const char* name)
    {
        PushFunction<typename Select<CallShape::Method, F...>::Type>(m_State, Qualified(':', name).c_str());
        detail::SetMember(m_State, m_Info, &detail::s_MethodsKey, name);
        return *this;
    }

    template <auto... F> Class& Static(const char* name)
    {
        PushFunction<typename Select<CallShape::Function, F...>::Type>(m_State, Qualified('.', name).c_str());
        lua_pushvalue(m_State, -1);
        detail::SetMember(m_State, m_Info, &detail::s_MethodsKey, name);
        detail::SetMember(m_State, m_Info, &detail::s_StaticsKey, name);
        return *this;
    }

    template <auto Get, auto Set = nullptr> Class& Property(const char* name)
    {
        return Property(name, PropertyOf<Get, Set>());
    }

    // A property from accessors made elsewhere (a table of properties); read-only without a setter.
    // The accessors must outlive the interpreter (PropertyOf gives static ones).
    Class& Property(const char* name, const PropertyAccess& access)
    {
        lua_pushlightuserdata(m_State, const_cast<PropertyAccess*>(&access));
        detail::SetMember(m_State, m_Info, &detail::s_GettersKey, name);
        if (access.Set != nullptr)
        {
            lua_pushlightuserdata(m_State, const_cast<PropertyAccess*>(&access));
            detail::SetMember(m_State, m_Info, &detail::s_SettersKey, name);
        }
        return *this;
    }

    template <LuaOperator Op, auto... F> Class& Operator()
    {
        const char* name = detail::OperatorName(Op);
        constexpr CallShape OpShape = Op == LuaOperator::Unm ? CallShape::Unary : CallShape::Function;
        PushFunction<typename Select<OpShape, F...>::Type>(m_State, Qualified('.', name).c_str());
        detail::SetMetamethod(m_State, m_Info, name);
        return *this;
    }

    // The text form that tostring() gives.
    template <auto F> Class& ToString()
    {
        PushFunction<Bound<F, CallShape::Method>>(m_State, Qualified('.', "__tostring").c_str());
        detail::SetMetamethod(m_State, m_Info, "__tostring");
        return *this;
    }

    Class& Hide(const char* name)
    {
        detail::HideMember(m_State, m_Info, name);
        return *this;
    }

    // Pushes the class table holding the static functions, for the host to publish.
    void PushClassTable() const { detail::PushMemberTable(m_State, m_Info, &detail::s_StaticsKey); }

private:
    std::string Qualified(char separator, const char* member) const { return m_Info.Name + separator + member; }

    lua_State* m_State;
    ClassInfo& m_Info;
};
} // namespace Brannock::LuaSystem::Binding
