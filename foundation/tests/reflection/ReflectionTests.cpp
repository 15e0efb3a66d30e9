#include "foundation/reflection/DateTime.h"
#include "foundation/reflection/EnumInfo.h"
#include "foundation/reflection/Member.h"
#include "foundation/reflection/TypeInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Sample
{

enum class Tint : int16_t
{
    Red = -1,
    Green = 2,
    Lime = 2,
};

struct Leaf
{
    int32_t A = 0;
    std::optional<std::string> Text;
};

struct Holder
{
    bool Flag = false;
    uint8_t Small = 0;
    int32_t Number = 0;
    int64_t Big = 0;
    float Ratio = 0;
    double Exact = 0;
    Tint Colour = Tint::Red;
    std::string Plain;
    std::optional<std::string> Label;
    std::optional<std::vector<uint8_t>> Blob;
    Brannock::Engine::Utilities::DateTime When;
    Leaf Nested;
    std::shared_ptr<Leaf> Shared;
    std::optional<std::vector<int32_t>> Numbers;
    std::vector<std::shared_ptr<Leaf>> Children;
    std::optional<std::set<int32_t>> Ids;
    std::optional<std::map<int32_t, std::shared_ptr<Leaf>>> ById;
    std::map<int32_t, bool> Flags;
};

struct Triple
{
    std::array<int32_t, 3> Values{};
    std::optional<std::array<std::string, 2>> Names;
};

} // namespace Sample

template <> struct Brannock::Engine::Reflection::EnumTraits<Sample::Tint>
{
    static constexpr std::string_view Name = "Tint";
    static constexpr std::array<EnumValue, 3> Values{{{"Red", -1}, {"Green", 2}, {"Lime", 2}}};
};

template <> struct Brannock::Engine::Reflection::RecordTraits<Sample::Leaf>
{
    using T = Sample::Leaf;
    static constexpr std::string_view Name = "Leaf";
    static constexpr auto Members = std::make_tuple(CLIENT_MEMBER(T, A, 1), CLIENT_MEMBER(T, Text, 2));
};

template <> struct Brannock::Engine::Reflection::RecordTraits<Sample::Holder>
{
    using T = Sample::Holder;
    static constexpr std::string_view Name = "Holder";
    static constexpr auto Members =
        MakeMembers(CLIENT_MEMBER(T, Flag, 1), CLIENT_MEMBER(T, Small, 2), CLIENT_MEMBER(T, Number, 3),
                    CLIENT_MEMBER(T, Big, 4), CLIENT_MEMBER(T, Ratio, 5), CLIENT_MEMBER(T, Exact, 6),
                    CLIENT_MEMBER(T, Colour, 7), CLIENT_MEMBER(T, Plain, 8), CLIENT_MEMBER(T, Label, 9),
                    CLIENT_MEMBER(T, Blob, 10), CLIENT_MEMBER(T, When, 11), CLIENT_MEMBER(T, Nested, 12),
                    CLIENT_MEMBER(T, Shared, 13), CLIENT_MEMBER(T, Numbers, 14), CLIENT_MEMBER(T, Children, 15),
                    CLIENT_MEMBER(T, Ids, 16), CLIENT_MEMBER(T, ById, 17), CLIENT_MEMBER(T, Flags, 20));
};

template <> struct Brannock::Engine::Reflection::RecordTraits<Sample::Triple>
{
    using T = Sample::Triple;
    static constexpr std::string_view Name = "Triple";
    static constexpr auto Members = MakeMembers(CLIENT_MEMBER(T, Values, 1), CLIENT_MEMBER(T, Names, 2));
};

namespace
{

using namespace Brannock::Engine::Reflection;
using Brannock::Engine::Utilities::DateTime;

static_assert(MemberCount<Sample::Holder> == 18);
static_assert(TagsAscending<Sample::Holder>());
static_assert(MaxTag<Sample::Holder>() == 20);
static_assert(GetMember<Sample::Holder, 16>().Kind == ValueKind::Map && GetMember<Sample::Holder, 16>().Nullable);
static_assert(GetMember<Sample::Holder, 6>().Kind == ValueKind::Enum && !GetMember<Sample::Holder, 6>().Nullable);

TEST(Reflection, MembersInDeclarationOrderWithTheirKinds)
{
    struct Expected
    {
        std::string_view Name;
        uint32_t Tag;
        ValueKind Kind;
        bool Nullable;
    };
    const Expected expected[] = {
        {"Flag", 1, ValueKind::Bool, false},      {"Small", 2, ValueKind::UInt8, false},
        {"Number", 3, ValueKind::Int32, false},   {"Big", 4, ValueKind::Int64, false},
        {"Ratio", 5, ValueKind::Float, false},    {"Exact", 6, ValueKind::Double, false},
        {"Colour", 7, ValueKind::Enum, false},    {"Plain", 8, ValueKind::String, false},
        {"Label", 9, ValueKind::String, true},    {"Blob", 10, ValueKind::Bytes, true},
        {"When", 11, ValueKind::DateTime, false}, {"Nested", 12, ValueKind::Record, false},
        {"Shared", 13, ValueKind::Record, true},  {"Numbers", 14, ValueKind::List, true},
        {"Children", 15, ValueKind::List, false}, {"Ids", 16, ValueKind::Set, true},
        {"ById", 17, ValueKind::Map, true},       {"Flags", 20, ValueKind::Map, false},
    };
    const RecordInfo& info = RecordInfoOf<Sample::Holder>();
    EXPECT_EQ(info.Name, "Holder");
    ASSERT_EQ(info.Members.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const MemberInfo& member = info.Members[i];
        EXPECT_EQ(member.Name, expected[i].Name);
        EXPECT_EQ(member.Tag, expected[i].Tag) << member.Name;
        EXPECT_EQ(member.Type->Kind, expected[i].Kind) << member.Name;
        EXPECT_EQ(member.Type->Nullable, expected[i].Nullable) << member.Name;
    }
    EXPECT_EQ(info.Find("Ids"), &info.Members[15]);
    EXPECT_EQ(info.FindByTag(20), &info.Members[17]);
    EXPECT_EQ(info.Find("ids"), nullptr);
    EXPECT_EQ(info.FindByTag(18), nullptr);
    EXPECT_EQ(&info.Find("Shared")->Type->Record(), &RecordInfoOf<Sample::Leaf>());
    EXPECT_EQ(info.Find("ById")->Type->Key->Kind, ValueKind::Int32);
    EXPECT_EQ(info.Find("ById")->Type->Element->Kind, ValueKind::Record);
}

TEST(Reflection, ScalarsReadAndWrittenByKind)
{
    Sample::Holder holder;
    const RecordInfo& info = RecordInfoOf<Sample::Holder>();
    auto set = [&](std::string_view name, int64_t value)
    {
        const MemberInfo* member = info.Find(name);
        member->Type->SetInteger(member->Address(&holder), value);
    };
    set("Flag", 1);
    set("Small", 200);
    set("Number", -7);
    set("Big", int64_t{1} << 40);
    set("Colour", 2);
    info.Find("Exact")->Type->SetReal(info.Find("Exact")->Address(&holder), 2.5);
    info.Find("Ratio")->Type->SetReal(info.Find("Ratio")->Address(&holder), 0.25);
    EXPECT_TRUE(holder.Flag);
    EXPECT_EQ(holder.Small, 200);
    EXPECT_EQ(holder.Number, -7);
    EXPECT_EQ(holder.Big, int64_t{1} << 40);
    EXPECT_EQ(holder.Colour, Sample::Tint::Green);
    EXPECT_EQ(holder.Exact, 2.5);
    EXPECT_EQ(holder.Ratio, 0.25f);

    EXPECT_FALSE(info.Find("Flag")->Type->IsInteger());
    EXPECT_TRUE(info.Find("Small")->Type->IsInteger());
    EXPECT_TRUE(info.Find("Colour")->Type->IsInteger());
    EXPECT_TRUE(info.Find("Exact")->Type->IsReal());
    const MemberInfo* colour = info.Find("Colour");
    EXPECT_EQ(colour->Type->GetInteger(colour->ConstAddress(&holder)), 2);
    EXPECT_EQ(colour->Type->Enum->NameOf(2), "Green") << "the first name of a value";
    EXPECT_EQ(colour->Type->Enum->NameOf(5), std::nullopt);
    EXPECT_EQ(colour->Type->Enum->ValueOf("Lime"), 2);
    EXPECT_EQ(colour->Type->Enum->ValueOf("lime"), std::nullopt);
}

TEST(Reflection, NullableValuesAndContainers)
{
    Sample::Holder holder;
    const RecordInfo& info = RecordInfoOf<Sample::Holder>();
    const MemberInfo& label = *info.Find("Label");
    EXPECT_FALSE(label.Type->HasValue(label.Address(&holder)));
    EXPECT_EQ(label.Type->Inner(label.ConstAddress(&holder)), nullptr);
    *static_cast<std::string*>(label.Type->Emplace(label.Address(&holder))) = "tên";
    EXPECT_EQ(holder.Label, "tên");
    label.Type->Reset(label.Address(&holder));
    EXPECT_FALSE(holder.Label.has_value());

    const MemberInfo& shared = *info.Find("Shared");
    auto* leaf = static_cast<Sample::Leaf*>(shared.Type->Emplace(shared.Address(&holder)));
    ASSERT_EQ(leaf, holder.Shared.get());
    EXPECT_EQ(shared.Type->Emplace(shared.Address(&holder)), leaf) << "an existing record is kept";
    const MemberInfo& nested = *info.Find("Nested");
    EXPECT_EQ(nested.Type->Inner(nested.ConstAddress(&holder)), &holder.Nested);

    const MemberInfo& numbers = *info.Find("Numbers");
    void* list = numbers.Type->Emplace(numbers.Address(&holder));
    for (int32_t value : {5, -1, 5})
    {
        numbers.Type->Element->SetInteger(numbers.Type->Append(list), value);
    }
    EXPECT_EQ(holder.Numbers, (std::vector<int32_t>{5, -1, 5}));
    std::vector<int64_t> seen;
    numbers.Type->Visit(list,
                        [&](const void* key, const void* element)
                        {
                            EXPECT_EQ(key, nullptr);
                            seen.push_back(numbers.Type->Element->GetInteger(element));
                        });
    EXPECT_EQ(seen, (std::vector<int64_t>{5, -1, 5}));

    const MemberInfo& ids = *info.Find("Ids");
    void* set = ids.Type->Emplace(ids.Address(&holder));
    for (int32_t value : {9, 3, 9})
    {
        ids.Type->Add(set, &value);
    }
    EXPECT_EQ(ids.Type->Size(set), 2u);
    EXPECT_EQ(holder.Ids, (std::set<int32_t>{3, 9}));

    const MemberInfo& byId = *info.Find("ById");
    void* map = byId.Type->Emplace(byId.Address(&holder));
    const int32_t key = 40;
    void* slot = byId.Type->Insert(map, &key);
    static_cast<Sample::Leaf*>(byId.Type->Element->Emplace(slot))->A = 4;
    EXPECT_EQ(holder.ById->at(40)->A, 4);
    EXPECT_EQ(byId.Type->Insert(map, &key), slot) << "the same key gives the same slot";
    byId.Type->Clear(map);
    EXPECT_TRUE(holder.ById->empty());

    // Plain copies share records, as stored.
    Sample::Holder copy;
    shared.Type->Assign(shared.Address(&copy), shared.ConstAddress(&holder));
    EXPECT_EQ(copy.Shared, holder.Shared);

    const std::shared_ptr<void> made = info.Create();
    EXPECT_EQ(static_cast<Sample::Holder*>(made.get())->Colour, Sample::Tint::Red);
}

TEST(Reflection, FixedLengthListsAreReadAndWrittenInPlace)
{
    Sample::Triple triple;
    triple.Values = {7, -2, 9};
    const RecordInfo& info = RecordInfoOf<Sample::Triple>();
    const MemberInfo& values = *info.Find("Values");
    EXPECT_EQ(values.Type->Kind, ValueKind::List);
    EXPECT_FALSE(values.Type->Nullable);
    EXPECT_EQ(values.Type->FixedSize, 3u);
    EXPECT_EQ(values.Type->Append, nullptr) << "a fixed length cannot grow";
    EXPECT_EQ(values.Type->Element->Kind, ValueKind::Int32);

    void* list = values.Type->Emplace(values.Address(&triple));
    EXPECT_EQ(values.Type->Size(list), 3u);
    std::vector<int64_t> seen;
    values.Type->Visit(list, [&](const void*, const void* element)
                       { seen.push_back(values.Type->Element->GetInteger(element)); });
    EXPECT_EQ(seen, (std::vector<int64_t>{7, -2, 9}));
    values.Type->Element->SetInteger(values.Type->At(list, 2), -40);
    EXPECT_EQ(triple.Values, (std::array<int32_t, 3>{7, -2, -40}));
    values.Type->Clear(list);
    EXPECT_EQ(triple.Values, (std::array<int32_t, 3>{0, 0, 0})) << "clearing keeps the length";

    const MemberInfo& names = *info.Find("Names");
    EXPECT_TRUE(names.Type->Nullable);
    EXPECT_EQ(names.Type->FixedSize, 2u);
    EXPECT_EQ(names.Type->Element->Kind, ValueKind::String);
    void* pair = names.Type->Emplace(names.Address(&triple));
    *static_cast<std::string*>(names.Type->At(pair, 1)) = "b";
    EXPECT_EQ(triple.Names, (std::array<std::string, 2>{"", "b"}));

    // A growing list reaches its elements the same way.
    Sample::Holder holder;
    holder.Numbers = std::vector<int32_t>{1, 2};
    const MemberInfo& numbers = *RecordInfoOf<Sample::Holder>().Find("Numbers");
    EXPECT_EQ(numbers.Type->FixedSize, 0u);
    numbers.Type->Element->SetInteger(numbers.Type->At(numbers.Type->Emplace(numbers.Address(&holder)), 1), 5);
    EXPECT_EQ(holder.Numbers, (std::vector<int32_t>{1, 5}));
}

TEST(DateTime, CalendarFieldsAndText)
{
    struct Case
    {
        DateTime Value;
        const char* Text;
    };
    const Case cases[] = {
        {DateTime::MinValue(), "01/01/0001 00:00:00"},
        {DateTime::MaxValue(), "31/12/9999 23:59:59"},
        {DateTime(DateTime::UnixEpochTicks), "01/01/1970 00:00:00"},
        {DateTime::FromCivil(2024, 2, 29, 13, 5, 9, 250), "29/02/2024 13:05:09"},
        {DateTime::FromCivil(2000, 3, 1), "01/03/2000 00:00:00"},
        {DateTime::FromCivil(1900, 12, 31, 23, 59, 59), "31/12/1900 23:59:59"},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(test.Value.ToString(), test.Text);
    }
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1), DateTime::UnixEpoch());
    const DateTime leap = DateTime::FromCivil(2024, 2, 29, 13, 5, 9, 250);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Millisecond(), 250);
    EXPECT_EQ(DateTime::FromCivil(2024, 3, 1).Ticks() - DateTime::FromCivil(2024, 2, 28).Ticks(),
              2 * DateTime::TicksPerDay);
}

} // namespace
