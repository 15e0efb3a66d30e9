/*
 * Reads the sample item documents and checks the templates, sets, per-level tables and
 * enumerations that come out. ItemManager::ReadData goes through the documents in a fixed order
 * and fills static registries keyed by item ID, so a later record replaces an earlier one with the
 * same ID, even across documents. Equipment sets gather their members during the reading and are
 * sorted at the end. The tests rely on the fixture for a fresh start and call ReadData first, then
 * use the look-ups. The last tests check the names and numbers that reflection gives for these
 * types.
 */
#include "data/items/ItemManager.h"
#include "data/templates/TemplateException.h"
#include "data/tests/SampleConfig.h"
#include "foundation/reflection/TypeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Brannock::Engine::Managers::ItemManager;
using Brannock::Engine::Templates::DragonTattooConfigData;
using Brannock::Engine::Templates::SoulConfigData;
using Brannock::Engine::Utilities::MagicAttribute;
using Brannock::Engine::Utilities::TemplateException;
using MedicineTargetType = ItemManager::ItemData::MedicineBaseData::MedicineTargetType;

class ItemManagerTest : public DataTests::SampleConfigTest
{
protected:
    // The failure of ReadData over the sample with one document replaced.
    static std::string FailureWith(const std::string& path, const std::string& text)
    {
        // Only a TemplateException becomes text; any other exception escapes and fails the test.
        // When nothing is thrown the fixed text comes back, so the caller's search fails and shows
        // it. Whatever was read before the failure stays registered for the caller to look at.
        try
        {
            ItemManager::ReadData(ConfigWith({{path, text}}));
        }
        catch (const TemplateException& failure)
        {
            return failure.what();
        }
        return "no failure";
    }
};

TEST_F(ItemManagerTest, ReadsTheTemplatesOfEveryKindFromTheSampleConfig)
{
    EXPECT_EQ(ItemManager::GetItemData(101), nullptr) << "empty before the first read";
    ItemManager::ReadData(Config());

    // Each document is announced just before it is read ("PetEquipSets" goes to the standard output).
    std::vector<std::string> loading;
    for (const std::string& line : Messages(Stage::LogType::Log))
    {
        // Other log lines are passed over, and what stands before the announcement is cut off, so
        // that only the document names and their order are compared.
        if (line.find("Loading Items/") != std::string::npos)
        {
            loading.push_back(line.substr(line.find("Loading Items/")));
        }
    }
    EXPECT_EQ(loading,
              (std::vector<std::string>{"Loading Items/Equips.xml", "Loading Items/Items.xml", "Loading Items/Gems.xml",
                                        "Loading Items/Medicines.xml", "Loading Items/PetEquips.xml",
                                        "Loading Items/EquipIdentifyValues.xml", "Loading Items/EquipEnhance.xml",
                                        "Loading Items/SoulConfig.xml", "Loading Items/DartConfig.xml",
                                        "Loading Items/DragonTattooConfig.xml"}));

    // The second 101 of "Equips" replaced the first.
    const auto* sword = ItemManager::GetItemData(101);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->Name, "Thanh Long Đao");
    // The values come from the second record with ID 101. A replacement is complete, so nothing of
    // the first record is mixed in.
    EXPECT_EQ(sword->BasePrice, 1200);
    EXPECT_EQ(sword->DurationHour, -1);
    EXPECT_EQ(sword->ExtraHint, "");
    ASSERT_TRUE(sword->EquipData);
    // A template carries data for exactly one kind. The other pointers stay null, and that is how
    // callers tell the kinds apart.
    EXPECT_FALSE(sword->CommonItemData || sword->GemData || sword->MedicineData || sword->PetEquipData);
    EXPECT_EQ(sword->EquipData->Level, 12);
    ASSERT_EQ(sword->EquipData->BaseAttributes.size(), 1u);
    EXPECT_EQ(sword->EquipData->BaseAttributes[0].Value, 35);

    const auto* hat = ItemManager::GetItemData(102);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->Description, "");
    // 72 hours are the three days that the hint speaks of.
    EXPECT_EQ(hat->DurationHour, 72);
    EXPECT_EQ(hat->ExtraHint, "Hết hạn sau 3 ngày");
    EXPECT_EQ(hat->EquipData->FactionID, -1);
    EXPECT_EQ(hat->EquipData->SetAttributeLine, -1);

    // The symbol rule: a name in the wrong letter case is magic_undefined, not a failure.
    const auto* shoes = ItemManager::GetItemData(103);
    ASSERT_NE(shoes, nullptr);
    EXPECT_TRUE(shoes->EquipData->Identifiable);
    ASSERT_EQ(shoes->EquipData->BaseAttributes.size(), 2u);
    // The unknown name still takes its place in the list, which therefore has two entries. Code
    // that walks the attributes has to expect magic_undefined among them.
    EXPECT_EQ(shoes->EquipData->BaseAttributes[0].Attribute, MagicAttribute::magic_undefined);
    EXPECT_EQ(shoes->EquipData->BaseAttributes[1].Attribute, MagicAttribute::magic_maxhp);

    // "Chưa dùng" exactly is skipped; another letter case is registered.
    EXPECT_EQ(ItemManager::GetItemData(199), nullptr);
    // The ID only has to exist: the skipping rule compares the name exactly, so another spelling
    // makes it an ordinary item.
    ASSERT_NE(ItemManager::GetItemData(198), nullptr);

    const auto* box = ItemManager::GetItemData(202);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->CommonItemData);
    EXPECT_EQ(box->CommonItemData->ScriptID, 12);
    EXPECT_TRUE(box->CommonItemData->BoundMoney);
    // A value of -1 is kept as read and not turned into 0 or a large positive number.
    EXPECT_EQ(box->CommonItemData->MaxUsageTimes, -1);
    // A later document re-used 104: the common item replaced the ring.
    ASSERT_TRUE(ItemManager::GetItemData(104)->CommonItemData);
    EXPECT_FALSE(ItemManager::GetItemData(104)->EquipData);

    const auto* gem = ItemManager::GetItemData(302);
    ASSERT_TRUE(gem && gem->GemData);
    EXPECT_TRUE(gem->GemData->IsUniversal);
    EXPECT_EQ(gem->GemData->Level, 3);
    ASSERT_EQ(gem->GemData->Attributes.size(), 2u);
    EXPECT_EQ(gem->GemData->Attributes[1].Attribute, MagicAttribute::magic_iceatk);

    const auto* pill = ItemManager::GetItemData(401);
    ASSERT_TRUE(pill && pill->MedicineData);
    EXPECT_EQ(pill->MedicineData->TargetType, MedicineTargetType::Self);
    // The properties are keyed by their attribute, and each entry repeats the key as its Type. Its
    // Values have three places, here 100, 0 and 0.
    const auto& hp = pill->MedicineData->Properties.at(MagicAttribute::magic_replenish_hp);
    EXPECT_EQ(hp.Type, MagicAttribute::magic_replenish_hp);
    EXPECT_EQ(hp.Values, (Brannock::Engine::Utilities::MagicAttributeData::ValueArray{100, 0, 0}));
    const auto* meat = ItemManager::GetItemData(402);
    ASSERT_TRUE(meat && meat->MedicineData);
    EXPECT_EQ(meat->MedicineData->TargetType, MedicineTargetType::PetMeat);
    ASSERT_EQ(meat->MedicineData->Properties.size(), 1u);
    EXPECT_EQ(meat->MedicineData->Properties.at(MagicAttribute::magic_replenish_mp).Values[0], 20);

    const auto* collar = ItemManager::GetItemData(502);
    ASSERT_TRUE(collar && collar->PetEquipData);
    EXPECT_EQ(collar->PetEquipData->MinIdentifiedRate, 20);
    // The first check guards the next one: with an empty list, reading element 0 would be
    // undefined.
    ASSERT_EQ(collar->PetEquipData->Attributes.size(), 1u);
    EXPECT_EQ(collar->PetEquipData->Attributes[0].MinStar, 2);
}

TEST_F(ItemManagerTest, SetMembersAreOrderedByTheirLineOnceEach)
{
    ItemManager::ReadData(Config());

    // Lines 3, -1 and 2; 101 came twice and is one member; 104's template is no equipment any more: last.
    const auto* set = ItemManager::GetEquipSetData(101);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Name, "Bộ Thanh Long");
    // The lines of 101, 102 and 103 are 3, -1 and 2, so ascending order gives 102, 103, 101; -1
    // sorts like any other number. 104 joined the set as a ring and keeps its place there,
    // although a common item has since taken its ID.
    EXPECT_EQ(set->Equips, (std::vector<std::int32_t>{102, 103, 101, 104}));
    ASSERT_EQ(set->Lines.size(), 2u);
    EXPECT_EQ(set->Lines[1].Attribute, MagicAttribute::magic_physatk);
    // A set with a single member is still a set and is found through that member.
    EXPECT_EQ(ItemManager::GetEquipSetData(198)->Equips, (std::vector<std::int32_t>{198}));

    // SetID 0 joins no set; a SetID naming no set joins none; a gem has no equipment set.
    EXPECT_EQ(ItemManager::GetEquipSetData(105), nullptr);
    EXPECT_EQ(ItemManager::GetEquipSetData(106), nullptr);
    EXPECT_EQ(ItemManager::GetEquipSetData(301), nullptr);
    EXPECT_EQ(ItemManager::GetEquipSetData(9999), nullptr);

    // Pet-equipment sets keep the order of "PetEquips".
    const auto* petSet = ItemManager::GetPetEquipSetData(501);
    ASSERT_NE(petSet, nullptr);
    // 502 comes before 501 because that is the order of the records; unlike the equipment sets,
    // these are not sorted.
    EXPECT_EQ(petSet->Equips, (std::vector<std::int32_t>{502, 501}));
    ASSERT_EQ(petSet->Attributes.size(), 2u);
    // As with equipment, an unknown symbol is kept as magic_undefined, so the list still has two
    // entries.
    EXPECT_EQ(petSet->Attributes[1].Attribute, MagicAttribute::magic_undefined);
    EXPECT_EQ(ItemManager::GetPetEquipSetData(503), nullptr);
    // Equipment and pet equipment have separate sets, so an ID from one kind finds nothing in the
    // other.
    EXPECT_EQ(ItemManager::GetPetEquipSetData(101), nullptr);
}

TEST_F(ItemManagerTest, SortPutsMembersWithoutAnEquipmentTemplateLast)
{
    ItemManager::ReadData(Config());
    // 777 has no template, 201 is a common item.
    std::vector<std::int32_t> members{777, 101, 201, 102, 103};
    ItemManager::SortSetMembers(members);
    EXPECT_EQ(members, (std::vector<std::int32_t>{102, 103, 101, 777, 201}));
}

TEST_F(ItemManagerTest, FailingDocumentKeepsTheEarlierStepsAndNamesItsStep)
{
    // Level holds the word "one" where a number is needed. The message has to give both the
    // document and the refused value, so that the faulty record can be found.
    const std::string message = FailureWith("Items/Gems.xml", R"(<Gems><Gem ID="301" Name="x" Icon="i" BasePrice="1"
        SellPrice="1" Level="one" Type="1" IsUniversal="false"/></Gems>)");
    EXPECT_NE(message.find("Loading Items/Gems.xml failed"), std::string::npos) << message;
    EXPECT_NE(message.find("one"), std::string::npos) << message;

    // Sets, equipment and common items stay; gems, medicines, pet equipment and the tables are absent.
    ASSERT_NE(ItemManager::GetItemData(101), nullptr);
    ASSERT_NE(ItemManager::GetItemData(201), nullptr);
    // Gems and everything read after them are missing, because the reading stops at the first
    // failure and does not go on to the next document.
    EXPECT_EQ(ItemManager::GetItemData(301), nullptr);
    EXPECT_EQ(ItemManager::GetItemData(401), nullptr);
    EXPECT_EQ(ItemManager::GetItemData(501), nullptr);
    EXPECT_EQ(ItemManager::GetEquipEnhanceData(1), nullptr);
    // The look-ups also work when their table was not read: they answer as for an unknown key,
    // with null or -1, and do not fail.
    EXPECT_EQ(ItemManager::GetSoulModelID(3001, SoulConfigData::SoulSeries::Ice, 0), -1);
    // Not sorted yet.
    EXPECT_EQ(ItemManager::GetEquipSetData(101)->Equips, (std::vector<std::int32_t>{101, 102, 103, 104}));
}

TEST_F(ItemManagerTest, DocumentsThatFailTheLoad)
{
    // One document to replace, its faulty text, and the name that the failure message has to
    // contain.
    struct Case
    {
        const char* Path;
        const char* Text;
        const char* Step;
    };
    // In order: required attributes missing; a DurationHour that is present but empty; a Type of
    // 256, one more than a byte holds; two property values instead of three; a symbol in the wrong
    // letter case, which medicines refuse although equipment turns it into magic_undefined; a
    // TargetType in the wrong letter case; an empty value list; a document without its later
    // sections; an empty group between two semicolons; and a root element that is not closed.
    const Case cases[] = {
        {"Items/Equips.xml", R"(<Equips><Equip ID="1"/></Equips>)", "Equips"},
        {"Items/Equips.xml", R"(<Equips><Equip ID="1" Name="a" Icon="i" BasePrice="1" SellPrice="1" DurationHour=""
            Type="0" EquipPoint="0" VisualID="0" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1"
            FactionID="0" Durability="0" Identifiable="false" Star="0"/></Equips>)",
         "Equips"},
        {"Items/Equips.xml", R"(<Equips><Equip ID="1" Name="a" Icon="i" BasePrice="1" SellPrice="1"
            Type="256" EquipPoint="0" VisualID="0" BoundRule="0" SetID="0" SetAttributeLine="0" Level="1"
            FactionID="0" Durability="0" Identifiable="false" Star="0"/></Equips>)",
         "Equips"},
        {"Items/Medicines.xml", R"(<Medicines><Medicine ID="1" Name="a" Icon="i" BasePrice="1" SellPrice="1"
            TargetType="Self" TypeDesc="t" ItemLevel="1" RequireLevel="1" Throwable="true" Sellable="true"
            Bound="false" Stack="1" MaxUsageTimes="1" ProgressTime="0" ProgressTick="0">
            <Property Symbol="magic_maxhp" Values="1,2"/></Medicine></Medicines>)",
         "Medicines"},
        {"Items/Medicines.xml", R"(<Medicines><Medicine ID="1" Name="a" Icon="i" BasePrice="1" SellPrice="1"
            TargetType="Self" TypeDesc="t" ItemLevel="1" RequireLevel="1" Throwable="true" Sellable="true"
            Bound="false" Stack="1" MaxUsageTimes="1" ProgressTime="0" ProgressTick="0">
            <Property Symbol="Magic_Maxhp" Values="1,2,3"/></Medicine></Medicines>)",
         "Medicines"},
        {"Items/Medicines.xml", R"(<Medicines><Medicine ID="1" Name="a" Icon="i" BasePrice="1" SellPrice="1"
            TargetType="self" TypeDesc="t" ItemLevel="1" RequireLevel="1" Throwable="true" Sellable="true"
            Bound="false" Stack="1" MaxUsageTimes="1" ProgressTime="0" ProgressTick="0"/></Medicines>)",
         "Medicines"},
        {"Items/SoulConfig.xml", R"(<SoulConfig><Base MaxLevelToOwner="1" MaxLevel="1"/><LevelUpExp/><GrowthRates/>
            <PropertiesByLevel><Property Type="Attack" Values=""/></PropertiesByLevel><Skills/><Generations/>
            </SoulConfig>)",
         "SoulConfig"},
        {"Items/SoulConfig.xml", R"(<SoulConfig><Base MaxLevelToOwner="1" MaxLevel="1"/><LevelUpExp/></SoulConfig>)",
         "SoulConfig"},
        {"Items/DragonTattooConfig.xml", R"(<DragonTattooConfig><StarAttributes>
            <StarAttribute Star="1" BaseAttributeMultiply="1" Attributes="magic_maxhp;;magic_iceatk"/>
            </StarAttributes><Properties/></DragonTattooConfig>)",
         "DragonTattooConfig"},
        {"Items/EquipEnhance.xml", "<EquipEnhance><Data Level=\"1\"/>", "EquipEnhance"},
    };
    for (const Case& c : cases)
    {
        const std::string message = FailureWith(c.Path, c.Text);
        EXPECT_NE(message.find(std::string("Loading Items/") + c.Step + ".xml failed"), std::string::npos)
            << c.Path << ": " << message;
        // The documents before the failing one have filled the static registries, so they are
        // cleared to let each case start empty.
        Brannock::Engine::Utilities::ClientState::ResetAll();
    }
}

TEST_F(ItemManagerTest, PerLevelTableLookUps)
{
    ItemManager::ReadData(Config());
    using SoulProperty = SoulConfigData::SoulProperty;
    using SoulSeries = SoulConfigData::SoulSeries;
    using Tattoo = DragonTattooConfigData::DragonTattooProperties;

    const auto* enhance = ItemManager::GetEquipEnhanceData(2);
    ASSERT_NE(enhance, nullptr);
    // Two rows share level 2, and the second replaces the first, as with item IDs.
    EXPECT_EQ(enhance->Value, 11) << "the later row of a level wins";
    EXPECT_EQ(enhance->MoneyCost, 2500);
    EXPECT_EQ(ItemManager::GetEquipEnhanceData(9), nullptr);

    EXPECT_EQ(ItemManager::GetEquipIdentifyValue(50), 5);
    // An unknown key in these tables gives 0, so a caller cannot tell it from a stored 0. The
    // model look-up further down answers -1 instead.
    EXPECT_EQ(ItemManager::GetEquipIdentifyValue(77), 0);
    EXPECT_EQ(ItemManager::GetSoulLevelUpExp(2), 250);
    EXPECT_EQ(ItemManager::GetSoulLevelUpExp(3), 0);
    EXPECT_EQ(ItemManager::GetDartLevelUpExp(1), 80);
    EXPECT_EQ(ItemManager::GetDartLevelUpExp(5), 0);

    // More than one entry fits these arguments, and the search stops at the first.
    EXPECT_EQ(ItemManager::GetSoulModelID(3001, SoulSeries::Ice, 1), 30011) << "the first match";
    EXPECT_EQ(ItemManager::GetSoulModelID(3001, SoulSeries::Fire, 0), 30020);
    EXPECT_EQ(ItemManager::GetSoulModelID(3001, SoulSeries::Poison, 0), -1);
    // Soul 3002 does exist in the table, as the next test shows, but has no model for this
    // request. It gets the same -1 as the unknown soul 4040.
    EXPECT_EQ(ItemManager::GetSoulModelID(3002, SoulSeries::Ice, 0), -1);
    EXPECT_EQ(ItemManager::GetSoulModelID(4040, SoulSeries::Ice, 0), -1);

    struct Level
    {
        int Level;
        int Soul;
        int Tattoo;
    };
    // Levels count from 1, so level 1 gives the first value and level 3 the third. Level 4 is past
    // the end, while 0 and -2 lie before the start; all of these give 0 and must not read outside
    // the list.
    for (const Level& row : {Level{1, 10, 1}, Level{3, 30, 4}, Level{4, 0, 0}, Level{0, 0, 0}, Level{-2, 0, 0}})
    {
        EXPECT_EQ(ItemManager::GetSoulExtensionPropertyValue(SoulProperty::Attack, row.Level), row.Soul) << row.Level;
        EXPECT_EQ(ItemManager::GetDragonTattooExtensionPropertyValue(Tattoo::MaxHPPercent, row.Level), row.Tattoo)
            << row.Level;
    }
    // An empty list gives 0 at every level; a property the document lacks gives 0 too.
    EXPECT_EQ(ItemManager::GetDragonTattooExtensionPropertyValue(Tattoo::Attack, 1), 0);
    EXPECT_EQ(ItemManager::GetDragonTattooExtensionPropertyValue(Tattoo::ResistanceNeglect, 1), 0);
    EXPECT_EQ(ItemManager::GetSoulExtensionPropertyValue(SoulProperty::ResistanceBreak, 1), 0);
    EXPECT_EQ(ItemManager::GetSoulExtensionPropertyValue(SoulProperty::Resistance, 1), 5);
}

TEST_F(ItemManagerTest, TablesKeepWhatTheLookUpsDoNotRead)
{
    const auto bundle = Config();
    const auto soulXml = Brannock::Engine::Utilities::AssetBundleUtils::ReadXML(bundle, "SoulConfig");
    ASSERT_NE(soulXml, nullptr);
    // Parses the document directly, without ItemManager, because the fields checked here cannot be
    // reached through the manager's look-ups.
    const SoulConfigData soul = SoulConfigData::Parse(soulXml->document_element());
    EXPECT_EQ(soul.Base.MaxLevel, 50);
    EXPECT_EQ(soul.GrowthRates.at(SoulConfigData::SoulGrowthRate::Perfect).GoodRate, 90);
    EXPECT_EQ(soul.Skills.at(1).SkillIDs, (std::vector<std::int32_t>{1001, 1002}));
    // A skill entry without any IDs is valid and gives an empty list, not a failure.
    EXPECT_TRUE(soul.Skills.at(2).SkillIDs.empty());
    EXPECT_EQ(soul.Generations.at(3002).Type, SoulConfigData::SoulType::Magical);

    // The same bundle is read a second time, so ReadXML has to leave it open; the asset loads of
    // ResourcesManager, by contrast, unload theirs.
    const auto tattooXml = Brannock::Engine::Utilities::AssetBundleUtils::ReadXML(bundle, "DragonTattooConfig");
    ASSERT_NE(tattooXml, nullptr);
    const DragonTattooConfigData tattoo = DragonTattooConfigData::Parse(tattooXml->document_element());
    using Groups = std::vector<std::vector<MagicAttribute>>;
    // The attributes come in groups, so this is a list of lists: the first group has two members,
    // the second has one, and the grouping has to survive the parsing.
    EXPECT_EQ(tattoo.StarAttributes.at(1).Attributes,
              (Groups{{MagicAttribute::magic_maxhp, MagicAttribute::magic_physatk}, {MagicAttribute::magic_iceatk}}));
    // A star may have no groups at all, whereas an empty group between two others fails the load,
    // as one of the cases above shows.
    EXPECT_TRUE(tattoo.StarAttributes.at(2).Attributes.empty());
    EXPECT_EQ(tattoo.StarAttributes.at(2).BaseAttributeMultiply, 120);
}

// The numbers the item records carry, by enumeration.
template <class E> std::vector<std::pair<std::string, std::int64_t>> Described()
{
    std::vector<std::pair<std::string, std::int64_t>> values;
    for (const auto& value : Brannock::Engine::Reflection::EnumInfoOf<E>().Values)
    {
        values.emplace_back(std::string(value.Name), value.Value);
    }
    return values;
}

using Values = std::vector<std::pair<std::string, std::int64_t>>;

TEST(ItemEnumerations, EveryValue)
{
    // The numbers are not continuous: after Mount at 8 comes Ring_2 at 11. Code must not use the
    // position in the list as the value.
    EXPECT_EQ(
        Described<ItemManager::EquipPosition>(),
        (Values{{"Weapon", 0},       {"Hat", 1},       {"Cloth", 2},         {"Gloves", 3},        {"Shoes", 4},
                {"Belt", 5},         {"Ring", 6},      {"Necklace", 7},      {"Mount", 8},         {"Ring_2", 11},
                {"Amulet", 12},      {"Amulet_2", 13}, {"Cuff", 14},         {"Shoulderpads", 15}, {"Fashion", 16},
                {"Dart", 17},        {"Soul", 18},     {"DragonTattoo", 19}, {"HeroicOrder", 20},  {"Signet", 21},
                {"WeaponVisual", 22}}));
    // The lists compare only what reflection says. The cast checks the number of the enumerator
    // itself, so the two cannot drift apart unnoticed for this value.
    EXPECT_EQ(static_cast<int>(ItemManager::EquipPosition::WeaponVisual), 22);
    // The places are numbered in separate ranges: worn or carried sites from 0, bag and storage
    // from 10, then 100 for the stall and 200 for trade.
    EXPECT_EQ(Described<ItemManager::ItemSite>(), (Values{{"Body", 0},
                                                          {"Pet", 1},
                                                          {"Mount", 2},
                                                          {"Pneuma", 3},
                                                          {"WeaponVisual", 4},
                                                          {"Bag", 10},
                                                          {"Storage", 11},
                                                          {"Storage_2", 12},
                                                          {"Storage_3", 13},
                                                          {"Storage_4", 14},
                                                          {"Storage_5", 15},
                                                          {"Stall", 100},
                                                          {"Trade", 200}}));
    EXPECT_EQ(static_cast<int>(ItemManager::ItemSite::Trade), 200);
    // There are gaps here as well, from 16 to 20, from 24 to 41 and from 41 to 55, so a number in
    // between names no type.
    EXPECT_EQ(
        Described<ItemManager::EquipType>(),
        (Values{{"LongBlade", 0},     {"Spear", 1},        {"Sword", 2},     {"DoubleSwords", 3}, {"Fan", 4},
                {"Circle", 5},        {"Crossbow", 6},     {"Staff", 7},     {"Flute", 8},        {"Preserved", 9},
                {"Hat", 10},          {"Shoes", 11},       {"Gloves", 12},   {"Cloth", 13},       {"Cuff", 14},
                {"Shoulderpad", 15},  {"Blade", 16},       {"Necklace", 20}, {"Belt", 21},        {"Ring", 22},
                {"Amulet", 23},       {"Fashion", 24},     {"Mount", 41},    {"Dart", 55},        {"Soul", 56},
                {"DragonTattoo", 57}, {"HeroicOrder", 58}, {"Signet", 59}}));
    EXPECT_EQ(static_cast<int>(ItemManager::EquipType::Signet), 59);

    // ItemProperty: 69 keys in runs from 1, 10, 100, 107, 200, 300 and 400 (106 unused).
    const Values properties = Described<ItemManager::ItemProperty>();
    // The run lengths 1, 3, 6, 13, 22, 16 and 8 add up to 69. The assertion stops the test on any
    // other size, which keeps the index in the loops below inside the list.
    ASSERT_EQ(properties.size(), 69u);
    const std::vector<std::pair<std::int64_t, std::size_t>> runs{{1, 1},    {10, 3},   {100, 6}, {107, 13},
                                                                 {200, 22}, {300, 16}, {400, 8}};
    // Counts on across all runs while i starts again in each. Index 10, for example, is the first
    // of the fourth run, so its number has to be 107 + 0.
    std::size_t index = 0;
    for (const auto& [base, length] : runs)
    {
        for (std::size_t i = 0; i < length; ++i, ++index)
        {
            EXPECT_EQ(properties[index].second, base + static_cast<std::int64_t>(i)) << properties[index].first;
        }
    }
    // The loop checks only numbers, so some names are pinned at the ends of the runs. Index 9
    // closes the run from 100, with 100 + 5 = 105, and index 10 opens the next at 107, which shows
    // the gap at 106.
    EXPECT_EQ(properties[9], (std::pair<std::string, std::int64_t>{"IdentifiedRate_PhysicalAttack", 105}));
    EXPECT_EQ(properties[10], (std::pair<std::string, std::int64_t>{"IdentifiedRate_MagicAttack", 107}));
    // The last of the run from 107, which is 13 long: 107 + 12 = 119. The same sum gives 221, 315
    // and 407 for the ends checked below.
    EXPECT_EQ(properties[22], (std::pair<std::string, std::int64_t>{"DressVisual", 119}));
    EXPECT_EQ(properties[44], (std::pair<std::string, std::int64_t>{"SoulDexterity", 221}));
    EXPECT_EQ(properties[60], (std::pair<std::string, std::int64_t>{"DartDexterity", 315}));
    EXPECT_EQ(properties[68],
              (std::pair<std::string, std::int64_t>{"DragonTattooResistanceNeglectPropertyLevel", 407}));

    EXPECT_EQ(Described<MedicineTargetType>(),
              (Values{{"Self", 0}, {"Pill", 1}, {"PetMeat", 2}, {"PetWorm", 3}, {"PetRice", 4}, {"PetGrass", 5}}));
    EXPECT_EQ(static_cast<int>(MedicineTargetType::PetGrass), 5);
    EXPECT_EQ(Described<ItemManager::ItemData::ItemType>(),
              (Values{{"Equip", 0}, {"CommonItem", 1}, {"Gem", 2}, {"Medicine", 3}, {"PetEquip", 4}}));
    EXPECT_EQ(Described<SoulConfigData::SoulGrowthRate>(),
              (Values{{"Normal", 0}, {"Good", 1}, {"Excellent", 2}, {"Eminent", 3}, {"Perfect", 4}}));
    EXPECT_EQ(Described<SoulConfigData::SoulProperty>(),
              (Values{{"Attack", 0}, {"Resistance", 1}, {"ResistanceNeglect", 2}, {"ResistanceBreak", 3}}));
    EXPECT_EQ(Described<SoulConfigData::SoulSeries>(),
              (Values{{"Ice", 0}, {"Fire", 1}, {"Lightning", 2}, {"Poison", 3}}));
    EXPECT_EQ(Described<SoulConfigData::SoulType>(), (Values{{"Physical", 0}, {"Magical", 1}}));
    EXPECT_EQ(Described<DragonTattooConfigData::DragonTattooProperties>(),
              (Values{{"MaxHPPercent", 0}, {"ResistanceNeglect", 1}, {"Attack", 2}}));
    EXPECT_EQ(Described<DragonTattooConfigData::DragonTattooPropertySeries>(),
              (Values{{"Ice", 0}, {"Fire", 1}, {"Lightning", 2}, {"Poison", 3}}));
    // This enumeration orders its members differently from SoulProperty, where Attack is 0, so
    // numbers cannot be passed from one to the other.
    EXPECT_EQ(static_cast<int>(DragonTattooConfigData::DragonTattooProperties::Attack), 2);
}

} // namespace

namespace
{

// The names the scripts see: the tables made from these records are keyed by them, in this order.
template <class T> std::vector<std::string> MemberNames()
{
    // Keeps the order of the reflected members, so a comparison fails when a member is moved as
    // well as when it is renamed.
    std::vector<std::string> names;
    for (const auto& member : Brannock::Engine::Reflection::RecordInfoOf<T>().Members)
    {
        names.emplace_back(member.Name);
    }
    return names;
}

TEST(ItemScriptTables, RecordsAreDescribedByTheirPropertyNames)
{
    using Names = std::vector<std::string>;
    // All five data members are described for every item, although a template fills only one of
    // them.
    EXPECT_EQ(MemberNames<ItemManager::ItemData>(),
              (Names{"ID", "Name", "Description", "Icon", "BasePrice", "SellPrice", "DurationHour", "ExtraHint",
                     "EquipData", "CommonItemData", "GemData", "MedicineData", "PetEquipData"}));
    EXPECT_EQ(MemberNames<ItemManager::EquipSetData>(), (Names{"ID", "Name", "Lines", "Equips"}));
    EXPECT_EQ(MemberNames<ItemManager::PetEquipSetData>(), (Names{"ID", "Name", "Attributes", "Equips"}));
    EXPECT_EQ(
        MemberNames<Brannock::Engine::Templates::EquipEnhanceData::EnhanceData>(),
        (Names{"Level", "Value", "StrikeThroughAttack", "StrikeThroughDefense", "Rate", "Fallback", "MoneyCost"}));
    const auto& medicine = Brannock::Engine::Reflection::RecordInfoOf<ItemManager::ItemData::MedicineBaseData>();
    const auto* properties = medicine.Find("Properties");
    // The pointer is used in the next checks, so a missing member has to end the test here.
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->Type->Kind, Brannock::Engine::Reflection::ValueKind::Map);
    // The map is keyed by an enumeration, and its description has to be attached to the key type;
    // without it there would be only numbers and no names to use as keys.
    EXPECT_NE(properties->Type->Key->Enum, nullptr) << "symbols become their names";
}

} // namespace
