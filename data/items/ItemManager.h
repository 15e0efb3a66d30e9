/*
 * Gives the rest of the engine one shared registry of item data, reached through static functions
 * instead of an object. ReadData has to run before the look-ups are of use; after it they answer
 * by item ID, level, rate or property. The four enums number the positions, places, kinds and
 * stored properties of an item, each on its own scale. The EnumTraits specialisations at the end
 * pair every enumerator of these enums with its name, so that generic code can work with them by
 * text or number. A new enumerator therefore has to be entered in both places.
 */
#pragma once

#include "data/items/ItemData.h"
#include "data/items/ItemTables.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/reflection/EnumInfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brannock::Engine::Managers
{

// The item templates, the equipment and pet-equipment sets and the per-level item tables of the Config
// bundle, filled once by the configuration load. Look-ups give null (or the number their comment names)
// for an absent key, also before the first ReadData.
class ItemManager
{
public:
    using ItemData = Templates::ItemData;
    using EquipSetData = Templates::EquipSetData;
    using PetEquipSetData = Templates::PetEquipSetData;
    using SoulSeries = Templates::SoulConfigData::SoulSeries;
    using SoulProperty = Templates::SoulConfigData::SoulProperty;
    using DragonTattooProperties = Templates::DragonTattooConfigData::DragonTattooProperties;

    // The text has letters outside ASCII, so its bytes depend on the character set the compiler
    // uses. A comparison with UTF-8 text from a document matches only when this literal is
    // compiled as UTF-8 too.
    static constexpr std::string_view UnusedItemName = "Chưa dùng";

    // Not interchangeable with EquipType: Hat is position 1 but type 10, while Cuff is 14 in both,
    // so a cast between the two can look right for one item and be wrong for the next. Every
    // number is written out, so adding a position cannot shift the others.
    enum class EquipPosition : std::int32_t
    {
        Weapon = 0,
        Hat = 1,
        Cloth = 2,
        Gloves = 3,
        Shoes = 4,
        Belt = 5,
        Ring = 6,
        Necklace = 7,
        Mount = 8,
        // The numbering resumes at 11, as 9 and 10 have no name. A loop over the positions should
        // go through EnumTraits::Values and not count from 0 to 22. The two rings are not
        // neighbours (6 and 11), whereas the two amulets are (12 and 13).
        Ring_2 = 11,
        Amulet = 12,
        Amulet_2 = 13,
        Cuff = 14,
        Shoulderpads = 15,
        Fashion = 16,
        Dart = 17,
        Soul = 18,
        DragonTattoo = 19,
        HeroicOrder = 20,
        Signet = 21,
        WeaponVisual = 22,
    };

    // The numbers fall into separate groups: 0 to 4, 10 to 15, then 100 and 200. Mount and
    // WeaponVisual also occur in EquipPosition with other values (8 and 22 there, 2 and 4 here).
    enum class ItemSite : std::int32_t
    {
        Body = 0,
        Pet = 1,
        Mount = 2,
        Pneuma = 3,
        WeaponVisual = 4,
        Bag = 10,
        // The first storage has no number in its name but counts as number 1: storage n has the
        // value 10 + n, so Storage is 11, Storage_2 is 12 and Storage_5 is 15.
        Storage = 11,
        Storage_2 = 12,
        Storage_3 = 13,
        Storage_4 = 14,
        Storage_5 = 15,
        Stall = 100,
        Trade = 200,
    };

    // Values 0 to 8 are the weapon types.
    enum class EquipType : std::int32_t
    {
        LongBlade = 0,
        Spear = 1,
        Sword = 2,
        DoubleSwords = 3,
        Fan = 4,
        Circle = 5,
        Crossbow = 6,
        Staff = 7,
        Flute = 8,
        Preserved = 9,
        Hat = 10,
        Shoes = 11,
        Gloves = 12,
        Cloth = 13,
        Cuff = 14,
        Shoulderpad = 15,
        // Outside the weapon range 0 to 8 in spite of its name, so a range test for weapons leaves
        // it out.
        Blade = 16,
        // 17 to 19 have no name, and there are more gaps after 24 and 41. An integer cast to
        // EquipType is therefore not sure to be one of the enumerators.
        Necklace = 20,
        Belt = 21,
        Ring = 22,
        Amulet = 23,
        Fashion = 24,
        Mount = 41,
        Dart = 55,
        Soul = 56,
        DragonTattoo = 57,
        HeroicOrder = 58,
        Signet = 59,
    };

    // The keys of an item record's property map.
    enum class ItemProperty : std::int32_t
    {
        UsedCount = 1,
        LocationMapID = 10,
        // An enumerator without a number is the one before it plus 1, so this is 11 and
        // LocationPosY is 12. Inserting a key inside such a run renumbers the keys behind it, and
        // property maps written with the old numbers would then be read wrongly. Add new keys at
        // the end of a run.
        LocationPosX,
        LocationPosY,
        ReparableTimes = 100,
        // Gem slot n has the key 100 + n, from 101 for the first to 104 for the fourth.
        GemSlot1,
        GemSlot2,
        GemSlot3,
        GemSlot4,
        IdentifiedRate_PhysicalAttack,
        // The explicit number matters: the key before it is 105, so without it this one would
        // become 106 and all keys down to DressVisual (119) would move down by one.
        IdentifiedRate_MagicAttack = 107,
        IdentifiedRate_PhysicalDefense,
        IdentifiedRate_MagicDefense,
        IdentifiedRate_Hit,
        IdentifiedRate_Dodge,
        Striked,
        EnhanceLevel,
        SculptureType,
        SculptureLevel,
        StallPriceType,
        StallPriceValue,
        EquipStar,
        DressVisual,
        // The soul keys run from 200 to 221 without a gap. DressVisual ends the block before at
        // 119, which leaves 120 to 199 free.
        SoulExp = 200,
        SoulType,
        SoulLevel,
        SoulGrowthRate,
        SoulFusionLevel,
        SoulSkill1,
        SoulSkill2,
        SoulSkill3,
        SoulAttackPropertyLevel,
        SoulResistancePropertyLevel,
        SoulResistanceNeglectPropertyLevel,
        SoulResistanceBreakPropertyLevel,
        // The five base attributes (212 to 216) and the five that follow (217 to 221) have the
        // same order, so a base key plus 5 is its counterpart: SoulBaseStamina is 214 and
        // SoulStamina 219.
        SoulBaseStrength,
        SoulBaseEnergy,
        SoulBaseStamina,
        SoulBaseIntelligence,
        SoulBaseDexterity,
        SoulStrength,
        SoulEnergy,
        SoulStamina,
        SoulIntelligence,
        SoulDexterity,
        // The dart keys run from 300 to 315. They do not mirror the soul keys by offset: SoulLevel
        // is 200 + 2, but DartLevel is 300 + 1, as darts have no type key.
        DartExp = 300,
        DartLevel,
        DartGrowthRate,
        DartSkill1,
        DartSkill2,
        DartSkill3,
        DartBaseStrength,
        DartBaseEnergy,
        DartBaseStamina,
        DartBaseIntelligence,
        DartBaseDexterity,
        DartStrength,
        DartEnergy,
        DartStamina,
        DartIntelligence,
        DartDexterity,
        // This block runs from 400 to 407. Here the level (401) comes before the experience (402),
        // the reverse of the soul and dart blocks.
        DragonTattooStar = 400,
        DragonTattooLevel,
        DragonTattooExp,
        DragonTattooHPPropertyLevel,
        DragonTattooAttackPropertyType,
        DragonTattooAttackPropertyLevel,
        DragonTattooResistanceNeglectPropertyType,
        DragonTattooResistanceNeglectPropertyLevel,
    };

    // Every member function is static, so an instance would hold nothing; deleting the constructor
    // turns an attempt to create one into a compile error.
    ItemManager() = delete;

    // Fills the registry from the open Config bundle, one document after the other: "EquipSets",
    // "PetEquipSets", "Equips", "Items", "Gems", "Medicines", "PetEquips", "EquipIdentifyValues",
    // "EquipEnhance" (then the equipment sets are sorted), "SoulConfig", "DartConfig",
    // "DragonTattooConfig". A failing document throws TemplateException naming its step
    // ("Loading Items/Gems.xml failed: ..."); what the earlier steps stored stays and later steps do
    // not run.
    static void ReadData(const Utilities::AssetBundlePtr& bundle);

    // A result that is not null does not mean equipment: a template may lack the equipment part,
    // which SortSetMembers allows for as well.
    [[nodiscard]] static const ItemData* GetItemData(std::int32_t itemID);
    // The set of the item's SetID (whatever its value), or null when the item is no equipment.
    [[nodiscard]] static const EquipSetData* GetEquipSetData(std::int32_t itemID);
    // The argument is the ID of an item, as in GetEquipSetData, and not the ID of a set.
    [[nodiscard]] static const PetEquipSetData* GetPetEquipSetData(std::int32_t itemID);

    // A missing level shows as null here. The look-ups that return a number cannot make that
    // difference, since a row may itself hold 0.
    [[nodiscard]] static const Templates::EquipEnhanceData::EnhanceData* GetEquipEnhanceData(std::int32_t enhanceLevel);
    // 0 for a rate without a row.
    [[nodiscard]] static std::int32_t GetEquipIdentifyValue(std::int32_t rate);
    // 0 for a level without a row.
    [[nodiscard]] static std::int32_t GetSoulLevelUpExp(std::int32_t level);
    // Darts have a level table of their own, read from another document than the soul table, so
    // the same level can ask for a different Exp.
    [[nodiscard]] static std::int32_t GetDartLevelUpExp(std::int32_t level);
    // The ResID of the first generation entry of that series and fusion level, or -1.
    [[nodiscard]] static std::int32_t GetSoulModelID(std::int32_t visualID, SoulSeries series,
                                                     std::int32_t fusionLevel);
    // The value at `level` (level 1 first); 0 for a level of 0 or less, beyond the list, or a property
    // the document does not list.
    [[nodiscard]] static std::int32_t GetSoulExtensionPropertyValue(SoulProperty property, std::int32_t level);
    // The property numbers differ from those of SoulProperty: Attack is 2 here and 0 there. Both
    // are scoped enums, so passing the wrong one does not compile.
    [[nodiscard]] static std::int32_t GetDragonTattooExtensionPropertyValue(DragonTattooProperties property,
                                                                            std::int32_t level);

    // Orders set members as ReadData does: ascending SetAttributeLine, members whose template is missing
    // or has no equipment part last; equal lines keep their order.
    static void SortSetMembers(std::vector<std::int32_t>& equips);
};

} // namespace Brannock::Engine::Managers

namespace Brannock::Engine::Reflection
{

template <> struct EnumTraits<Managers::ItemManager::EquipPosition>
{
    static constexpr std::string_view Name = "EquipPosition";
    // The numbers are typed a second time and the compiler does not compare them with the enum.
    // Too many entries for the size of 21 fail to compile, but too few leave value-initialised
    // entries at the end, so change the size together with the list.
    static constexpr std::array<EnumValue, 21> Values{{
        {"Weapon", 0},        {"Hat", 1},       {"Cloth", 2},         {"Gloves", 3},        {"Shoes", 4},
        {"Belt", 5},          {"Ring", 6},      {"Necklace", 7},      {"Mount", 8},         {"Ring_2", 11},
        {"Amulet", 12},       {"Amulet_2", 13}, {"Cuff", 14},         {"Shoulderpads", 15}, {"Fashion", 16},
        {"Dart", 17},         {"Soul", 18},     {"DragonTattoo", 19}, {"HeroicOrder", 20},  {"Signet", 21},
        {"WeaponVisual", 22},
    }};
};

template <> struct EnumTraits<Managers::ItemManager::ItemSite>
{
    static constexpr std::string_view Name = "ItemSite";
    static constexpr std::array<EnumValue, 13> Values{{
        {"Body", 0},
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
        {"Trade", 200},
    }};
};

template <> struct EnumTraits<Managers::ItemManager::EquipType>
{
    static constexpr std::string_view Name = "EquipType";
    // 28 entries for 28 enumerators: 17 from 0 to 16, five from 20 to 24, Mount, and five from 55
    // to 59.
    static constexpr std::array<EnumValue, 28> Values{{
        {"LongBlade", 0},     {"Spear", 1},        {"Sword", 2},     {"DoubleSwords", 3}, {"Fan", 4},
        {"Circle", 5},        {"Crossbow", 6},     {"Staff", 7},     {"Flute", 8},        {"Preserved", 9},
        {"Hat", 10},          {"Shoes", 11},       {"Gloves", 12},   {"Cloth", 13},       {"Cuff", 14},
        {"Shoulderpad", 15},  {"Blade", 16},       {"Necklace", 20}, {"Belt", 21},        {"Ring", 22},
        {"Amulet", 23},       {"Fashion", 24},     {"Mount", 41},    {"Dart", 55},        {"Soul", 56},
        {"DragonTattoo", 57}, {"HeroicOrder", 58}, {"Signet", 59},
    }};
};

template <> struct EnumTraits<Managers::ItemManager::ItemProperty>
{
    using P = Managers::ItemManager::ItemProperty;
    static constexpr std::string_view Name = "ItemProperty";
// Builds an entry from one word, the name by stringizing and the number from the enum. UsedCount
// becomes {"UsedCount", 1}. As most keys have no written number, this keeps the list right when a
// run shifts, which typed numbers would not.
#define CLIENT_ITEM_PROPERTY(Member)                                                                                   \
    EnumValue                                                                                                          \
    {                                                                                                                  \
#Member, static_cast < std::int64_t>(P::Member)                                                                \
    }
    // The size has to equal the number of entries: 4 up to LocationPosY, 19 from 100 to 119 (106
    // is unused), 22 for souls, 16 for darts and 8 for dragon tattoos make 69.
    static constexpr std::array<EnumValue, 69> Values{{
        CLIENT_ITEM_PROPERTY(UsedCount),
        CLIENT_ITEM_PROPERTY(LocationMapID),
        CLIENT_ITEM_PROPERTY(LocationPosX),
        CLIENT_ITEM_PROPERTY(LocationPosY),
        CLIENT_ITEM_PROPERTY(ReparableTimes),
        CLIENT_ITEM_PROPERTY(GemSlot1),
        CLIENT_ITEM_PROPERTY(GemSlot2),
        CLIENT_ITEM_PROPERTY(GemSlot3),
        CLIENT_ITEM_PROPERTY(GemSlot4),
        CLIENT_ITEM_PROPERTY(IdentifiedRate_PhysicalAttack),
        CLIENT_ITEM_PROPERTY(IdentifiedRate_MagicAttack),
        CLIENT_ITEM_PROPERTY(IdentifiedRate_PhysicalDefense),
        CLIENT_ITEM_PROPERTY(IdentifiedRate_MagicDefense),
        CLIENT_ITEM_PROPERTY(IdentifiedRate_Hit),
        CLIENT_ITEM_PROPERTY(IdentifiedRate_Dodge),
        CLIENT_ITEM_PROPERTY(Striked),
        CLIENT_ITEM_PROPERTY(EnhanceLevel),
        CLIENT_ITEM_PROPERTY(SculptureType),
        CLIENT_ITEM_PROPERTY(SculptureLevel),
        CLIENT_ITEM_PROPERTY(StallPriceType),
        CLIENT_ITEM_PROPERTY(StallPriceValue),
        CLIENT_ITEM_PROPERTY(EquipStar),
        CLIENT_ITEM_PROPERTY(DressVisual),
        CLIENT_ITEM_PROPERTY(SoulExp),
        CLIENT_ITEM_PROPERTY(SoulType),
        CLIENT_ITEM_PROPERTY(SoulLevel),
        CLIENT_ITEM_PROPERTY(SoulGrowthRate),
        CLIENT_ITEM_PROPERTY(SoulFusionLevel),
        CLIENT_ITEM_PROPERTY(SoulSkill1),
        CLIENT_ITEM_PROPERTY(SoulSkill2),
        CLIENT_ITEM_PROPERTY(SoulSkill3),
        CLIENT_ITEM_PROPERTY(SoulAttackPropertyLevel),
        CLIENT_ITEM_PROPERTY(SoulResistancePropertyLevel),
        CLIENT_ITEM_PROPERTY(SoulResistanceNeglectPropertyLevel),
        CLIENT_ITEM_PROPERTY(SoulResistanceBreakPropertyLevel),
        CLIENT_ITEM_PROPERTY(SoulBaseStrength),
        CLIENT_ITEM_PROPERTY(SoulBaseEnergy),
        CLIENT_ITEM_PROPERTY(SoulBaseStamina),
        CLIENT_ITEM_PROPERTY(SoulBaseIntelligence),
        CLIENT_ITEM_PROPERTY(SoulBaseDexterity),
        CLIENT_ITEM_PROPERTY(SoulStrength),
        CLIENT_ITEM_PROPERTY(SoulEnergy),
        CLIENT_ITEM_PROPERTY(SoulStamina),
        CLIENT_ITEM_PROPERTY(SoulIntelligence),
        CLIENT_ITEM_PROPERTY(SoulDexterity),
        CLIENT_ITEM_PROPERTY(DartExp),
        CLIENT_ITEM_PROPERTY(DartLevel),
        CLIENT_ITEM_PROPERTY(DartGrowthRate),
        CLIENT_ITEM_PROPERTY(DartSkill1),
        CLIENT_ITEM_PROPERTY(DartSkill2),
        CLIENT_ITEM_PROPERTY(DartSkill3),
        CLIENT_ITEM_PROPERTY(DartBaseStrength),
        CLIENT_ITEM_PROPERTY(DartBaseEnergy),
        CLIENT_ITEM_PROPERTY(DartBaseStamina),
        CLIENT_ITEM_PROPERTY(DartBaseIntelligence),
        CLIENT_ITEM_PROPERTY(DartBaseDexterity),
        CLIENT_ITEM_PROPERTY(DartStrength),
        CLIENT_ITEM_PROPERTY(DartEnergy),
        CLIENT_ITEM_PROPERTY(DartStamina),
        CLIENT_ITEM_PROPERTY(DartIntelligence),
        CLIENT_ITEM_PROPERTY(DartDexterity),
        CLIENT_ITEM_PROPERTY(DragonTattooStar),
        CLIENT_ITEM_PROPERTY(DragonTattooLevel),
        CLIENT_ITEM_PROPERTY(DragonTattooExp),
        CLIENT_ITEM_PROPERTY(DragonTattooHPPropertyLevel),
        CLIENT_ITEM_PROPERTY(DragonTattooAttackPropertyType),
        CLIENT_ITEM_PROPERTY(DragonTattooAttackPropertyLevel),
        CLIENT_ITEM_PROPERTY(DragonTattooResistanceNeglectPropertyType),
        CLIENT_ITEM_PROPERTY(DragonTattooResistanceNeglectPropertyLevel),
    }};
#undef CLIENT_ITEM_PROPERTY
};

} // namespace Brannock::Engine::Reflection
