#pragma once

#include "foundation/reflection/DateTime.h"
#include "foundation/reflection/EnumInfo.h"
#include "foundation/reflection/Member.h"
#include "serialization/XMLMarkup.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector2Int.h"
#include "stage/math/Vector3.h"
#include "stage/math/Vector3Int.h"
#include "stage/math/Vector4.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Type handles: the serialization tools' own description of a type, one per C++ type, compared by identity.
// Types describe themselves at compile time: a record of foundation/reflection (RecordTraits) serializes its
// described fields as they are; SerializableTraits<T> adds properties, a base type, marks and constructors.
namespace Brannock::Tools
{

namespace Reflection = Engine::Reflection;

// Every failure of the serialization tools.
class SerializationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class TypeKind : uint8_t
{
    Bool,
    Char,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    DateTime,
    Vector2,
    Vector2Int,
    Vector3,
    Vector3Int,
    Vector4,
    Color,
    Enum,
    List, // std::vector: the array and the list
    Set,  // std::set: the hash set
    Map,  // std::map: the dictionary
    Record,
};

struct TypeDesc;
using TypeHandle = const TypeDesc*;

// A dynamic value: a type handle and a shared object of exactly that type; no object is the absent value.
struct Value
{
    TypeHandle Type = nullptr;
    std::shared_ptr<void> Object;

    bool HasValue() const { return Object != nullptr; }
    template <class T> static Value Of(T value);
    // The object as T; fails when the value is absent or of another type.
    template <class T> const T& As() const;
};

struct MemberDesc
{
    std::string Name;
    bool IsProperty = false;
    TypeHandle Type = nullptr; // the declared type, absent-wrappers removed
    bool Nullable = false;     // std::optional or std::shared_ptr
    bool CanRead = true;
    bool CanWrite = true;
    bool Inherited = false;
    bool Ignored = false;
    std::shared_ptr<const Markup::XMLAttribute> Mark;
    std::optional<Markup::XMLNode> Node;
    // Get: the member of the owner (kept alive by the result). Set: assigns it; an absent value resets it.
    std::function<Value(const std::shared_ptr<void>& owner)> Get;
    std::function<void(void* owner, const Value& value)> Set;
};

struct ConstructorDesc
{
    std::vector<TypeHandle> Parameters;
    std::vector<bool> Nullable;
    std::function<std::shared_ptr<void>(std::span<const Value>)> Create;
};

struct RecordMembers
{
    std::vector<MemberDesc> Properties;
    std::vector<MemberDesc> Fields;
    std::vector<ConstructorDesc> Constructors;
};

struct TypeDesc
{
    std::string Name;
    TypeKind Kind{};
    TypeKind Underlying{}; // Enum: the kind of its integer
    const Reflection::EnumInfo* Enum = nullptr;
    TypeHandle Element = nullptr; // List and Set elements, Map values
    bool ElementNullable = false;
    TypeHandle Key = nullptr;  // Map keys
    TypeHandle Base = nullptr; // Record: the described base type
    std::optional<Markup::XMLNode> Node;
    const RecordMembers& (*Members)() = nullptr;        // Record (built on first use)
    std::shared_ptr<void> (*CreateDefault)() = nullptr; // null: no parameterless construction
    std::shared_ptr<void> (*MakeZero)() = nullptr;      // values outside records: the zero value

    // Enum: the value as an integer.
    int64_t (*GetInteger)(const void* object) = nullptr;
    void (*SetInteger)(void* object, int64_t value) = nullptr;

    // Containers.
    std::size_t (*Size)(const void* object) = nullptr;
    void (*ForEach)(const std::shared_ptr<void>& object,
                    const std::function<void(const Value* key, const Value& element)>& visit) = nullptr;
    void (*Append)(void* object, const Value& element) = nullptr;                   // List
    bool (*Add)(void* object, const Value& element) = nullptr;                      // Set: false when present
    bool (*Insert)(void* object, const Value& key, const Value& element) = nullptr; // Map: false when present

    // The list, set and map types made of this type, filled when such a type is first described.
    mutable std::atomic<TypeHandle> ListOf{nullptr};
    mutable std::atomic<TypeHandle> SetOf{nullptr};
    TypeHandle MapOf(TypeHandle value) const;
    void AddMapOf(TypeHandle value, TypeHandle map) const;

    bool IsContainer() const { return Kind == TypeKind::List || Kind == TypeKind::Set || Kind == TypeKind::Map; }
    bool IsVector() const { return Kind >= TypeKind::Vector2 && Kind <= TypeKind::Vector4; }
    const RecordMembers* RecordMembersOrNull() const { return Members ? &Members() : nullptr; }

private:
    mutable std::mutex m_MapsLock;
    mutable std::vector<std::pair<TypeHandle, TypeHandle>> m_Maps;
};

// Optional per type: properties, base, marks, constructors. See MakeProperty, MakeField, MakeConstructor.
//   template <> struct SerializableTraits<Item> {
//       static constexpr std::string_view Name = "Item";
//       using Base = Thing;                                               // optional
//       static Markup::XMLNode Node() { return Markup::XMLNode("item"); } // optional
//       static std::vector<MemberDesc> Members() { return {MakeProperty<&Item::Count, &Item::SetCount>("Count",
//           XMLSerializer::XMLField()), MakeField<&Item::Text>("Text")}; }
//       static std::vector<ConstructorDesc> Constructors() { return {MakeConstructor<Item>(),
//           MakeConstructor<Item, int32_t>()}; }                         // optional: else the default one
//   };
template <class T> struct SerializableTraits;

template <class T>
concept Serializable = requires
{
    SerializableTraits<T>::Name;
    SerializableTraits<T>::Members();
};

template <class T> TypeHandle TypeOf();

namespace Detail
{

// One C++ type per integer width and signedness, so that `long` and `long long` share a handle.
template <class T> constexpr auto CanonicalTag()
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char16_t> || !std::is_integral_v<T>)
        return std::type_identity<T>{};
    else if constexpr (std::is_signed_v<T> || std::is_same_v<T, char>)
    {
        if constexpr (sizeof(T) == 1)
            return std::type_identity<int8_t>{};
        else if constexpr (sizeof(T) == 2)
            return std::type_identity<int16_t>{};
        else if constexpr (sizeof(T) == 4)
            return std::type_identity<int32_t>{};
        else
            return std::type_identity<int64_t>{};
    }
    else
    {
        if constexpr (sizeof(T) == 1)
            return std::type_identity<uint8_t>{};
        else if constexpr (sizeof(T) == 2)
            return std::type_identity<uint16_t>{};
        else if constexpr (sizeof(T) == 4)
            return std::type_identity<uint32_t>{};
        else
            return std::type_identity<uint64_t>{};
    }
}
template <class T> using Canonical = typename decltype(CanonicalTag<std::remove_cv_t<T>>())::type;

[[noreturn]] void ThrowTypeMismatch(TypeHandle expected, TypeHandle actual);

// How a stored slot of type S (X, std::optional<X> or std::shared_ptr<X>) meets dynamic values of X.
template <class S> struct Slot
{
    using Inner = S;
    static constexpr bool Nullable = false;
    static Value Load(const std::shared_ptr<void>& holder, const S& slot)
    {
        return Value{TypeOf<S>(), std::shared_ptr<void>(holder, const_cast<S*>(&slot))};
    }
    static void Store(S& slot, const Value& value)
    {
        if (!value.HasValue())
        {
            if constexpr (std::is_default_constructible_v<S>)
                slot = S{};
            else
                throw SerializationError("an absent value cannot be assigned to " + TypeOf<S>()->Name);
        }
        else
        {
            slot = value.As<S>();
        }
    }
};

template <class X> struct Slot<std::optional<X>>
{
    using Inner = X;
    static constexpr bool Nullable = true;
    static Value Load(const std::shared_ptr<void>& holder, const std::optional<X>& slot)
    {
        return slot ? Slot<X>::Load(holder, *slot) : Value{TypeOf<X>(), nullptr};
    }
    static void Store(std::optional<X>& slot, const Value& value)
    {
        if (value.HasValue())
            slot = value.As<X>();
        else
            slot.reset();
    }
};

template <class X> struct Slot<std::shared_ptr<X>>
{
    using Inner = X;
    static constexpr bool Nullable = true;
    static Value Load(const std::shared_ptr<void>&, const std::shared_ptr<X>& slot)
    {
        return Value{TypeOf<X>(), std::const_pointer_cast<void>(std::static_pointer_cast<const void>(slot))};
    }
    static void Store(std::shared_ptr<X>& slot, const Value& value)
    {
        if (value.HasValue())
        {
            (void)value.As<X>();
            slot = std::static_pointer_cast<X>(value.Object);
        }
        else
        {
            slot.reset();
        }
    }
};

template <class S> using InnerOf = typename Slot<S>::Inner;

// A new value holding a copy of a slot's content (absent when the slot holds nothing).
template <class S> Value Copy(S slot)
{
    auto holder = std::make_shared<S>(std::move(slot));
    return Slot<S>::Load(holder, *holder);
}

template <class T> struct ContainerOf
{
    static constexpr bool Is = false;
};
template <class E> struct ContainerOf<std::vector<E>>
{
    static constexpr bool Is = true;
    static constexpr TypeKind Kind = TypeKind::List;
};
template <class E> struct ContainerOf<std::set<E>>
{
    static constexpr bool Is = true;
    static constexpr TypeKind Kind = TypeKind::Set;
};
template <class K, class V> struct ContainerOf<std::map<K, V>>
{
    static constexpr bool Is = true;
    static constexpr TypeKind Kind = TypeKind::Map;
};

template <class T> constexpr TypeKind ScalarKind()
{
    if constexpr (std::is_same_v<T, bool>)
        return TypeKind::Bool;
    else if constexpr (std::is_same_v<T, char16_t>)
        return TypeKind::Char;
    else if constexpr (std::is_same_v<T, int8_t>)
        return TypeKind::Int8;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return TypeKind::UInt8;
    else if constexpr (std::is_same_v<T, int16_t>)
        return TypeKind::Int16;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return TypeKind::UInt16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return TypeKind::Int32;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return TypeKind::UInt32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return TypeKind::Int64;
    else if constexpr (std::is_same_v<T, uint64_t>)
        return TypeKind::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return TypeKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return TypeKind::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return TypeKind::String;
    else if constexpr (std::is_same_v<T, Engine::Utilities::DateTime>)
        return TypeKind::DateTime;
    else if constexpr (std::is_same_v<T, Stage::Vector2>)
        return TypeKind::Vector2;
    else if constexpr (std::is_same_v<T, Stage::Vector2Int>)
        return TypeKind::Vector2Int;
    else if constexpr (std::is_same_v<T, Stage::Vector3>)
        return TypeKind::Vector3;
    else if constexpr (std::is_same_v<T, Stage::Vector3Int>)
        return TypeKind::Vector3Int;
    else if constexpr (std::is_same_v<T, Stage::Vector4>)
        return TypeKind::Vector4;
    else if constexpr (std::is_same_v<T, Stage::Color>)
        return TypeKind::Color;
    else
        return TypeKind::Record;
}

std::string_view ScalarName(TypeKind kind);

template <class... Options> constexpr void CheckOptions()
{
    constexpr int MarkCount = (0 + ... + (std::is_base_of_v<Markup::XMLAttribute, Options> ? 1 : 0));
    constexpr int NodeCount = (0 + ... + (std::is_same_v<Markup::XMLNode, Options> ? 1 : 0));
    constexpr int IgnoredCount = (0 + ... + (std::is_same_v<Markup::Ignored, Options> ? 1 : 0));
    static_assert(MarkCount <= 1, "a member carries at most one mark");
    static_assert(NodeCount <= 1, "a member carries at most one XMLNode");
    static_assert(IgnoredCount <= 1, "a member carries Ignored at most once");
    static_assert(MarkCount + NodeCount + IgnoredCount == sizeof...(Options), "unknown member option");
}

template <class O> void ApplyOption(MemberDesc& member, O option)
{
    if constexpr (std::is_same_v<O, Markup::XMLNode>)
        member.Node = std::move(option);
    else if constexpr (std::is_same_v<O, Markup::Ignored>)
        member.Ignored = true;
    else
        member.Mark = std::make_shared<const O>(std::move(option));
}

template <class S> void FillSlot(MemberDesc& member)
{
    member.Type = TypeOf<InnerOf<S>>();
    member.Nullable = Slot<S>::Nullable;
}

template <class T> RecordMembers BuildMembers();
template <class T> std::shared_ptr<void> MakeDefaultIfAny();

template <class T> const RecordMembers& MembersOf()
{
    static const RecordMembers s_Members = BuildMembers<T>();
    return s_Members;
}

template <class T> constexpr bool HasBase = requires
{
    typename SerializableTraits<T>::Base;
};

template <class T, class E> void SetContainerOps(TypeDesc& desc);

template <class T> std::shared_ptr<void> MakeDefault()
{
    return std::make_shared<T>();
}

template <class T> TypeDesc* MakeDesc()
{
    auto* desc = new TypeDesc();
    if constexpr (!std::is_class_v<T> || ScalarKind<T>() != TypeKind::Record || ContainerOf<T>::Is)
        desc->MakeZero = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    if constexpr (std::is_enum_v<T>)
    {
        static_assert(Reflection::DescribedEnum<T>, "an enumeration needs EnumTraits");
        using U = Canonical<std::underlying_type_t<T>>;
        desc->Kind = TypeKind::Enum;
        desc->Underlying = ScalarKind<U>();
        desc->Name = std::string(Reflection::EnumTraits<T>::Name);
        desc->Enum = &Reflection::EnumInfoOf<T>();
        desc->GetInteger = [](const void* object) { return static_cast<int64_t>(*static_cast<const T*>(object)); };
        desc->SetInteger = [](void* object, int64_t value) { *static_cast<T*>(object) = static_cast<T>(value); };
    }
    else if constexpr (ContainerOf<T>::Is)
    {
        desc->Kind = ContainerOf<T>::Kind;
        SetContainerOps<T, typename T::value_type>(*desc);
        desc->CreateDefault = &MakeDefault<T>;
    }
    else if constexpr (ScalarKind<T>() != TypeKind::Record)
    {
        desc->Kind = ScalarKind<T>();
        desc->Name = std::string(ScalarName(desc->Kind));
    }
    else
    {
        desc->Kind = TypeKind::Record;
        if constexpr (Serializable<T>)
        {
            desc->Name = std::string(SerializableTraits<T>::Name);
            if constexpr (requires { SerializableTraits<T>::Node(); })
                desc->Node = SerializableTraits<T>::Node();
            if constexpr (HasBase<T>)
                desc->Base = TypeOf<typename SerializableTraits<T>::Base>();
        }
        else
        {
            static_assert(Reflection::DescribedRecord<T>, "this type has no description");
            desc->Name = std::string(Reflection::RecordTraits<T>::Name);
        }
        desc->Members = &MembersOf<T>;
        desc->CreateDefault = [] { return MembersOf<T>().Constructors.empty() ? nullptr : MakeDefaultIfAny<T>(); };
    }
    return desc;
}

} // namespace Detail

template <class T> TypeHandle TypeOf()
{
    using C = Detail::Canonical<std::remove_cvref_t<T>>;
    if constexpr (!std::is_same_v<C, std::remove_cvref_t<T>>)
    {
        return TypeOf<C>();
    }
    else
    {
        static const TypeDesc* const s_Desc = Detail::MakeDesc<C>();
        return s_Desc;
    }
}

template <class T> Value Value::Of(T value)
{
    return Detail::Copy<T>(std::move(value));
}

template <class T> const T& Value::As() const
{
    using C = Detail::Canonical<T>;
    if (Type != TypeOf<C>())
        Detail::ThrowTypeMismatch(TypeOf<C>(), Type);
    if (!Object)
        throw SerializationError("the value of " + Type->Name + " is absent");
    return *reinterpret_cast<const T*>(static_cast<const C*>(Object.get()));
}

// A described field: MakeField<&Item::Text>("Text", XMLSerializer::XMLField("text")).
template <auto Pointer, class... Options> MemberDesc MakeField(std::string name, Options... options)
{
    Detail::CheckOptions<Options...>();
    using Owner = typename Reflection::MemberPointerTraits<Pointer>::Owner;
    using S = typename Reflection::MemberPointerTraits<Pointer>::Value;
    MemberDesc member;
    member.Name = std::move(name);
    Detail::FillSlot<S>(member);
    member.Get = [](const std::shared_ptr<void>& owner)
    { return Detail::Slot<S>::Load(owner, static_cast<const Owner*>(owner.get())->*Pointer); };
    member.Set = [](void* owner, const Value& value)
    { Detail::Slot<S>::Store(static_cast<Owner*>(owner)->*Pointer, value); };
    (Detail::ApplyOption(member, std::move(options)), ...);
    return member;
}

// A described property: a getter (const member function or function of the owner) and an optional setter:
// MakeProperty<Item, &Item::Count, &Item::SetCount>("Count", XMLSerializer::XMLField()).
template <class Owner, auto Getter, auto Setter = nullptr, class... Options>
MemberDesc MakeProperty(std::string name, Options... options)
{
    Detail::CheckOptions<Options...>();
    MemberDesc member;
    member.Name = std::move(name);
    member.IsProperty = true;
    using S = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const Owner&>>;
    Detail::FillSlot<S>(member);
    member.Get = [](const std::shared_ptr<void>& owner)
    { return Detail::Copy<S>(std::invoke(Getter, *static_cast<const Owner*>(owner.get()))); };
    if constexpr (!std::is_same_v<decltype(Setter), std::nullptr_t>)
    {
        member.Set = [](void* owner, const Value& value)
        {
            S slot{};
            Detail::Slot<S>::Store(slot, value);
            std::invoke(Setter, *static_cast<Owner*>(owner), std::move(slot));
        };
    }
    member.CanRead = static_cast<bool>(member.Get);
    member.CanWrite = static_cast<bool>(member.Set);
    (Detail::ApplyOption(member, std::move(options)), ...);
    return member;
}

// A public constructor of T taking exactly the argument types Args.
template <class T, class... Args> ConstructorDesc MakeConstructor()
{
    ConstructorDesc ctor;
    ctor.Parameters = {TypeOf<Detail::InnerOf<Args>>()...};
    ctor.Nullable = {Detail::Slot<Args>::Nullable...};
    ctor.Create = [](std::span<const Value> args) -> std::shared_ptr<void>
    {
        return [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            std::tuple<Args...> slots{};
            (Detail::Slot<Args>::Store(std::get<I>(slots), args[I]), ...);
            return std::make_shared<T>(std::move(std::get<I>(slots))...);
        }
        (std::index_sequence_for<Args...>{});
    };
    return ctor;
}

namespace Detail
{

template <class T> std::shared_ptr<void> MakeDefaultIfAny()
{
    for (const ConstructorDesc& ctor : MembersOf<T>().Constructors)
    {
        if (ctor.Parameters.empty())
            return ctor.Create({});
    }
    return nullptr;
}

template <class T> RecordMembers BuildMembers()
{
    RecordMembers members;
    auto place = [&](MemberDesc member)
    { (member.IsProperty ? members.Properties : members.Fields).push_back(std::move(member)); };
    if constexpr (Serializable<T>)
    {
        for (MemberDesc& member : SerializableTraits<T>::Members())
            place(std::move(member));
        if constexpr (requires { SerializableTraits<T>::Constructors(); })
            members.Constructors = SerializableTraits<T>::Constructors();
        else if constexpr (std::is_default_constructible_v<T>)
            members.Constructors.push_back(MakeConstructor<T>());
        if constexpr (HasBase<T>)
        {
            using B = typename SerializableTraits<T>::Base;
            static_assert(std::is_base_of_v<B, T>, "Base must be a base class of the type");
            const RecordMembers& base = MembersOf<B>();
            auto inherit = [&](const MemberDesc& from)
            {
                MemberDesc member = from;
                member.Inherited = true;
                if (from.Get)
                    member.Get = [get = from.Get](const std::shared_ptr<void>& owner)
                    { return get(std::shared_ptr<void>(owner, static_cast<B*>(static_cast<T*>(owner.get())))); };
                if (from.Set)
                    member.Set = [set = from.Set](void* owner, const Value& value)
                    { set(static_cast<B*>(static_cast<T*>(owner)), value); };
                place(std::move(member));
            };
            for (const MemberDesc& member : base.Properties)
                inherit(member);
            for (const MemberDesc& member : base.Fields)
                inherit(member);
        }
    }
    else
    {
        Reflection::ForEachMember<T>(
            [&](const auto& described)
            {
                using M = std::remove_cvref_t<decltype(described)>;
                place(MakeField<M::MemberPointer>(std::string(described.Name)));
            });
        if constexpr (std::is_default_constructible_v<T>)
            members.Constructors.push_back(MakeConstructor<T>());
    }
    return members;
}

template <class T, class E> void SetContainerOps(TypeDesc& desc)
{
    desc.Size = [](const void* object) { return static_cast<const T*>(object)->size(); };
    if constexpr (ContainerOf<T>::Kind == TypeKind::Map)
    {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        desc.Key = TypeOf<InnerOf<K>>();
        desc.Element = TypeOf<InnerOf<V>>();
        desc.ElementNullable = Slot<V>::Nullable;
        desc.Name = "Dictionary`2";
        desc.Key->AddMapOf(desc.Element, &desc);
        desc.ForEach =
            [](const std::shared_ptr<void>& object, const std::function<void(const Value*, const Value&)>& visit)
        {
            for (const auto& [key, element] : *static_cast<const T*>(object.get()))
            {
                const Value keyValue = Slot<K>::Load(object, key);
                visit(&keyValue, Slot<V>::Load(object, element));
            }
        };
        desc.Insert = [](void* object, const Value& key, const Value& element)
        {
            K slot{};
            Slot<K>::Store(slot, key);
            auto& map = *static_cast<T*>(object);
            if (map.contains(slot))
                return false;
            V stored{};
            Slot<V>::Store(stored, element);
            map.emplace(std::move(slot), std::move(stored));
            return true;
        };
    }
    else
    {
        desc.Element = TypeOf<InnerOf<E>>();
        desc.ElementNullable = Slot<E>::Nullable;
        desc.ForEach =
            [](const std::shared_ptr<void>& object, const std::function<void(const Value*, const Value&)>& visit)
        {
            for (const auto& element : *static_cast<const T*>(object.get()))
            {
                if constexpr (std::is_same_v<E, bool>)
                    visit(nullptr, Value::Of<bool>(element));
                else
                    visit(nullptr, Slot<E>::Load(object, element));
            }
        };
        if constexpr (ContainerOf<T>::Kind == TypeKind::List)
        {
            desc.Name = "List`1";
            desc.Element->ListOf.store(&desc);
            desc.Append = [](void* object, const Value& element)
            {
                E slot{};
                Slot<E>::Store(slot, element);
                static_cast<T*>(object)->push_back(std::move(slot));
            };
        }
        else
        {
            desc.Name = "HashSet`1";
            desc.Element->SetOf.store(&desc);
            desc.Add = [](void* object, const Value& element)
            {
                E slot{};
                Slot<E>::Store(slot, element);
                return static_cast<T*>(object)->insert(std::move(slot)).second;
            };
        }
    }
}

} // namespace Detail

} // namespace Brannock::Tools
