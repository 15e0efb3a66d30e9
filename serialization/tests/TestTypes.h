/*
 * Supplies the sample types for the serialization tests and the traits that describe them. The
 * types themselves know nothing of serialization: the serializers and the factory see only what
 * the specializations below the namespace list, so a new member needs an entry there too. Plain is
 * described through the reflection traits and the other classes through SerializableTraits, which
 * covers both ways of describing a type. Tests compare exact bytes and default values, so changing
 * a member's width, order or initial value can break them.
 */
#pragma once

#include "foundation/reflection/EnumInfo.h"
#include "foundation/reflection/Member.h"
#include "serialization/BinarySerializer.h"
#include "serialization/TypeHandle.h"
#include "serialization/XMLSerializer.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Types the serialization tests share.
namespace SerializationTest
{

using namespace Brannock::Tools;

// The int16 base makes a value two bytes long in the binary form.
enum class Mood : int16_t
{
    Calm = 0,
    // The gap after 0 keeps the number apart from the position in the value list, which is 1, so a
    // mix-up of the two would show.
    Angry = 3,
};

// {int32 property, text field}: the smallest record with both member groups.
class Pair
{
public:
    // This pair of functions is what the traits offer as the property "Count"; the private field
    // behind it is not described.
    int32_t Count() const { return m_Count; }
    void SetCount(int32_t count) { m_Count = count; }
    std::optional<std::string> Text;

private:
    int32_t m_Count = 0;
};

// A protocol-style record described only by RecordTraits.
struct Plain
{
    int32_t Id = 0;
    // Can be absent in memory, but the binary form returns it as an empty text.
    std::optional<std::string> Name;
    // Inner lists may differ in length or be empty, as each carries its own count.
    std::vector<std::vector<int32_t>> Grid;
    std::map<int32_t, std::string> Names;
    std::set<int16_t> Tags;
    // Records of the same type, nested to any depth; a default Plain has no children, which ends
    // the nesting. A null element can be held here but makes writing fail.
    std::vector<std::shared_ptr<Plain>> Children;
    Mood Feeling = Mood::Calm;
    bool Flag = false;
};

// Every simple kind once, with an Ignored member.
struct Everything
{
    Brannock::Engine::Utilities::DateTime When;
    Stage::Vector2 V2;
    Stage::Vector2Int V2i;
    Stage::Vector3 V3;
    Stage::Vector3Int V3i;
    Stage::Vector4 V4;
    Stage::Color Tint;
    std::string Text;
    char16_t Letter = u'a';
    int8_t I8 = 0;
    uint8_t U8 = 0;
    int16_t I16 = 0;
    uint16_t U16 = 0;
    int32_t I32 = 0;
    uint32_t U32 = 0;
    int64_t I64 = 0;
    uint64_t U64 = 0;
    float F = 0;
    double D = 0;
    bool B = false;
    Mood M = Mood::Calm;
    // Starts at neither 0 nor the 1 that the round-trip test assigns, so a member wrongly written
    // or cleared can be told from one left alone.
    int32_t Skipped = 77;
};

// Constructors by argument types.
class Built
{
public:
    Built() = default;
    // Each constructor leaves a different trace: this one sets Number, the next Text, and the last
    // Number and Link, so a test can see which one ran.
    explicit Built(int32_t number) : Number(number) {}
    explicit Built(std::string text) : Text(std::move(text)) {}
    // The pair may be null, and Link is then null too.
    Built(int32_t number, std::shared_ptr<Pair> pair) : Number(number), Link(std::move(pair)) {}
    int32_t Number = 0;
    std::string Text;
    std::shared_ptr<Pair> Link;
};

// Declaring a constructor with a parameter removes the implicit default one, so this type cannot
// be made without an argument.
class OnlyWithArgument
{
public:
    explicit OnlyWithArgument(int32_t number) : Number(number) {}
    int32_t Number;
};

// Same name as field and property.
class Twin
{
public:
    // The field and the property share the name "Same" in the traits but give 1 and 2, so a reader
    // shows which it used.
    int32_t Same = 1;
    int32_t SameProperty() const { return 2; }
};

} // namespace SerializationTest

template <> struct Brannock::Engine::Reflection::EnumTraits<SerializationTest::Mood>
{
    static constexpr std::string_view Name = "Mood";
    // Names and numbers must be kept in step with the enumerators by hand. The array size counts
    // too: with a larger size than entries, the rest would be filled with an empty name and the
    // number 0.
    static constexpr std::array<EnumValue, 2> Values{{{"Calm", 0}, {"Angry", 3}}};
};

// The order here matches the byte layout the binary tests expect: Id, Name, the four collections,
// Feeling, Flag. With default values that makes 24 bytes.
template <> struct Brannock::Engine::Reflection::RecordTraits<SerializationTest::Plain>
{
    using P = SerializationTest::Plain;
    static constexpr std::string_view Name = "Plain";
    static constexpr auto Members =
        MakeMembers(CLIENT_MEMBER(P, Id, 1), CLIENT_MEMBER(P, Name, 2), CLIENT_MEMBER(P, Grid, 3),
                    CLIENT_MEMBER(P, Names, 4), CLIENT_MEMBER(P, Tags, 5), CLIENT_MEMBER(P, Children, 6),
                    CLIENT_MEMBER(P, Feeling, 7), CLIENT_MEMBER(P, Flag, 8));
};

template <> struct Brannock::Tools::SerializableTraits<SerializationTest::Pair>
{
    using P = SerializationTest::Pair;
    static constexpr std::string_view Name = "Pair";
    static std::vector<MemberDesc> Members()
    {
        // Count stands before Text, as in the expected bytes 5, 0, 0, 0, 3, 'a', 'b', 'c'.
        return {MakeProperty<P, &P::Count, &P::SetCount>("Count", XMLSerializer::XMLField()),
                MakeField<&P::Text>("Text", XMLSerializer::XMLField())};
    }
};

template <> struct Brannock::Tools::SerializableTraits<SerializationTest::Everything>
{
    using E = SerializationTest::Everything;
    static constexpr std::string_view Name = "Everything";
    static std::vector<MemberDesc> Members()
    {
        using N = XMLSerializer::XMLNode;
        // When has a node mark without a name, while the members after it name theirs, apart from
        // Skipped, which is marked Ignored and stays out of the binary form.
        return {MakeField<&E::When>("When", N()),
                MakeField<&E::V2>("V2", N("V2")),
                MakeField<&E::V2i>("V2i", N("V2i")),
                MakeField<&E::V3>("V3", N("V3")),
                MakeField<&E::V3i>("V3i", N("V3i")),
                MakeField<&E::V4>("V4", N("V4")),
                MakeField<&E::Tint>("Tint", N("Tint")),
                MakeField<&E::Text>("Text", N("Text")),
                MakeField<&E::Letter>("Letter", N("Letter")),
                MakeField<&E::I8>("I8", N("I8")),
                MakeField<&E::U8>("U8", N("U8")),
                MakeField<&E::I16>("I16", N("I16")),
                MakeField<&E::U16>("U16", N("U16")),
                MakeField<&E::I32>("I32", N("I32")),
                MakeField<&E::U32>("U32", N("U32")),
                MakeField<&E::I64>("I64", N("I64")),
                MakeField<&E::U64>("U64", N("U64")),
                MakeField<&E::F>("F", N("F")),
                MakeField<&E::D>("D", N("D")),
                MakeField<&E::B>("B", N("B")),
                MakeField<&E::M>("M", N("M")),
                MakeField<&E::Skipped>("Skipped", BinarySerializer::Ignored())};
    }
};

template <> struct Brannock::Tools::SerializableTraits<SerializationTest::Built>
{
    using B = SerializationTest::Built;
    static constexpr std::string_view Name = "Built";
    // Only Number is described as a member; tests read Text and Link straight from the object.
    static std::vector<MemberDesc> Members() { return {MakeField<&B::Number>("Number")}; }
    static std::vector<ConstructorDesc> Constructors()
    {
        // The template arguments repeat the parameter types of the constructors above and are what
        // a request is matched against.
        return {MakeConstructor<B>(), MakeConstructor<B, int32_t>(), MakeConstructor<B, std::string>(),
                MakeConstructor<B, int32_t, std::shared_ptr<SerializationTest::Pair>>()};
    }
};

template <> struct Brannock::Tools::SerializableTraits<SerializationTest::OnlyWithArgument>
{
    using O = SerializationTest::OnlyWithArgument;
    static constexpr std::string_view Name = "OnlyWithArgument";
    static std::vector<MemberDesc> Members() { return {MakeField<&O::Number>("Number")}; }
    static std::vector<ConstructorDesc> Constructors() { return {MakeConstructor<O, int32_t>()}; }
};

template <> struct Brannock::Tools::SerializableTraits<SerializationTest::Twin>
{
    using T = SerializationTest::Twin;
    static constexpr std::string_view Name = "Twin";
    static std::vector<MemberDesc> Members()
    {
        // The property is listed first, so a lookup by name that returns the field cannot owe this
        // to the order. It is given no setter, which makes asking for one an error.
        return {MakeProperty<T, &T::SameProperty>("Same"), MakeField<&T::Same>("Same")};
    }
};
