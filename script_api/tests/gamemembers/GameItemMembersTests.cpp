// The Game table's item members read by scripts over the sample item registry and the leader's bag.
#include "data/items/ItemManager.h"
#include "script_api/api/game/GameItemMembers.h"
#include "script_api/tests/gamemembers/GameMembersFixture.h"

namespace
{
using Brannock::Engine::Managers::ItemManager;
using Brannock::Game::Network::Data::DBItemData;
using GameMembersTesting::SessionData;

// Beside the sample items: 601 with both a common part (script 7) and a medicine part, 602 a medicine
// with no kind part before it, 603 a bare mana medicine.
const char* const Medicines = R"(<?xml version="1.0" encoding="utf-8"?>
<Medicines>
  <Medicine ID="401" Name="Kim Sang Dược" Icon="Med_401" BasePrice="20" SellPrice="10" TargetType="Self" TypeDesc="Thuốc" ItemLevel="1" RequireLevel="1" Throwable="false" Sellable="true" Bound="false" Stack="50" MaxUsageTimes="1" ProgressTime="0" ProgressTick="0">
    <Property Symbol="magic_replenish_hp" Values="100,0,0,9" />
  </Medicine>
  <Medicine ID="403" Name="Thịt thú" Icon="Med_403" BasePrice="20" SellPrice="10" TargetType="PetMeat" TypeDesc="Thuốc" ItemLevel="1" RequireLevel="1" Throwable="true" Sellable="true" Bound="false" Stack="20" MaxUsageTimes="1" ProgressTime="0" ProgressTick="0">
    <Property Symbol="magic_replenish_hp" Values="100,0,0,9" />
  </Medicine>
  <Medicine ID="404" Name="Ngọc Lộ" Icon="Med_404" BasePrice="20" SellPrice="10" TargetType="Self" TypeDesc="Thuốc" ItemLevel="1" RequireLevel="1" Throwable="true" Sellable="true" Bound="false" Stack="30" MaxUsageTimes="1" ProgressTime="0" ProgressTick="0">
    <Property Symbol="magic_replenish_mp_p" Values="10,1,2" />
  </Medicine>
</Medicines>
)";

// Runs scripts against the sample registry extended with medicines, and gives the tests a way to
// fill the leader's bag and storage between script calls.
class GameItemMembersTest : public GameMembersTesting::GameMembersTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so the base has to be called explicitly before
        // anything is added to it.
        GameMembersTest::SetUp();
        // Supplies the medicine IDs 401, 403 and 404 that the tests look up.
        ItemManager::ReadData(GameMembersTesting::SampleConfig({{"Items/Medicines.xml", Medicines}}));
        Start({[](auto& table) { Brannock::LuaSystem::API::GameTable::AddItemMembers(table); }});
    }
    // Puts an item straight into the leader's record, with no check on slot or stack limits. The
    // map is keyed by id, so a repeated id replaces the earlier item; itemID is the template and
    // may repeat. A leader record must be set, because it is dereferenced unchecked.
    static void Own(std::int32_t id, std::int32_t itemID, std::int32_t site, std::int32_t position,
                    std::int32_t quantity)
    {
        auto item = std::make_shared<DBItemData>();
        item->ID = id;
        item->ItemID = itemID;
        item->Site = site;
        item->Position = position;
        item->Quantity = quantity;
        auto& items = SessionData::RoleData()->Items;
        // The map is created on the first call only, which lets a test look at the record while it
        // still has none.
        if (!items)
        {
            items.emplace();
        }
        (*items)[id] = item;
    }
};

TEST_F(GameItemMembersTest, ItemKindsAndTheirRules)
{
    // Expected results are text because Value returns a script result as a string. An empty Stack
    // marks an item whose stack call is not expected to return a number.
    const struct
    {
        int ItemID;
        const char* Type;
        const char* Stack;
        const char* Throwable;
        const char* Sellable;
    } cases[] = {
        {101, "Equip", "1", "true", "true"},       {301, "Gem", "1", "true", "true"},
        {201, "CommonItem", "99", "true", "true"}, {202, "ScriptItem", "1", "false", "false"},
        {401, "Medicine", "50", "false", "true"},  {502, "PetEquip", "1", "true", "true"},
        {9999, "Undefined", "", "false", "false"},
    };
    for (const auto& c : cases)
    {
        const std::string id = std::to_string(c.ItemID);
        EXPECT_EQ(Value("Game.GetItemType(" + id + ")"), c.Type) << id;
        EXPECT_EQ(Value("Game.IsItemThrowable(" + id + ")"), c.Throwable) << id;
        EXPECT_EQ(Value("Game.IsItemSellable(" + id + ")"), c.Sellable) << id;
        // Skips 9999, whose stack lookup raises an error and is checked after the loop.
        if (*c.Stack != '\0')
        {
            EXPECT_EQ(Value("Game.GetItemMaxStack(" + id + ")"), c.Stack) << id;
        }
    }
    // Members that need the template fail without one; the others give their fixed value.
    EXPECT_NE(Value("Game.GetItemMaxStack(9999)").find("error"), std::string::npos);
    EXPECT_NE(Value("Game.GetItemName(9999)").find("error"), std::string::npos);
    EXPECT_EQ(Value("Game.GetItemExtraHint(9999)"), "");
    EXPECT_EQ(Value("Game.GetEquipBoundRule(9999)"), "-1");
    EXPECT_EQ(Value("Game.GetItemTemplateData(9999)"), "nil");
    EXPECT_EQ(Value("Game.GetItemTemplateData(102).ExtraHint"), "Hết hạn sau 3 ngày");
}

TEST_F(GameItemMembersTest, MedicinesAndEquipmentParts)
{
    // 401 and 403 carry the same magic_replenish_hp property and differ in TargetType, Self
    // against PetMeat, so the property alone does not make an HP medicine.
    EXPECT_EQ(Value("Game.IsHPMedicine(401)"), "true");
    EXPECT_EQ(Value("Game.IsHPMedicine(403)"), "false"); // a pet's food
    EXPECT_EQ(Value("Game.IsMPMedicine(404)"), "true");
    EXPECT_EQ(Value("Game.IsHPMedicine(101)"), "false");
    EXPECT_EQ(Value("Game.GetEquipVisualID(101)"), "1001");
    EXPECT_EQ(Value("Game.GetEquipStar(101)"), "3");
    EXPECT_EQ(Value("Game.GetEquipType(103)"), "4");
    // For an item that is not equipment the type falls back to 0 but the bound rule to -1.
    EXPECT_EQ(Value("Game.GetEquipType(201)"), "0");
    EXPECT_EQ(Value("Game.GetEquipBoundRule(102)"), "1");
    EXPECT_EQ(Value("Game.GetEquipBoundRule(201)"), "-1");
    EXPECT_EQ(Value("Game.CanEquipIdentified(502)"), "true");
    EXPECT_EQ(Value("Game.GetPetEquipType(502)"), "2");
    EXPECT_EQ(Value("Game.GetGemLevel(301)"), "1");
    // Independent of IsItemSellable: 202 is not sellable yet gives true here, while 301 is
    // sellable and gives false.
    EXPECT_EQ(Value("Game.IsItemSellToShopWithBoundMoney(202)"), "true");
    EXPECT_EQ(Value("Game.IsItemSellToShopWithBoundMoney(301)"), "false");
    EXPECT_EQ(Value("Game.GetDragonTattooExtensionPropertyValue(3, 1)"), "0");
    EXPECT_EQ(Value("Game.GetSoulExtensionPropertyValue(-1, 1)"), "0");
    EXPECT_EQ(Value("Game.GetEquipSet(101).ID"), "1");
    EXPECT_EQ(Value("Game.GetEquipSet(201)"), "nil");
}

TEST_F(GameItemMembersTest, TheBagIsCountedAndNeverBelowEmpty)
{
    // Has to come before the first Own call. A missing map counts as no free space, not as an
    // empty bag.
    EXPECT_EQ(Value("Game.GetFreeBagSpace()"), "0"); // no item map yet
    Own(1, 201, 10, 0, 5);
    Own(2, 201, 10, 1, 7);
    Own(3, 401, 10, 2, 0); // used up: takes no slot
    Own(4, 201, 0, 0, 3);  // in storage
    Own(5, 201, 0, 1, 2);
    // Only items 1 and 2 are in the bag (site 10) with a quantity above zero, so 100 - 2 = 98.
    EXPECT_EQ(Value("Game.GetFreeBagSpace()"), "98");
    // GetTotalItems takes the site first and CountItem the item first. Both add up quantities, not
    // slots: 5 + 7 = 12 in the bag, and 3 + 2 = 5 in storage.
    EXPECT_EQ(Value("Game.GetTotalItems(10, 201)"), "12");
    EXPECT_EQ(Value("Game.CountItem(201, 10)"), "12");
    EXPECT_EQ(Value("Game.CountItem(201, 0)"), "5");
    // Item 5 is also at position 1 but on site 0, so site and position must both match.
    EXPECT_EQ(Value("Game.GetItemAtSite(10, 1).ID"), "2");
    EXPECT_EQ(Value("Game.GetItemAtSite(10, 9)"), "nil");
    // The argument is the key of the owned item, not its template ID.
    EXPECT_EQ(Value("Game.GetItemData(4).Quantity"), "3");
    EXPECT_EQ(Value("Game.GetItemData(44)"), "nil");
    // Adds 102 items under unused ids, making 104 occupied entries. 100 - 104 would be -4, and the
    // result must stop at 0.
    for (int id = 10; id < 112; ++id)
    {
        Own(id, 201, 10, id, 1);
    }
    EXPECT_EQ(Value("Game.GetFreeBagSpace()"), "0");

    // Unlike a missing item map, a missing leader record is an error. This comes last because Own
    // needs the record.
    SessionData::SetRoleData(nullptr);
    EXPECT_NE(Value("Game.GetFreeBagSpace()").find("no leader record"), std::string::npos);
    EXPECT_NE(Value("Game.GetItems()").find("no leader record"), std::string::npos);
}

TEST_F(GameItemMembersTest, PickingUpSendsTheAutoFlagItIsGiven)
{
    ASSERT_EQ(Run("Game.PickUpItemFromItemPack(7, 2, 1) Game.PickUpItemFromItemPack(7, 3, -1)"), "ok");
    // Comparing the whole list also proves that one message goes out per call, in call order, and
    // that -1 is passed on unchanged.
    EXPECT_EQ(m_Sent, (std::vector<std::string>{"48 7:2:1", "48 7:3:-1"}));
}

TEST_F(GameItemMembersTest, AFakeItemPresentsTheTemplate)
{
    // fake is a Lua global so that the later Value calls can read it; the assertion stops the test
    // if it was not created.
    ASSERT_EQ(Run("fake = Game.GetFakeItemData(102, 5, true)"), "ok");
    // -1 marks the ID, site and position, since the item lies in no slot.
    EXPECT_EQ(Value("fake.ID .. ' ' .. fake.ItemID .. ' ' .. fake.Site .. ' ' .. fake.Position"), "-1 102 -1 -1");
    // Quantity and Bound come from the arguments. tostring is needed because Lua cannot
    // concatenate a boolean.
    EXPECT_EQ(Value("fake.Quantity .. ' ' .. tostring(fake.Bound) .. ' ' .. fake.Durability"), "5 true 80");
    // 72 hours in milliseconds, 259200000, which agrees with the three days in the hint of item
    // 102.
    EXPECT_EQ(Value("fake.DurationLeft"), std::to_string(72LL * 3600000));
    EXPECT_EQ(Value("Game.GetFakeItemData(101, 1, false).DurationLeft"), "-1");
    EXPECT_EQ(Value("Game.GetFakeItemData(101, 1, false).Attributes[21]"), "35");
    // next returns nil for an empty table but raises an error on nil, so Properties must exist and
    // be empty. For the medicine below, Attributes itself is nil.
    EXPECT_EQ(Value("next(Game.GetFakeItemData(101, 1, false).Properties)"), "nil");
    EXPECT_EQ(Value("Game.GetFakeItemData(502, 1, false).Durability"), "255");
    EXPECT_EQ(Value("Game.GetFakeItemData(401, 1, false).Attributes"), "nil");
    // An unknown template gives nil here, where GetItemName raises an error.
    EXPECT_EQ(Value("Game.GetFakeItemData(9999, 1, false)"), "nil");
}
} // namespace
