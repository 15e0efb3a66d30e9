/*
 * Turns raw fuzz input into values and checks that what was read can be written and read again
 * without change. Node goes through the binary serializer and Marked through the XML one, each
 * described by a traits specialisation placed between the types and the entry functions.
 * BinaryReader and XMLReader treat rejected input as a normal result and abort through Check when
 * an accepted value breaks a rule. BinaryReads, XMLReads and XMLWrites only report how far an
 * input gets, so that a test can judge its seeds.
 */
#include "serialization/tests/fuzz/FuzzEntries.h"

#include "foundation/reflection/EnumInfo.h"
#include "foundation/reflection/Member.h"
#include "serialization/BinarySerializer.h"
#include "serialization/XMLSerializer.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brannock::Tools::Fuzz
{
namespace
{

enum class Kind : uint8_t
{
    None = 0,
    Some = 1,
};

// A record with nested collections, absent values and itself inside.
struct Node
{
    int32_t Id = 0;
    std::optional<std::string> Name;
    std::vector<std::vector<int16_t>> Grid;
    std::map<std::string, std::set<uint8_t>> Groups;
    // Lets a record contain further records, so the input controls how deeply the reader has to
    // nest.
    std::vector<std::shared_ptr<Node>> Children;
    Kind What = Kind::None;
    char16_t Letter = u'a';
    Engine::Utilities::DateTime When;
    Stage::Color Tint;
    Stage::Vector3 Where;
};

struct Leaf
{
    int32_t Id = 0;
    std::string Name;
    bool operator<(const Leaf& other) const { return Id < other.Id; }
};

// A marked type that uses every kind of mark.
struct Marked
{
    int32_t Id = 0;
    std::vector<int32_t> Numbers;
    std::set<std::string> Words;
    std::vector<Leaf> Leaves;
    std::map<int32_t, Leaf> ById;
    Leaf Main;
    std::vector<Leaf> Packed;
    std::map<int32_t, Leaf> PackedById;
    // The same self-nesting as in Node, but for XML, where Where adds two more elements below each
    // written record.
    std::vector<std::shared_ptr<Marked>> Inner;
    Stage::Vector2 Where;
    Stage::Color Tint;
    Kind What = Kind::None;
    Engine::Utilities::DateTime When;
};

// Unlike assert, this still works when NDEBUG is defined. The abort ends the whole process, which
// a fuzzer records as a crash and which also stops a replay test on the spot.
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace
} // namespace Brannock::Tools::Fuzz

// The specialisations must be declared before the serializers are first used with these types,
// which is why the namespace is closed here and reopened for the entry functions.
template <> struct Brannock::Engine::Reflection::EnumTraits<Brannock::Tools::Fuzz::Kind>
{
    static constexpr std::string_view Name = "Kind";
    static constexpr std::array<EnumValue, 2> Values{{{"None", 0}, {"Some", 1}}};
};

template <> struct Brannock::Engine::Reflection::RecordTraits<Brannock::Tools::Fuzz::Node>
{
    using N = Brannock::Tools::Fuzz::Node;
    static constexpr std::string_view Name = "Node";
    static constexpr auto Members = MakeMembers(
        CLIENT_MEMBER(N, Id, 1), CLIENT_MEMBER(N, Name, 2), CLIENT_MEMBER(N, Grid, 3), CLIENT_MEMBER(N, Groups, 4),
        CLIENT_MEMBER(N, Children, 5), CLIENT_MEMBER(N, What, 6), CLIENT_MEMBER(N, Letter, 7),
        CLIENT_MEMBER(N, When, 8), CLIENT_MEMBER(N, Tint, 9), CLIENT_MEMBER(N, Where, 10));
};

template <> struct Brannock::Tools::SerializableTraits<Brannock::Tools::Fuzz::Leaf>
{
    using L = Brannock::Tools::Fuzz::Leaf;
    static constexpr std::string_view Name = "Leaf";
    static XMLSerializer::XMLNode Node() { return XMLSerializer::XMLNode("Leaf"); }
    static std::vector<MemberDesc> Members()
    {
        return {MakeField<&L::Id>("Id", XMLSerializer::XMLField()),
                MakeField<&L::Name>("Name", XMLSerializer::XMLField())};
    }
};

template <> struct Brannock::Tools::SerializableTraits<Brannock::Tools::Fuzz::Marked>
{
    using M = Brannock::Tools::Fuzz::Marked;
    static constexpr std::string_view Name = "Marked";
    static std::vector<MemberDesc> Members()
    {
        using X = XMLSerializer;
        // The inline forms store a Leaf as these two members in this order, so a leaf {1, "a"} in
        // Packed becomes "1,a".
        const std::vector<std::string> names{"Id", "Name"};
        return {MakeField<&M::Id>("Id", X::XMLField()),
                MakeField<&M::Numbers>("Numbers", X::XMLInlineList(u',')),
                MakeField<&M::Words>("Words", X::XMLInlineHashSet("Words", u' ')),
                MakeField<&M::Leaves>("Leaves", X::XMLList("List/Leaf")),
                MakeField<&M::ById>("ById", X::XMLDictionary("Id")),
                MakeField<&M::Main>("Main", X::XMLInlineObject("Main", u',', names)),
                MakeField<&M::Packed>("Packed", X::XMLInlineObjectList("Packed", u';', u',', names)),
                MakeField<&M::PackedById>("PackedById",
                                          X::XMLInlineObjectDictionary("PackedById", "Id", u';', u',', names)),
                MakeField<&M::Inner>("Inner", X::XMLList("Marked")),
                MakeField<&M::Where>("Where", X::XMLNode("At/Where")),
                MakeField<&M::Tint>("Tint", X::XMLNode()),
                MakeField<&M::What>("What", X::XMLNode("What")),
                MakeField<&M::When>("When", X::XMLNode("When"))};
    }
};

namespace Brannock::Tools::Fuzz
{

int BinaryReader(const std::uint8_t* data, std::size_t size)
{
    // Only a view of the input, with no copy, so data must stay valid for the whole call.
    const std::span<const uint8_t> bytes(data, size);
    Node node;
    if (!BinarySerializer::TryDeserialize(bytes, node))
    {
        return 0;
    }
    // What was read writes again, and its bytes read back to the same bytes.
    std::optional<std::vector<uint8_t>> again;
    // Must come before the uses of again below: Check does not return on failure, so the optional
    // is known to hold bytes from here on.
    Check(BinarySerializer::TrySerialize(node, again), "a read record writes");
    // Bounds the output by the input: 10 bytes read may write at most 10 × 4 + 64 = 104. The
    // constant leaves room for records read from very few bytes.
    Check(again->size() <= size * 4 + 64, "a record grows out of proportion");
    Node second;
    Check(BinarySerializer::TryDeserialize(*again, second), "a written record reads");
    // Compares the two written forms, not the input, so an input that spells the same record
    // differently is no failure.
    Check(BinarySerializer::Serialize(second) == *again, "a record's bytes are stable");
    return 0;
}

int XMLReader(const std::uint8_t* data, std::size_t size)
{
    // The input has no terminating zero, so its length has to travel with the pointer.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Marked marked;
    if (!XMLSerializer::TryDeserialize(text, marked))
    {
        return 0;
    }
    // A read value that writes (names and texts may not) reads back.
    std::optional<std::string> written;
    // Failing to write is accepted here. A chain of 199 records without At elements can be read,
    // for example, but its written form adds them and passes the nesting limit.
    if (XMLSerializer::TryConvertToXML(marked, "Marked", written))
    {
        Marked second;
        const bool reads = XMLSerializer::TryDeserialize(*written, second);
        // Printed before the Check below, which would abort and lose the text that could not be
        // read.
        if (!reads)
            std::fprintf(stderr, "%s\n", written->c_str());
        Check(reads, "written XML reads");
        // Comparing texts covers every written member without needing an equality operator on
        // Marked.
        Check(XMLSerializer::ToXMLString(second, "Marked") == *written, "written XML is stable");
    }
    return 0;
}

bool BinaryReads(const std::uint8_t* data, std::size_t size)
{
    Node node;
    return BinarySerializer::TryDeserialize(std::span<const uint8_t>(data, size), node);
}

bool XMLReads(const std::uint8_t* data, std::size_t size)
{
    // The value is thrown away; whether ex was filled decides the result, and its message tells
    // why a seed was rejected.
    std::optional<SerializationError> ex;
    (void)XMLSerializer::Deserialize<Marked>(std::string_view(reinterpret_cast<const char*>(data), size), ex);
    if (ex)
        std::fprintf(stderr, "%s\n", ex->what());
    return !ex;
}

bool XMLWrites(const std::uint8_t* data, std::size_t size)
{
    Marked marked;
    std::optional<std::string> written;
    // Writing is tried only after a successful read, so false can mean either step failed.
    // XMLReads on the same input tells the two apart.
    return XMLSerializer::TryDeserialize(std::string_view(reinterpret_cast<const char*>(data), size), marked) &&
           XMLSerializer::TryConvertToXML(marked, "Marked", written);
}

} // namespace Brannock::Tools::Fuzz
