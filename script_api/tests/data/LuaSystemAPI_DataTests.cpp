// The Data table: item records made from script tables, as the scripts read them back.

#include "foundation/runtime/DateTimeUtils.h"
#include "script_api/api/LuaSystemAPI_Data.h"
#include "testsupport/script/LuaSnippetFixture.h"

#include <gtest/gtest.h>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using Engine::Utilities::DateTime;
using Game::Network::Data::DBItemData;
using Records::LuaItemData;

// Runs Lua snippets against the Data table. Text gives the text of a Lua expression, so the
// expected values below are strings even where the record holds numbers or booleans.
class DataTableTest : public LuaSnippetFixture
{
protected:
    void SetUp() override
    {
        LuaSnippetFixture::SetUp();
        // Data is installed before Load, so the table is registered by the time a snippet names
        // it.
        API::LuaSystemAPI_Data::Install();
        Load({});
    }
};

TEST_F(DataTableTest, AnItemTableBecomesAnItemRecord)
{
    // The table mixes plain fields with the conversion's edge cases: a fractional ID, a RoleID
    // that the record does not expose, and a key no field matches. None of them makes the
    // conversion fail.
    Run("item = Data.DBItemData({ID = 5.9, ItemID = 1200, RoleID = 3, Site = 1, Position = 4, Bound = true,"
        " Quantity = 2, Creator = 'Lan', CreateTime = '01/02/2020 10:00:00', DurationHour = -1, Durability = 80,"
        " Properties = {[1] = 10, [7] = 3}, Attributes = {[2] = 5}, Unknown = 'ignored'})");
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"item.ID", "5"}, // truncated
        {"item.ItemID", "1200"},
        {"item.Site", "1"},
        {"item.Position", "4"},
        {"item.Bound", "true"},
        {"item.Quantity", "2"},
        {"item.Creator", "Lan"},
        {"item.DurationLeft", "-1"},
        {"item.Durability", "80"},
        {"item.Properties[7]", "3"},
        {"item.Attributes[2]", "5"},
        {"pcall(function() return item.RoleID end)", "false"}, // not carried over
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Text(each.Expression), each.Expected) << each.Expression;
    }
    // Members are settable on the record only.
    Run("item.Quantity = 9; item.Attributes = {[4] = 1}");
    // Assigning Attributes replaces the whole map instead of merging into it: [4] is there
    // afterwards and [2], set when the record was made, is gone.
    EXPECT_EQ(Text("item.Quantity"), "9");
    EXPECT_EQ(Text("item.Attributes[4]"), "1");
    EXPECT_EQ(Text("item.Attributes[2]"), "nil");
}

TEST_F(DataTableTest, EmptyRecordsBadTablesAndLists)
{
    Run("empty = Data.DBItemData()");
    EXPECT_EQ(Text("empty.ID .. ',' .. tostring(empty.Bound) .. ',' .. tostring(empty.Creator) .. ',' .. "
                   "tostring(empty.Properties) .. ',' .. empty.DurationLeft"),
              "0,false,nil,nil,0");
    // A CreateTime in another layout than the '01/02/2020 10:00:00' used above gives nil for the
    // whole record, not an error.
    EXPECT_EQ(Text("Data.DBItemData({CreateTime = '2020-02-01 10:00'})"), "nil");

    Run("list = Data.ParseServerItemDataList({{ID = 1}, {ID = 2, Quantity = 3}})");
    EXPECT_EQ(Text("#list .. ':' .. list[1].ID .. ':' .. list[2].Quantity"), "2:1:3");
    EXPECT_EQ(Text("#Data.ParseServerItemDataList({})"), "0");
    // One bad element fails the whole list, and here as an error. pcall returns false and the
    // message, and select(2, ...) picks the message.
    EXPECT_EQ(Text("select(2, pcall(Data.ParseServerItemDataList, {{ID = 1}, {CreateTime = 'x'}}))"),
              "Data.ParseServerItemDataList: the item list does not convert into item records");
}

TEST_F(DataTableTest, DurationLeftCountsFromTheCreationTime)
{
    DBItemData item;
    item.CreateTime = DateTime::FromCivil(2024, 5, 1, 8, 0, 0);
    // The cases are offsets from this tick count. Two hours of duration with one hour passed leave
    // 3'600'000 milliseconds; -1 and 0 come back as they are.
    const std::int64_t created = item.CreateTime.Ticks();
    const struct
    {
        int DurationHour;
        std::int64_t NowTicks;
        std::int64_t Expected;
    } cases[] = {
        {-1, created, -1},
        {0, created, 0},
        {2, created + DateTime::TicksPerHour, 3'600'000},
        {1, created + 2 * DateTime::TicksPerHour, -3'600'000}, // past its end
        {1, created + DateTime::TicksPerHour - 15'000, 1},     // truncated toward zero
    };
    for (const auto& each : cases)
    {
        item.DurationHour = each.DurationHour;
        // The current time is passed in, so the result does not depend on the clock.
        EXPECT_EQ(LuaItemData::DurationLeftOf(item, each.NowTicks), each.Expected) << each.DurationHour;
    }
    item.Properties = LuaItemData::IntMap{{1, 2}};
    const LuaItemData snapshot(item);
    EXPECT_EQ(snapshot.Properties, item.Properties);
    EXPECT_EQ(snapshot.Attributes, LuaItemData::IntMap{}) << "a new empty map when the item has none";
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
