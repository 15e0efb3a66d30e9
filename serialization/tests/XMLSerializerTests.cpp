/*
 * Checks the XML writer and reader against fixed texts and against each other. The structs at the
 * top are described by SerializableTraits specialisations, whose member lists tie a field to a
 * mark that says where its value stands in the XML and in what shape. FullBag supplies the value
 * for the layout and round-trip tests, while Complete turns short templates into documents holding
 * what a Bag demands. Chain, Length and ChainText build and measure nested values for the depth
 * limit tests. The fixture resets the client state around each test, so none depends on what
 * another left behind.
 */
#include "serialization/tests/TestTypes.h"

#include "foundation/runtime/ClientState.h"
#include "serialization/detail/XMLState.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

using namespace SerializationTest;
using Brannock::Engine::Utilities::ClientState;
using Brannock::Engine::Utilities::DateTime;

struct Item
{
    int32_t Id = 0;
    std::string Name;
    float Weight = 0;
    // Only Id counts here, so a std::set<Item> takes two items with the same Id as duplicates even
    // when their names differ.
    bool operator<(const Item& other) const { return Id < other.Id; }
};

// Pairs many container and value shapes with a mark in the traits below. The serializer learns of
// a member from that list, so a new one needs an entry there too.
struct Bag
{
    std::vector<int32_t> Numbers;
    std::vector<bool> Flags;
    std::vector<int32_t> Slots;
    std::set<int32_t> Unique;
    std::vector<Item> Items;
    std::set<std::string> Tags;
    std::map<int32_t, Item> ById;
    Item Main;
    std::vector<Item> Packed;
    std::set<Item> PackedSet;
    std::map<int32_t, Item> PackedById;
    Stage::Vector3 Position;
    Stage::Vector2Int Cell;
    Stage::Color Tint;
    DateTime When;
    Mood Feeling = Mood::Calm;
    bool Flag = false;
    std::string Label;
    std::optional<std::string> Note;
    char16_t Letter = u'a';
    double Ratio = 0;
};

// An absent Child still writes its element, with an empty Value, unlike an absent text under an
// XMLField mark, which makes the writer fail.
struct One
{
    std::optional<std::string> Child;
};

struct Animal
{
    int32_t Legs = 0;
};

struct Dog : Animal
{
    std::string Name;
};

// Each value adds exactly one element, so a chain of n values is n levels deep. The shared
// pointers let the type hold values of itself.
struct Deep
{
    std::vector<std::shared_ptr<Deep>> Next;
};

// Like Deep, with a member two elements below its own (<At><Where/></At>).
struct Held
{
    std::vector<std::shared_ptr<Held>> Next;
    Stage::Vector2 Where;
};

// Like Deep, with an attribute two elements below its own (<A><B Id=""/></A>).
struct Tagged
{
    std::vector<std::shared_ptr<Tagged>> Next;
    int32_t Id = 0;
};

} // namespace

template <> struct Brannock::Tools::SerializableTraits<Item>
{
    static constexpr std::string_view Name = "Item";
    static XMLSerializer::XMLNode Node() { return XMLSerializer::XMLNode("Item"); }
    static std::vector<MemberDesc> Members()
    {
        using F = XMLSerializer::XMLField;
        // Weight is stored under the attribute W, not under its member name: an item writes as
        // Id="1" Name="kiếm" W="1.5".
        return {MakeField<&Item::Id>("Id", F()), MakeField<&Item::Name>("Name", F()),
                MakeField<&Item::Weight>("Weight", F("W"))};
    }
};

template <> struct Brannock::Tools::SerializableTraits<Bag>
{
    static constexpr std::string_view Name = "Bag";
    static std::vector<MemberDesc> Members()
    {
        using X = XMLSerializer;
        // Inline objects carry only these members, matched to the pieces by position: Main {9,
        // "main"} becomes "9,main". Weight is not listed, so it is lost in every inline form.
        const std::vector<std::string> names{"Id", "Name"};
        // The marks with two separators need different ones, the first between objects and the
        // second between the members of one object, as in "10,x;11,y".
        return {
            MakeField<&Bag::Numbers>("Numbers", X::XMLInlineList(u',')),
            MakeField<&Bag::Flags>("Flags", X::XMLInlineList("Flags", u',')),
            MakeField<&Bag::Slots>("Slots", X::XMLInlineArray("Slots", u'|')),
            MakeField<&Bag::Unique>("Unique", X::XMLInlineHashSet("Unique", u',')),
            MakeField<&Bag::Items>("Items", X::XMLList()),
            MakeField<&Bag::Tags>("Tags", X::XMLHashSet("Tag")),
            MakeField<&Bag::ById>("ById", X::XMLDictionary("Keyed/Entry", "Id")),
            MakeField<&Bag::Main>("Main", X::XMLInlineObject("Main", u',', names)),
            MakeField<&Bag::Packed>("Packed", X::XMLInlineObjectList("Packed", u';', u',', names)),
            MakeField<&Bag::PackedSet>("PackedSet", X::XMLInlineObjectHashSet("PackedSet", u';', u':', names)),
            MakeField<&Bag::PackedById>("PackedById",
                                        X::XMLInlineObjectDictionary("PackedById", "Id", u';', u',', names)),
            MakeField<&Bag::Position>("Position", X::XMLNode("Where/Position")),
            MakeField<&Bag::Cell>("Cell", X::XMLNode("Cell")),
            MakeField<&Bag::Tint>("Tint", X::XMLNode("Tint")),
            MakeField<&Bag::When>("When", X::XMLField()),
            MakeField<&Bag::Feeling>("Feeling", X::XMLField()),
            MakeField<&Bag::Flag>("Flag", X::XMLNode("Flag")),
            MakeField<&Bag::Label>("Label", X::XMLField("Where/Label")),
            MakeField<&Bag::Note>("Note", X::XMLNode("Note")),
            MakeField<&Bag::Letter>("Letter", X::XMLField()),
            MakeField<&Bag::Ratio>("Ratio", X::XMLField()),
        };
    }
};

template <> struct Brannock::Tools::SerializableTraits<One>
{
    static constexpr std::string_view Name = "One";
    static std::vector<MemberDesc> Members()
    {
        return {MakeField<&One::Child>("Child", XMLSerializer::XMLNode("Child"))};
    }
};

template <> struct Brannock::Tools::SerializableTraits<Animal>
{
    static constexpr std::string_view Name = "Animal";
    static std::vector<MemberDesc> Members() { return {MakeField<&Animal::Legs>("Legs", XMLSerializer::XMLField())}; }
};

// Members lists only what Dog adds. Base is what brings in Animal's members, which then follow
// Dog's own in the cached field list.
template <> struct Brannock::Tools::SerializableTraits<Dog>
{
    static constexpr std::string_view Name = "Dog";
    using Base = Animal;
    static std::vector<MemberDesc> Members() { return {MakeField<&Dog::Name>("Name", XMLSerializer::XMLField())}; }
};

template <> struct Brannock::Tools::SerializableTraits<Deep>
{
    static constexpr std::string_view Name = "Deep";
    static std::vector<MemberDesc> Members()
    {
        return {MakeField<&Deep::Next>("Next", XMLSerializer::XMLList("Deep"))};
    }
};

template <> struct Brannock::Tools::SerializableTraits<Held>
{
    static constexpr std::string_view Name = "Held";
    static std::vector<MemberDesc> Members()
    {
        // The last part of the path is the element that holds the vector, so the deepest element
        // stands two levels below its Held.
        return {MakeField<&Held::Next>("Next", XMLSerializer::XMLList("Held")),
                MakeField<&Held::Where>("Where", XMLSerializer::XMLNode("At/Where"))};
    }
};

template <> struct Brannock::Tools::SerializableTraits<Tagged>
{
    static constexpr std::string_view Name = "Tagged";
    static std::vector<MemberDesc> Members()
    {
        // For an XMLField the last part of the path names an attribute and the parts before it
        // name elements, so Id adds the two levels A and B and none for itself.
        return {MakeField<&Tagged::Next>("Next", XMLSerializer::XMLList("Tagged")),
                MakeField<&Tagged::Id>("Id", XMLSerializer::XMLField("A/B/Id"))};
    }
};

namespace
{

class XMLSerializerTest : public ::testing::Test
{
protected:
    void SetUp() override { ClientState::ResetAll(); }
    void TearDown() override { ClientState::ResetAll(); }
};

// The values are picked to strain the text form: letters outside ASCII, characters that need
// escaping, and fractions without an exact short form. The inline items keep Weight at 0 because
// that member does not travel.
Bag FullBag()
{
    Bag bag;
    bag.Numbers = {1, 2, 3};
    bag.Flags = {true, false};
    bag.Slots = {4, 5};
    bag.Unique = {7, 8};
    bag.Items = {{1, "kiếm", 1.5f}, {2, "khiên", 0.25f}};
    bag.Tags = {"a", "b"};
    bag.ById = {{3, {3, "c", 0}}, {4, {4, "d", 0}}};
    bag.Main = {9, "main", 0};
    bag.Packed = {{10, "x", 0}, {11, "y", 0}};
    bag.PackedSet = {{12, "z", 0}};
    bag.PackedById = {{13, {13, "p", 0}}};
    bag.Position = {1.5f, -2, 0.1f};
    bag.Cell = {3, -4};
    // The green of 0.5 does not survive as such: 0.5 × 255 = 127.5 is written as hex 80, which is
    // 128, so it reads back as 128/255.
    bag.Tint = Stage::Color(1, 0.5f, 0, 1);
    bag.When = DateTime::FromCivil(2024, 3, 5, 7, 8, 9);
    bag.Feeling = Mood::Angry;
    bag.Flag = true;
    bag.Label = "nhãn & <thẻ>";
    bag.Note = "ghi chú";
    bag.Letter = u'ệ';
    // One third has no finite decimal form, so the writer must give enough digits for the reader
    // to land on the same double, within the few units in the last place that EXPECT_DOUBLE_EQ
    // allows.
    bag.Ratio = 1.0 / 3.0;
    return bag;
}

TEST_F(XMLSerializerTest, ToXMLStringLaysOutLinesWithTabs)
{
    One one;
    one.Child = "x";
    // The exact text is pinned: a declaration line, one tab per level below the root, and no line
    // break at the end.
    EXPECT_EQ(XMLSerializer::ToXMLString(one, "Root"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n\t<Child Value=\"x\" />\n</Root>");
    // A list of plain values has no member names to go by, so its items are named after their
    // type, Int32.
    EXPECT_EQ(XMLSerializer::ToXMLString(std::vector<int32_t>{1, 2}, "Root"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n\t<Int32 Value=\"1\" />\n\t<Int32 Value=\"2\" />\n"
              "</Root>");
    EXPECT_EQ(XMLSerializer::ToXMLString(std::vector<int32_t>{}, "Root"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root />");
}

TEST_F(XMLSerializerTest, WriterShapes)
{
    // The pugi nodes below are mere handles into the document, so tree has to stay alive as long
    // as they are used.
    const auto tree = XMLSerializer::ToXML(FullBag(), "Bag");
    const pugi::xml_node bag = tree->document_element();
    EXPECT_STREQ(bag.attribute("Numbers").value(), "1,2,3");
    EXPECT_STREQ(bag.attribute("Flags").value(), "True,False");
    EXPECT_STREQ(bag.attribute("Slots").value(), "4|5");
    EXPECT_STREQ(bag.attribute("Main").value(), "9,main");
    EXPECT_STREQ(bag.attribute("Packed").value(), "10,x;11,y");
    EXPECT_STREQ(bag.attribute("When").value(), "2024-03-05 07:08:09");
    EXPECT_STREQ(bag.attribute("Feeling").value(), "Angry");
    // Items has a list mark without a name, so its elements take the name from Item's Node() and
    // stand directly under the root. child() finds the first one, whose weight is 1.5.
    EXPECT_STREQ(bag.child("Item").attribute("W").value(), "1.5");
    EXPECT_STREQ(bag.child("Tint").attribute("HexCode").value(), "FF8000");
    EXPECT_STREQ(bag.child("Flag").attribute("Value").value(), "True");
    // The map writes in key order, so the first Entry is key 3 and its next sibling is key 4,
    // named "d".
    EXPECT_STREQ(bag.child("Keyed").child("Entry").next_sibling("Entry").attribute("Name").value(), "d");
    // The '/' paths of an attribute and of an element share one <Where>.
    int wheres = 0;
    for (pugi::xml_node w = bag.child("Where"); w; w = w.next_sibling("Where"))
        ++wheres;
    EXPECT_EQ(wheres, 1);
    EXPECT_STREQ(bag.child("Where").attribute("Label").value(), "nhãn & <thẻ>");
    EXPECT_STREQ(bag.child("Where").child("Position").attribute("Y").value(), "-2");
}

TEST_F(XMLSerializerTest, WriterFailures)
{
    std::optional<SerializationError> ex;
    // This overload reports failure through an empty result and a filled ex instead of throwing.
    EXPECT_FALSE(XMLSerializer::ToXMLString(Pair(), "Root", ex).has_value()) << "XMLField over an absent text";
    EXPECT_TRUE(ex.has_value());
    EXPECT_EQ(XMLSerializer::ToXMLString(One(), "Root"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n\t<Child Value=\"\" />\n</Root>");
    XMLSerializer::Document tree;
    // A space cannot occur in an XML element name, so the write is refused and tree is left null
    // rather than half built.
    EXPECT_FALSE(XMLSerializer::TryConvertToXML(One(), "bad name", tree));
    EXPECT_EQ(tree, nullptr);
    // The inner list would have to be an element named after its own type, and a generic type's
    // name does not qualify.
    EXPECT_FALSE(XMLSerializer::TryConvertToXML(std::vector<std::vector<int32_t>>{{1}}, "Root", tree))
        << "a generic type's name is no element name";
}

TEST_F(XMLSerializerTest, EveryKindAndMarkRoundTrips)
{
    const Bag bag = FullBag();
    const std::string text = XMLSerializer::ToXMLString(bag, "Bag");
    // Reads from the text, not from a tree, so escaping and number formatting are covered as well
    // as the mapping of members.
    const Bag back = XMLSerializer::Deserialize<Bag>(text);
    EXPECT_EQ(back.Numbers, bag.Numbers);
    EXPECT_EQ(back.Flags, bag.Flags);
    EXPECT_EQ(back.Slots, bag.Slots);
    EXPECT_EQ(back.Unique, bag.Unique);
    ASSERT_EQ(back.Items.size(), 2u);
    EXPECT_EQ(back.Items[0].Name, "kiếm");
    EXPECT_EQ(back.Items[1].Weight, 0.25f);
    EXPECT_EQ(back.Tags, bag.Tags);
    ASSERT_EQ(back.ById.size(), 2u);
    EXPECT_EQ(back.ById.at(4).Name, "d");
    EXPECT_EQ(back.Main.Id, 9);
    EXPECT_EQ(back.Main.Name, "main");
    ASSERT_EQ(back.Packed.size(), 2u);
    EXPECT_EQ(back.Packed[1].Name, "y");
    ASSERT_EQ(back.PackedSet.size(), 1u);
    EXPECT_EQ(back.PackedSet.begin()->Name, "z");
    EXPECT_EQ(back.PackedById.at(13).Name, "p");
    EXPECT_EQ(back.Position, bag.Position);
    EXPECT_EQ(back.Cell, bag.Cell);
    // Compared with the rounded green rather than with bag.Tint, since eight bits per channel
    // cannot hold 0.5.
    EXPECT_EQ(back.Tint, Stage::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(back.When, bag.When);
    EXPECT_EQ(back.Feeling, Mood::Angry);
    EXPECT_TRUE(back.Flag);
    EXPECT_EQ(back.Label, bag.Label);
    EXPECT_EQ(back.Note, bag.Note);
    EXPECT_EQ(back.Letter, u'ệ');
    EXPECT_DOUBLE_EQ(back.Ratio, bag.Ratio);

    // Roots of every container and simple kind.
    EXPECT_EQ(XMLSerializer::Deserialize<std::set<int32_t>>(XMLSerializer::ToXMLString(std::set<int32_t>{3, 1}, "S")),
              (std::set<int32_t>{1, 3}));
    EXPECT_EQ(XMLSerializer::Deserialize<bool>(XMLSerializer::ToXMLString(true, "B")), true);
    EXPECT_EQ(XMLSerializer::Deserialize<Mood>(XMLSerializer::ToXMLString(Mood::Angry, "M")), Mood::Angry);
    EXPECT_EQ(XMLSerializer::Deserialize<DateTime>(XMLSerializer::ToXMLString(bag.When, "D")), bag.When);
    const std::map<int32_t, Item> items{{1, {1, "a", 0}}, {2, {2, "b", 0}}};
    // A map at the root is written as a plain run of items. The caller therefore names the member,
    // here "Id", from which the keys are rebuilt.
    EXPECT_EQ((XMLSerializer::Deserialize<int32_t, Item>(XMLSerializer::ToXMLString(items, "Items"), "Id")).size(), 2u);
}

// '@' stands for the attributes a Bag needs, '#' for the elements its paths need.
std::string Complete(std::string xml)
{
    // These are the attributes behind plain XMLField marks, which must be present. Inline lists
    // such as Numbers may be left out.
    const std::string attributes = "When=\"05-03-2024 07:08:09\" Feeling=\"Angry\" Letter=\"b\" Ratio=\"0.5\"";
    if (const auto at = xml.find('@'); at != std::string::npos)
        xml.replace(at, 1, attributes);
    // Only the first '#' is replaced. The case with HexCode="#00FF00" relies on this: its
    // placeholder comes earlier, so the '#' of the colour stays in place.
    if (const auto at = xml.find('#'); at != std::string::npos)
        xml.replace(at, 1, "<Keyed/><Where Label=\"l\"/>");
    return xml;
}

TEST_F(XMLSerializerTest, ReaderEdgeCases)
{
    // Elements with an unknown name are skipped, not treated as errors, so the list is simply
    // empty.
    EXPECT_TRUE(XMLSerializer::Deserialize<std::vector<Item>>("<Root><Other/></Root>").empty());
    // An unknown name does not fail but falls back to Calm, while the number in the next check is
    // matched to the enum's numeric value.
    EXPECT_EQ(XMLSerializer::Deserialize<Mood>("<Root Value=\"Sleepy\"/>"), Mood::Calm);
    EXPECT_EQ(XMLSerializer::Deserialize<Mood>("<Root Value=\"3\"/>"), Mood::Angry);

    // The templates supply <Keyed/> but no <Position/> inside <Where>, and still read: a missing
    // last element leaves its member alone, whereas a missing <Keyed>, an element on the way,
    // fails the read.
    const struct
    {
        const char* What;
        const char* Xml;
        // Whether TryDeserialize must return false for the completed text.
        bool Fails;
    } cases[] = {
        {"three pieces for two names", "<Bag @ Main=\"1,a,extra\">#</Bag>", true},
        {"one piece sets the first name", "<Bag @ Main=\"5\">#</Bag>", false},
        {"a duplicate key",
         "<Bag @><Keyed><Entry Id=\"1\" Name=\"a\" W=\"0\"/><Entry Id=\"1\" Name=\"b\" W=\"0\"/></Keyed>#</Bag>", true},
        {"a duplicate inline key", "<Bag @ PackedById=\"1,a;1,b\">#</Bag>", true},
        {"a missing path element", "<Bag @><Where Label=\"\"/></Bag>", true},
        {"a missing field attribute", "<Bag>#</Bag>", true},
        {"a colour that is none", "<Bag @>#<Tint HexCode=\"zz\"/></Bag>", true},
        {"a colour with '#'", "<Bag @>#<Tint HexCode=\"#00FF00\"/></Bag>", false},
        {"a day-first date attribute", "<Bag @>#</Bag>", false},
        {"an empty inline piece", "<Bag @ Numbers=\"1,,2\" Unique=\"1,,2\" Slots=\"1||2\">#</Bag>", false},
        {"a bad inline number", "<Bag @ Numbers=\"1,x\">#</Bag>", true},
        {"a vector component", "<Bag @>#<Cell X=\"1\" Y=\"y\"/></Bag>", true},
        {"a document type", "<!DOCTYPE Bag [<!ENTITY e \"x\">]><Bag @>#</Bag>", true},
        {"not well-formed", "<Bag @><Keyed></Bag>", true},
    };
    for (const auto& c : cases)
    {
        // A fresh Bag for each case keeps values from an earlier, perhaps failed, read out of the
        // next one.
        Bag bag;
        EXPECT_EQ(!XMLSerializer::TryDeserialize(Complete(c.Xml), bag), c.Fails) << c.What;
    }
    const Bag one =
        XMLSerializer::Deserialize<Bag>(Complete("<Bag @ Main=\"5\" Numbers=\"1,,2\" Slots=\"1||2\">#</Bag>"));
    // The single piece goes to the first listed name, so Id becomes 5 and Name gets nothing.
    EXPECT_EQ(one.Main.Id, 5);
    // An empty piece between separators is kept as a 0, not dropped, so "1,,2" gives three
    // numbers.
    EXPECT_EQ(one.Numbers, (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(one.Slots, (std::vector<int32_t>{1, 0, 2}));
    // The input had 05-03-2024, read as day 5 of month 3. The writer puts the year first, so the
    // reader has to accept both orders.
    EXPECT_EQ(one.When, DateTime::FromCivil(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(one.Feeling, Mood::Angry);

    // Values lacking the key member are dropped.
    EXPECT_TRUE(
        (XMLSerializer::Deserialize<int32_t, Item>("<R><Item Id=\"1\" Name=\"a\" W=\"0\"/></R>", "Missing")).empty());
    // Both items carry Id 1. The second would need a key already taken, so the whole read fails
    // and the optional stays empty instead of keeping one of them.
    std::optional<std::map<int32_t, Item>> none;
    EXPECT_FALSE((XMLSerializer::TryDeserialize<int32_t, Item>(
        std::string("<R><Item Id=\"1\" Name=\"\" W=\"0\"/><Item Id=\"1\" Name=\"\" W=\"0\"/></R>"), "Id", none)));
    EXPECT_FALSE(none.has_value());
}

TEST_F(XMLSerializerTest, NestingIsCapped)
{
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<Deep>";
    for (int i = 0; i < 300; ++i)
        deep += "</Deep>";
    Deep out;
    EXPECT_FALSE(XMLSerializer::TryDeserialize(deep, out));
    // The limit is about depth, not the number of elements: two siblings at level 2 are both kept,
    // and the second may have a child of its own.
    EXPECT_EQ(XMLSerializer::Deserialize<Deep>("<Deep><Deep/><Deep><Deep/></Deep></Deep>").Next.size(), 2u);
}

// The nesting limit: no node more than this many levels below the document (the root is level 1).
constexpr int MaxLevels = 200;

// `levels` values, each the only item of the one before.
template <class T> T Chain(int levels)
{
    // The count includes the root, so the loop starts at 1 and Chain(1) is a lone root. The
    // children live on the heap, owned by root, so the pointer at stays valid as the chain grows.
    T root;
    T* at = &root;
    for (int i = 1; i < levels; ++i)
        at = at->Next.emplace_back(std::make_shared<T>()).get();
    return root;
}

// Follows only the first item of each Next, which is enough for chains, and counts the root: a
// value without items has length 1.
template <class T> int Length(const T& root)
{
    int n = 1;
    for (const T* at = &root; !at->Next.empty(); at = at->Next.front().get())
        ++n;
    return n;
}

// The compact text of a chain of `levels` elements named `name`, each holding `inside` before the next.
std::string ChainText(int levels, const std::string& name, const std::string& inside)
{
    // The last element holds inside too, and that sets the depth: with <At><Where/></At> the text
    // reaches two levels below its last named element.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<" + name + ">" + inside;
    for (int i = 0; i < levels; ++i)
        text += "</" + name + ">";
    return text;
}

// The deepest chain writes in every form and reads back; one value deeper, the writer fails with an error in
// every form and the reader refuses the text it would have written.
template <class T> void ExpectNestingBoundary(const std::string& name, int deepest, const std::string& inside)
{
    SCOPED_TRACE(name);
    const T ok = Chain<T>(deepest);
    EXPECT_EQ(Length(XMLSerializer::Deserialize<T>(XMLSerializer::ToXMLString(ok, name))), deepest);
    // Feeds the tree straight to the reader, bypassing the text parser. The temporary document
    // lives until the end of the full expression, so its node is still valid during the read.
    EXPECT_EQ(Length(XMLSerializer::Deserialize<T>(XMLSerializer::ToXML(ok, name)->document_element())), deepest);
    // This text does not come from the writer, so the reader's limit is tested on its own.
    EXPECT_EQ(Length(XMLSerializer::Deserialize<T>(ChainText(deepest, name, inside))), deepest);

    const T over = Chain<T>(deepest + 1);
    EXPECT_THROW((void)XMLSerializer::ToXMLString(over, name), SerializationError);
    EXPECT_THROW((void)XMLSerializer::ToXML(over, name), SerializationError);
    std::optional<SerializationError> ex;
    EXPECT_FALSE(XMLSerializer::ToXMLString(over, name, ex).has_value());
    EXPECT_TRUE(ex.has_value());
    // Starts with a value so that the check below proves a failed call clears the result instead
    // of leaving the old text.
    std::optional<std::string> xmlCode = "stale";
    EXPECT_FALSE(XMLSerializer::TryConvertToXML(over, name, xmlCode));
    EXPECT_FALSE(xmlCode.has_value());
    XMLSerializer::Document tree;
    EXPECT_FALSE(XMLSerializer::TryConvertToXML(over, name, tree));
    EXPECT_EQ(tree, nullptr);
    T back;
    EXPECT_FALSE(XMLSerializer::TryDeserialize(ChainText(deepest + 1, name, inside), back));
}

TEST_F(XMLSerializerTest, WriterAndReaderShareOneNestingLimit)
{
    // One element per value.
    ExpectNestingBoundary<Deep>("Deep", MaxLevels, "");
    // Two more elements below the last value: the deepest chain is shorter, though its values nest less deeply
    // than the limit.
    ExpectNestingBoundary<Held>("Held", MaxLevels - 2, "<At><Where X=\"0\" Y=\"0\"/></At>");
    // With 198 values the last one is at level 198, its A at 199 and its B at 200. One more value
    // would push B to 201.
    ExpectNestingBoundary<Tagged>("Tagged", MaxLevels - 2, "<A><B Id=\"0\"/></A>");
}

TEST_F(XMLSerializerTest, TextIndentationIsBoundedByTheNestingLimit)
{
    // One tab per level, up to the deepest line that the limit allows.
    const Deep deepest = Chain<Deep>(MaxLevels);
    const std::string text = XMLSerializer::ToXMLString(deepest, "Deep");
    const auto lines = Brannock::Tools::Detail::SplitAll(text, "\n");
    // One declaration line, 199 opening tags, the self-closed innermost element and 199 closing
    // tags make 400 lines.
    ASSERT_EQ(lines.size(), 2u * MaxLevels);
    EXPECT_EQ(lines[1], "<Deep>");
    EXPECT_EQ(lines[MaxLevels], std::string(MaxLevels - 1, '\t') + "<Deep />");
    EXPECT_EQ(lines.back(), "</Deep>");
    // So no line carries more than the limit's tabs beyond its compact text.
    std::ostringstream compact;
    XMLSerializer::ToXML(deepest, "Deep")->print(compact, "", pugi::format_raw);
    // A line gains at most 199 tabs and its line break over the compact text, so 200 characters
    // for each of the 400 lines are enough room.
    EXPECT_LE(text.size(), compact.str().size() + lines.size() * MaxLevels);

    // A tree built deeper by hand is refused, not written with ever longer lines.
    pugi::xml_document tree;
    pugi::xml_node at = tree;
    for (int i = 0; i < 10000; ++i)
        at = at.append_child("Deep");
    // The limit also holds for trees that never passed through the value writer, whether given as
    // a node or as a whole document.
    EXPECT_THROW((void)XMLSerializer::ToXMLString(tree.document_element()), SerializationError);
    EXPECT_THROW((void)XMLSerializer::ToXMLString(tree), SerializationError);
}

TEST_F(XMLSerializerTest, DerivedTypesCarryTheirBaseMembersAfterTheirOwn)
{
    const auto& dog = XMLSerializer::GetCachedData(TypeOf<Dog>());
    ASSERT_EQ(dog.Fields.size(), 2u);
    EXPECT_EQ(dog.Fields[0].Name, "Name");
    EXPECT_EQ(dog.Fields[1].Name, "Legs");
    EXPECT_TRUE(dog.Fields[1].Member->Inherited);
    // An inherited field keeps the mark given in Animal's traits, so the XML form of Legs does not
    // depend on which type declared it.
    EXPECT_NE(dog.Fields[1].Mark, nullptr);
    Dog rex;
    rex.Legs = 4;
    rex.Name = "Rex";
    const Dog back = XMLSerializer::Deserialize<Dog>(XMLSerializer::ToXMLString(rex, "Dog"));
    EXPECT_EQ(back.Legs, 4);
    EXPECT_EQ(back.Name, "Rex");
    // The binary form follows the same order, own members first: the length 3, the letters, then
    // Legs as four bytes with the lowest first.
    EXPECT_EQ(BinarySerializer::Serialize(rex), (std::vector<uint8_t>{3, 'R', 'e', 'x', 4, 0, 0, 0}));
}

TEST_F(XMLSerializerTest, TypeCache)
{
    const auto& a = XMLSerializer::GetCachedData(TypeOf<Item>());
    // Equal addresses show that the second call returned the stored entry rather than building
    // another.
    EXPECT_EQ(&a, &XMLSerializer::GetCachedData(TypeOf<Item>()));
    EXPECT_EQ(a.Node->Name, "Item");
    EXPECT_EQ(a.Fields.size(), 3u);
    EXPECT_TRUE(XMLSerializer::GetCachedData(TypeOf<std::vector<Item>>()).Fields.empty());
    EXPECT_EQ(XMLSerializer::GetCachedData(TypeOf<Twin>()).GetFieldOrProperty("Same")->Member->IsProperty, true);
    // The reference a points into the cache, so its last use has to come before this call.
    XMLSerializer::ClearCache();
    EXPECT_EQ(XMLSerializer::CachedTypeCount(), 0u);
    const Value l1 = XMLSerializer::CreateList(TypeOf<Item>());
    EXPECT_NE(l1.Object, XMLSerializer::CreateList(TypeOf<Item>()).Object);
}

} // namespace
