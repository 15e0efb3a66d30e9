#pragma once

#include "foundation/reflection/ValueKind.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Brannock::Engine::Reflection
{

template <auto Pointer> struct MemberPointerTraits;

template <class C, class V, V C::*Pointer> struct MemberPointerTraits<Pointer>
{
    using Owner = C;
    using Value = V;
};

// One described data member of a record: its name, its Protocol Buffers field number (0 when it has none), the
// pointer to the member, and its kind, which follows from the member's type.
template <auto Pointer> struct Member
{
    using Owner = typename MemberPointerTraits<Pointer>::Owner;
    using Value = typename MemberPointerTraits<Pointer>::Value;
    static constexpr auto MemberPointer = Pointer;
    static constexpr ValueKind Kind = KindOf<Value>();
    static constexpr bool Nullable = IsNullable<Value>;

    std::string_view Name;
    uint32_t Tag = 0;

    static constexpr Value& Get(Owner& owner) { return owner.*Pointer; }
    static constexpr const Value& Get(const Owner& owner) { return owner.*Pointer; }
};

template <auto Pointer> constexpr Member<Pointer> MakeMember(std::string_view name, uint32_t tag)
{
    return Member<Pointer>{name, tag};
}

namespace Detail
{

template <std::size_t I, class M> struct MemberSlot
{
    M Value;
};

template <std::size_t I, class M> constexpr const M& SlotValue(const MemberSlot<I, M>& slot)
{
    return slot.Value;
}

template <class Indices, class... Ms> struct MemberListBase;

template <std::size_t... I, class... Ms> struct MemberListBase<std::index_sequence<I...>, Ms...> : MemberSlot<I, Ms>...
{
    constexpr explicit MemberListBase(Ms... members) : MemberSlot<I, Ms>{members}... {}

    template <class F> constexpr void ForEach(F&& f) const
    {
        (f(static_cast<const MemberSlot<I, Ms>&>(*this).Value), ...);
    }
};

} // namespace Detail

// The member descriptions of one record, in declaration order: a flat list that is cheap to compile.
template <class... Ms> struct MemberList : Detail::MemberListBase<std::index_sequence_for<Ms...>, Ms...>
{
    static constexpr std::size_t Size = sizeof...(Ms);
    constexpr explicit MemberList(Ms... members)
        : Detail::MemberListBase<std::index_sequence_for<Ms...>, Ms...>(members...)
    {
    }
};

template <class... Ms> constexpr MemberList<Ms...> MakeMembers(Ms... members)
{
    return MemberList<Ms...>(members...);
}

template <class L> struct IsMemberList : std::false_type
{
};
template <class... Ms> struct IsMemberList<MemberList<Ms...>> : std::true_type
{
};

// Specialised per record type, after the type's definition:
//   template <> struct RecordTraits<RoleData> {
//       static constexpr std::string_view Name = "RoleData";
//       static constexpr auto Members = MakeMembers(CLIENT_MEMBER(RoleData, RoleID, 1), ...);
//   };
// Members are listed in declaration order. A std::tuple of member descriptions (std::make_tuple) serves too.
template <class T> struct RecordTraits;

template <class T>
concept DescribedRecord = requires
{
    RecordTraits<T>::Name;
    RecordTraits<T>::Members;
};

template <DescribedRecord T> using MembersOf = std::remove_cvref_t<decltype(RecordTraits<T>::Members)>;

// Specialised as std::true_type for a type whose copy already shares nothing with its source (it holds only
// values: numbers, texts, containers of them), so a deep copy takes it as it is.
template <class T> struct CopiedByValue : std::false_type
{
};

namespace Detail
{

// Stands for any field in an aggregate initialisation (only in unevaluated contexts).
struct AnyField
{
    std::size_t Index;
    template <class U> constexpr operator U&() const&& noexcept; // NOLINT(google-explicit-constructor)
};

template <class T, std::size_t... I> constexpr bool InitialisesWith(std::index_sequence<I...> /*fields*/)
{
    return requires
    {
        T{AnyField{I}...};
    };
}

template <class T, std::size_t N> constexpr std::size_t CountFields()
{
    if constexpr (N < 256 && InitialisesWith<T>(std::make_index_sequence<N + 1>{}))
    {
        return CountFields<T, N + 1>();
    }
    else
    {
        return N;
    }
}

} // namespace Detail

// The number of data members of an aggregate (its base classes count as one each).
template <class T>
requires std::is_aggregate_v<T>
constexpr std::size_t FieldCount = Detail::CountFields<T, 0>();

template <DescribedRecord T>
constexpr std::size_t MemberCount = []
{
    if constexpr (IsMemberList<MembersOf<T>>::value)
    {
        return MembersOf<T>::Size;
    }
    else
    {
        return std::tuple_size_v<MembersOf<T>>;
    }
}();

// A record's traits may also list, as CopiedMembers (a MakeMembers list), the members its description keeps
// from the scripts and the codec that a copy of the record still carries.
template <class T>
concept HasCopiedMembers = DescribedRecord<T> && requires
{
    RecordTraits<T>::CopiedMembers;
};

template <DescribedRecord T>
constexpr std::size_t CopiedMemberCount = []
{
    if constexpr (HasCopiedMembers<T>)
    {
        return std::remove_cvref_t<decltype(RecordTraits<T>::CopiedMembers)>::Size;
    }
    else
    {
        return std::size_t{0};
    }
}();

// Calls f(member) for each of T's copied members beyond its description.
template <DescribedRecord T, class F> constexpr void ForEachCopiedMember(F&& f)
{
    if constexpr (HasCopiedMembers<T>)
    {
        RecordTraits<T>::CopiedMembers.ForEach(f);
    }
}

// True when the description and the copied members name every data member of T, as far as the compiler can
// count them (an aggregate without base classes); false for a record it cannot count.
template <DescribedRecord T> constexpr bool ListsEveryMember()
{
    if constexpr (std::is_aggregate_v<T> && !std::is_polymorphic_v<T>)
    {
        return FieldCount<T> == MemberCount<T> + CopiedMemberCount<T>;
    }
    else
    {
        return false;
    }
}

// The description of the I-th member of T.
template <DescribedRecord T, std::size_t I> constexpr const auto& GetMember()
{
    if constexpr (IsMemberList<MembersOf<T>>::value)
    {
        return Detail::SlotValue<I>(RecordTraits<T>::Members);
    }
    else
    {
        return std::get<I>(RecordTraits<T>::Members);
    }
}

// Calls f(member) for each described member of T, in declaration order.
template <DescribedRecord T, class F> constexpr void ForEachMember(F&& f)
{
    if constexpr (IsMemberList<MembersOf<T>>::value)
    {
        RecordTraits<T>::Members.ForEach(f);
    }
    else
    {
        std::apply([&](const auto&... members) { (f(members), ...); }, RecordTraits<T>::Members);
    }
}

// True when the members' field numbers are all set and strictly ascending in declaration order.
template <DescribedRecord T> constexpr bool TagsAscending()
{
    uint32_t previous = 0;
    bool ascending = true;
    ForEachMember<T>(
        [&](const auto& member)
        {
            ascending = ascending && member.Tag > previous;
            previous = member.Tag;
        });
    return ascending;
}

template <DescribedRecord T> constexpr uint32_t MaxTag()
{
    uint32_t highest = 0;
    ForEachMember<T>([&](const auto& member) { highest = member.Tag > highest ? member.Tag : highest; });
    return highest;
}

} // namespace Brannock::Engine::Reflection

// A member description whose name is the member's own: CLIENT_MEMBER(RoleData, RoleID, 1).
#define CLIENT_MEMBER(Type, Name, Tag) ::Brannock::Engine::Reflection::MakeMember<&Type::Name>(#Name, Tag)
