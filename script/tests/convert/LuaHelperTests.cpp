/*
 * Moves values between C++ records and Lua tables in both directions. Records become tables that a
 * Lua chunk checks as the global t; table expressions are evaluated onto the Lua stack and read
 * into records from there. Where a refusal is meant to be logged, the tests follow the running
 * total of exceptions, so the expected numbers grow within a test. A small record defined here
 * covers kinds of members that the protocol records do not all have.
 */
#include "script/LuaHelper.h"

#include "data/entities/Sex.h"
#include "data/records/DBItemData.h"
#include "data/records/RoleDataPortable.h"
#include "data/records/SpriteChat.h"
#include "foundation/attributes/MagicAttributeTraits.h"
#include "foundation/runtime/BKDebug.h"
#include "script/lua/LuaState.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ConvertTests
{
using Brannock::Engine::Utilities::DateTime;
using Brannock::Game::Entities::Sex;

// A record with the kinds the records of the protocol do not all show: an enumeration, a value without
// a name, a text-keyed map, a marked member and a link to a record of its own type.
struct Sample
{
    Sex Kind = Sex::Man;
    Sex Odd = static_cast<Sex>(7);
    DateTime When;
    std::optional<std::vector<std::int32_t>> Numbers;
    std::optional<std::map<std::string, std::int32_t>> Named;
    std::int32_t Secret = 42;
    std::shared_ptr<Sample> Child;
};
} // namespace ConvertTests

// The members listed here are what the conversion sees, and their names become the table keys. The
// specialization has to stand before the first conversion of a Sample and outside ConvertTests, in
// a namespace that encloses the primary template.
template <> struct Brannock::Engine::Reflection::RecordTraits<ConvertTests::Sample>
{
    using T = ConvertTests::Sample;
    static constexpr std::string_view Name = "Sample";
    static constexpr auto Members = std::make_tuple(
        CLIENT_MEMBER(T, Kind, 1), CLIENT_MEMBER(T, Odd, 2), CLIENT_MEMBER(T, When, 3), CLIENT_MEMBER(T, Numbers, 4),
        CLIENT_MEMBER(T, Named, 5), CLIENT_MEMBER(T, Secret, 6), CLIENT_MEMBER(T, Child, 7));
};

namespace ConvertTests
{
namespace
{
using Brannock::Engine::Utilities::BKDebug;
using Brannock::Game::Network::Data::DBItemData;
using Brannock::Game::Network::Data::RoleDataPortable;
using Brannock::Game::Network::Data::SpriteChat;
using Brannock::LuaSystem::LuaHelper;
namespace Binding = Brannock::LuaSystem::Binding;

// The ignore list and the debug switch are static, so they outlive a test: what SetUp turns on,
// TearDown has to undo, or a later test would start with it.
class LuaHelperTest : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        luaL_openlibs(m_Lua);
        BKDebug::SetEnable(true);
        // Secret stays listed in the traits and is left out only through this entry, in both
        // directions.
        LuaHelper::LuaIgnore::Add<Sample>("Secret");
    }
    void TearDown() override
    {
        LuaHelper::LuaIgnore::Clear();
        BKDebug::SetEnable(false);
        WorldFixture::TearDown();
    }

    // Runs the checks with the table as the global t.
    void Check(const Binding::LuaRef& table, const std::string& checks)
    {
        // A failed assertion here ends Check alone; the calling test goes on.
        ASSERT_EQ(table.Type(), LUA_TTABLE);
        table.Push(m_Lua);
        lua_setglobal(m_Lua, "t");
        ASSERT_EQ(luaL_dostring(m_Lua, checks.c_str()), LUA_OK) << lua_tostring(m_Lua, -1);
    }
    void Eval(const std::string& expression)
    {
        // The value stays on top of the stack, where the readers take it through index -1.
        ASSERT_EQ(luaL_dostring(m_Lua, ("return " + expression).c_str()), LUA_OK) << lua_tostring(m_Lua, -1);
    }
    std::size_t Exceptions() const { return CountOf(Stage::LogType::Exception); }

    Binding::LuaState m_Lua;
};

TEST_F(LuaHelperTest, RoleDataPortableBecomesATableOfItsMembers)
{
    RoleDataPortable role;
    role.RoleID = 7;
    role.RoleName = "Lan";
    role.Level = 30;
    role.WingsData = "";
    // An optional member without a value gives no entry, while an empty text stays an entry. The
    // count of 17 therefore pins how many members are written: adding one that has a value changes
    // it.
    Check(LuaHelper::ObjectToLua(m_Lua, role),
          "assert(t.RoleID == 7 and t.RoleName == 'Lan' and t.Level == 30 and t.Sex == 0)"
          "assert(t.HairColor == nil and t.WingsData == '')"
          "local n = 0 for _ in pairs(t) do n = n + 1 end assert(n == 17, n)");
    EXPECT_FALSE(LuaHelper::ObjectToLua(m_Lua, std::shared_ptr<RoleDataPortable>()).State());
    EXPECT_FALSE(LuaHelper::ObjectToLua(m_Lua, std::int32_t{5}).State());
}

TEST_F(LuaHelperTest, SpriteChatCarriesListsMapsAndDates)
{
    SpriteChat chat;
    chat.Name = "Minh";
    chat.Channel = 3;
    auto first = std::make_shared<DBItemData>();
    first->ID = 11;
    // Day comes before month in the text, and the 999 milliseconds are cut off, not rounded: 5
    // March 08:09:10.999 reads 05/03/2024 08:09:10.
    first->CreateTime = DateTime::FromCivil(2024, 3, 5, 8, 9, 10, 999);
    first->Properties = std::map<std::int32_t, std::int32_t>{{1, 10}, {-2, 20}};
    auto second = std::make_shared<DBItemData>();
    second->ID = 12;
    // The null element in between gives no entry: the next one moves up.
    chat.StickItems = std::vector<std::shared_ptr<DBItemData>>{first, nullptr, second};
    Check(LuaHelper::ObjectToLua(m_Lua, chat),
          "assert(t.Name == 'Minh' and t.Channel == 3 and t.StickPets == nil and t.Content == nil)"
          "assert(#t.StickItems == 2 and t.StickItems[1].ID == 11 and t.StickItems[2].ID == 12)"
          "assert(t.StickItems[1].CreateTime == '05/03/2024 08:09:10')"
          "assert(t.StickItems[2].CreateTime == '01/01/0001 00:00:00')"
          "assert(t.StickItems[1].Properties[1] == 10 and t.StickItems[1].Properties[-2] == 20)"
          "assert(t.StickItems[2].Properties == nil and t.StickItems[1].Bound == false)");
}

TEST_F(LuaHelperTest, EnumerationsBecomeTheirNamesAndMarkedMembersAreLeftOut)
{
    Sample sample;
    sample.Kind = Sex::Woman;
    sample.Named = std::map<std::string, std::int32_t>{{"gold", 5}};
    sample.Numbers = std::vector<std::int32_t>{3, 1};
    Check(LuaHelper::ObjectToLua(m_Lua, sample),
          "assert(t.Kind == 'Woman' and t.Odd == '7' and t.Secret == nil and t.Child == nil)"
          "assert(t.Named.gold == 5 and t.Numbers[1] == 3 and t.Numbers[2] == 1)");

    // Kind is given by name, the leap day is a valid date, and Secret is offered although it is on
    // the ignore list, so it must keep its 42.
    Eval("{Kind = 'Invalid', Odd = 1, Secret = 1, When = '29/02/2024 23:59:58'}");
    auto filled = LuaHelper::LuaToObject<Sample>(m_Lua, -1);
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->Kind, Sex::Invalid);
    EXPECT_EQ(filled->Odd, static_cast<Sex>(7)); // a number leaves an enumeration unchanged
    EXPECT_EQ(filled->Secret, 42);
    EXPECT_EQ(filled->When, DateTime::FromCivil(2024, 2, 29, 23, 59, 58));
    // Names match by exact case, and neither an unknown name nor a number is an error: the record
    // is still built and Kind keeps its initial Man.
    for (const char* unknown : {"{Kind = 'woman'}", "{Kind = 0}"})
    {
        Eval(unknown);
        EXPECT_EQ(LuaHelper::LuaToObject<Sample>(m_Lua, -1)->Kind, Sex::Man) << unknown;
    }
}

TEST_F(LuaHelperTest, ObjectsThatHoldThemselvesAreRefused)
{
    // Two records that own each other: the walk goes from loop to its child and back to loop.
    auto loop = std::make_shared<Sample>();
    loop->Child = std::make_shared<Sample>();
    loop->Child->Child = loop;
    EXPECT_FALSE(LuaHelper::ObjectToLua(m_Lua, *loop).State());
    EXPECT_EQ(Exceptions(), 1U);
    // Shared pointers in a ring never reach a count of zero, so the ring is opened by hand to let
    // both records go.
    loop->Child->Child.reset();

    // A long chain without a loop is refused beyond two hundred levels, not by overflowing the stack.
    auto chain = std::make_shared<Sample>();
    // Each round wraps the chain in one more record: 250 rounds on top of the first make 251
    // levels.
    for (int i = 0; i < 250; ++i)
    {
        auto next = std::make_shared<Sample>();
        next->Child = chain;
        chain = next;
    }
    EXPECT_FALSE(LuaHelper::ObjectToLua(m_Lua, *chain).State());
    EXPECT_EQ(Exceptions(), 2U);
    // A refusal halfway down must also take its unfinished tables off the stack.
    EXPECT_EQ(lua_gettop(m_Lua), 0);

    // A script table that holds itself stops at the same depth when read into a recursive record.
    ASSERT_EQ(luaL_dostring(m_Lua, "local t = {} t.Child = t return t"), LUA_OK);
    EXPECT_FALSE(LuaHelper::LuaToObject<Sample>(m_Lua, -1));
    EXPECT_EQ(Exceptions(), 3U);
}

TEST_F(LuaHelperTest, LuaToObjectBuildsItems)
{
    // Fractions are cut towards zero, so 1.9 becomes 1 and -2.7 becomes -2. The text key x does
    // not fit an integer map and is skipped, as is the unknown member.
    Eval("{ID = 5, ItemID = 100, Bound = true, Creator = 'Anh', CreateTime = '01/02/2023 04:05:06',"
         " Properties = {[3] = 9, [4] = 1.9, x = 2}, Quantity = -2.7, Unknown = 1, Durability = '3'}");
    const auto item = LuaHelper::LuaToObject<DBItemData>(m_Lua, -1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ID, 5);
    EXPECT_EQ(item->ItemID, 100);
    EXPECT_TRUE(item->Bound);
    EXPECT_EQ(item->Creator, "Anh");
    EXPECT_EQ(item->CreateTime, DateTime::FromCivil(2023, 2, 1, 4, 5, 6));
    EXPECT_EQ(item->Quantity, -2);
    EXPECT_EQ(item->Durability, 0); // a text is no number
    EXPECT_EQ(item->Properties, (std::map<std::int32_t, std::int32_t>{{3, 9}, {4, 1}}));
    EXPECT_FALSE(item->Attributes);

    // Reading keeps the place of an element that is no table by storing a null pointer, so the
    // record with ID 2 stays at index 2. Writing does the opposite and closes the gap.
    Eval("{{ID = 1, Creator = 'a'}, 'not a table', {ID = 2}}");
    const auto items = LuaHelper::LuaToObject<std::vector<std::shared_ptr<DBItemData>>>(m_Lua, -1);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3U);
    EXPECT_EQ((*items)[0]->Creator, "a");
    EXPECT_EQ((*items)[1], nullptr);
    EXPECT_EQ((*items)[2]->ID, 2);

    const auto fromText = LuaHelper::LuaToObject<DBItemData>(m_Lua, std::string_view("{ID = 9, Site = 2}"));
    ASSERT_TRUE(fromText);
    EXPECT_EQ(fromText->Site, 2);
    EXPECT_EQ(Exceptions(), 0U);

    // Failures: a date not in the form, a list element that cannot hold nothing; logged, nothing given.
    for (const char* bad : {"{CreateTime = '2023-02-01 04:05:06'}", "{CreateTime = '31/02/2023 04:05:06'}"})
    {
        // The first date has the wrong order and separators; the second has the right form but
        // names a day that February lacks.
        Eval(bad);
        EXPECT_FALSE(LuaHelper::LuaToObject<DBItemData>(m_Lua, -1)) << bad;
    }
    Eval("{Numbers = {1, 'two', 3}}");
    EXPECT_FALSE(LuaHelper::LuaToObject<Sample>(m_Lua, -1));
    EXPECT_EQ(Exceptions(), 3U);
    // The text form logs nothing for a text that does not read.
    EXPECT_FALSE(LuaHelper::LuaToObject<DBItemData>(m_Lua, std::string_view("{ID = f()}")));
    EXPECT_EQ(Exceptions(), 3U);
}

TEST_F(LuaHelperTest, DatesKeepTheirSecondThroughTheScripts)
{
    DBItemData item;
    // The 750 milliseconds are lost on the way out, so the result equals the date without them,
    // not the original.
    item.CreateTime = DateTime::FromCivil(2025, 12, 31, 23, 59, 59, 750);
    const Binding::LuaRef table = LuaHelper::ObjectToLua(m_Lua, item);
    const auto back = LuaHelper::LuaToObject<DBItemData>(table);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CreateTime, DateTime::FromCivil(2025, 12, 31, 23, 59, 59));

    const LuaHelper::LuaPacketData packet = LuaHelper::ObjectToLuaPacket(m_Lua, 4, item);
    EXPECT_EQ(packet.PacketID, 4);
    const auto again = LuaHelper::LuaPacketToObject<DBItemData>(m_Lua, packet);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->CreateTime, back->CreateTime);
}
TEST_F(LuaHelperTest, FixedLengthListsAreFilledInPlace)
{
    using Brannock::Engine::Utilities::MagicAttributeData;
    // Two values for three slots: the last slot is 0.
    Eval("{Values = {4, -5}}");
    const auto entry = LuaHelper::LuaToObject<MagicAttributeData>(m_Lua, -1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Values, (MagicAttributeData::ValueArray{4, -5, 0}));

    // A table longer than the fixed length is refused, not written past the end.
    Eval("{Values = {1, 2, 3, 4}}");
    EXPECT_FALSE(LuaHelper::LuaToObject<MagicAttributeData>(m_Lua, -1));
    EXPECT_EQ(Exceptions(), 1U);
}
} // namespace
} // namespace ConvertTests
