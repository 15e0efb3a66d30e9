/*
 * Defines the plain records that item and set templates are read into, and the compile-time tables
 * that describe these records and enumerations for reflection. An ItemData carries the common
 * fields plus one optional part per kind, and users learn the kind by testing which optional is
 * filled. Items and sets refer to each other by number only: equipment and pet equipment carry a
 * SetID, and the set records list item ids. Fields appear both in a struct and in its trait entry
 * near the end, so a change to one needs the same change to the other.
 */
#pragma once

#include "foundation/attributes/MagicAttribute.h"
#include "foundation/attributes/MagicAttributeData.h"
#include "foundation/attributes/MagicAttributeTraits.h"
#include "foundation/reflection/EnumInfo.h"
#include "foundation/reflection/Member.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
// A forward declaration is enough because the Parse functions take the node by reference; users of
// the records need not include pugixml.
class xml_node;
}

namespace Brannock::Engine::Templates
{

using Utilities::MagicAttribute;

// A symbol and its value: the shape of equipment and pet-equipment base attributes, gem attributes, set
// lines and pet-equipment set attributes (attributes Value and Symbol, the symbol by the item rule).
struct AttributeValueData
{
    // The starting value is the same one Parse gives for an unknown name, so a reader of the
    // record cannot tell the two cases apart.
    MagicAttribute Attribute = MagicAttribute::magic_undefined;
    std::int32_t Value = 0;
    static AttributeValueData Parse(const pugi::xml_node& element);
};

// One item template of the Config bundle. Exactly one kind part is set; which one tells the item's kind.
struct ItemData
{
    // Selects the kind part the reader fills; not stored.
    enum class ItemType : std::int32_t
    {
        // The numbers are repeated in EnumTraits<ItemType> below and must agree with it. Each
        // enumerator also has its own case in ItemData::Parse and its own optional part in
        // ItemData.
        Equip = 0,
        CommonItem = 1,
        Gem = 2,
        Medicine = 3,
        PetEquip = 4,
    };

    // The part for equipment. Its field widths are repeated as template arguments in Parse, so a
    // field widened here needs the same type in its Integer call, or it keeps the old range.
    struct EquipBaseData
    {
        using BaseAttributeData = AttributeValueData;
        // No template holds these; the reader exists for completeness of the record kinds.
        struct AttributeData
        {
            MagicAttribute Attribute = MagicAttribute::magic_undefined;
            std::int32_t Rate = 0;
            static AttributeData Parse(const pugi::xml_node& element);
        };

        std::uint8_t Type = 0;
        std::uint8_t EquipPoint = 0;
        std::int32_t VisualID = 0;
        std::uint8_t BoundRule = 0;
        // Links the item to an EquipSetData by ID. The load treats values below 1 as no set, so
        // the default 0 joins none.
        std::int16_t SetID = 0;
        // The rank by which ItemManager::SortSetMembers orders the items of a set, lowest first.
        std::int8_t SetAttributeLine = 0;
        std::uint8_t Level = 0;
        std::int8_t FactionID = 0;
        std::int16_t Durability = 0;
        bool Identifiable = false;
        std::uint8_t Star = 0;
        std::vector<BaseAttributeData> BaseAttributes;

        static EquipBaseData Parse(const pugi::xml_node& element);
    };

    // The part for ItemType::CommonItem. It has no set id, so these items never become members of
    // a set.
    struct ItemBaseData
    {
        std::int32_t ItemLevel = 0;
        std::int16_t RequireLevel = 0;
        bool Throwable = false;
        bool Sellable = false;
        bool BoundMoney = false;
        bool Bound = false;
        std::uint16_t Stack = 0;
        std::int16_t MaxUsageTimes = 0;
        std::string TypeDesc;
        std::int32_t ScriptID = -1;

        static ItemBaseData Parse(const pugi::xml_node& element);
    };

    struct GemBaseData
    {
        using AttributeData = AttributeValueData;

        std::int32_t Level = 0;
        std::uint8_t Type = 0;
        bool IsUniversal = false;
        std::vector<AttributeData> Attributes;

        static GemBaseData Parse(const pugi::xml_node& element);
    };

    // The part for medicines. Some fields share a name with ItemBaseData but not a width: Stack
    // holds at most 32767 here against 65535 there, and RequireLevel at most 255 against 32767.
    struct MedicineBaseData
    {
        // Parse reads this type by way of ReadTemplateEnum. The names and numbers are listed again
        // in EnumTraits<MedicineTargetType>, and the two lists must change together.
        enum class MedicineTargetType : std::int32_t
        {
            Self = 0,
            Pill = 1,
            PetMeat = 2,
            PetWorm = 3,
            PetRice = 4,
            PetGrass = 5,
        };

        MedicineTargetType TargetType = MedicineTargetType::Self;
        std::string TypeDesc;
        std::int32_t ItemLevel = 0;
        std::uint8_t RequireLevel = 0;
        bool Throwable = false;
        bool Sellable = false;
        bool Bound = false;
        std::int16_t Stack = 0;
        std::int16_t MaxUsageTimes = 0;
        std::int32_t ProgressTime = 0;
        std::int32_t ProgressTick = 0;
        // The medicine's effects by symbol (a later Property of one symbol replaces the earlier).
        std::map<MagicAttribute, Utilities::MagicAttributeData> Properties;

        static MedicineBaseData Parse(const pugi::xml_node& element);
    };

    // The part for pet equipment. Its numbers are all 32-bit, unlike most of those in
    // EquipBaseData, so code shared between the two must not assume the narrower ranges.
    struct PetEquipBaseData
    {
        using BaseAttributeData = AttributeValueData;
        // Carries MinStar beside its value, so it cannot share AttributeValueData and has a trait
        // entry of its own.
        struct AttributeData
        {
            MagicAttribute Attribute = MagicAttribute::magic_undefined;
            std::int32_t Value = 0;
            std::int32_t MinStar = 0;
            static AttributeData Parse(const pugi::xml_node& element);
        };

        std::int32_t Type = 0;
        // Names a PetEquipSetData, not an EquipSetData. The two kinds of set are kept in separate
        // maps, so the same number can stand for a set in each.
        std::int32_t SetID = 0;
        std::int32_t Level = 0;
        std::int32_t BoundRule = 0;
        bool Identifiable = false;
        std::int32_t MinIdentifiedRate = 0;
        std::vector<BaseAttributeData> BaseAttributes;
        std::vector<AttributeData> Attributes;

        static PetEquipBaseData Parse(const pugi::xml_node& element);
    };

    // The key of the item map. One map holds all the kinds, so ids share a single number range
    // across the documents.
    std::int32_t ID = 0;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::int32_t BasePrice = 0;
    std::int32_t SellPrice = 0;
    // Equal to the fallback that Parse passes for this attribute; keep the two the same.
    std::int32_t DurationHour = -1;
    std::string ExtraHint;
    // Test a part before using it, since dereferencing an empty optional is undefined behaviour.
    // For a gem, GemData has a value and the other four are empty.
    std::optional<EquipBaseData> EquipData;
    std::optional<ItemBaseData> CommonItemData;
    std::optional<GemBaseData> GemData;
    std::optional<MedicineBaseData> MedicineData;
    std::optional<PetEquipBaseData> PetEquipData;

    // The common attributes, then the kind part of `type`.
    static ItemData Parse(const pugi::xml_node& element, ItemType type);
};

// An equipment set: its lines and its member items, sorted by their rank in the set.
struct EquipSetData
{
    using LineData = AttributeValueData;

    std::int32_t ID = 0;
    std::string Name;
    std::vector<LineData> Lines;
    // Item ids, not pointers, so each has to be looked up through ItemManager::GetItemData.
    // ItemManager::ReadData fills the list while reading equipment and sorts it by
    // SetAttributeLine once the items are loaded.
    std::vector<std::int32_t> Equips;

    // A set with no members yet.
    static EquipSetData Parse(const pugi::xml_node& element);
};

// A pet-equipment set; its members come in the order of "PetEquips".
struct PetEquipSetData
{
    using AttributeData = AttributeValueData;

    std::int32_t ID = 0;
    std::string Name;
    std::vector<AttributeData> Attributes;
    std::vector<std::int32_t> Equips;

    static PetEquipSetData Parse(const pugi::xml_node& element);
};

// The symbol rule of the item documents: exactly a symbol's name gives that symbol; any other text
// (an unknown name, a number, surrounding blanks, the empty text) gives magic_undefined.
[[nodiscard]] MagicAttribute ParseItemSymbol(std::string_view text);

} // namespace Brannock::Engine::Templates

namespace Brannock::Engine::Reflection
{

template <> struct EnumTraits<Templates::ItemData::MedicineBaseData::MedicineTargetType>
{
    static constexpr std::string_view Name = "MedicineTargetType";
    // The array size is written by hand: too many entries fail to compile, but too few leave
    // value-initialised entries at the end.
    static constexpr std::array<EnumValue, 6> Values{{
        {"Self", 0},
        {"Pill", 1},
        {"PetMeat", 2},
        {"PetWorm", 3},
        {"PetRice", 4},
        {"PetGrass", 5},
    }};
};

template <> struct EnumTraits<Templates::ItemData::ItemType>
{
    static constexpr std::string_view Name = "ItemType";
    // The numbers are literals and are not taken from the enumeration, so renumbering ItemType
    // does not change them and gives no compile error.
    static constexpr std::array<EnumValue, 5> Values{{
        {"Equip", 0},
        {"CommonItem", 1},
        {"Gem", 2},
        {"Medicine", 3},
        {"PetEquip", 4},
    }};
};

// Writes the RecordTraits specialisation of one record. T is the name that the CLIENT_MEMBER
// arguments use for the record type. #Type turns the argument's text into the name, so the gem
// part is called "ItemData::GemBaseData", without the Templates:: prefix. The struct's closing
// semicolon comes from the place of use.
#define CLIENT_ITEM_RECORD(Type, ...)                                                                                  \
    template <> struct RecordTraits<Templates::Type>                                                                   \
    {                                                                                                                  \
        using T = Templates::Type;                                                                                     \
        static constexpr std::string_view Name = #Type;                                                                \
        static constexpr auto Members = MakeMembers(__VA_ARGS__);                                                      \
    }

// One entry serves all aliases of AttributeValueData, such as BaseAttributeData and LineData; a
// second entry for an alias would be a redefinition.
CLIENT_ITEM_RECORD(AttributeValueData, CLIENT_MEMBER(T, Attribute, 0), CLIENT_MEMBER(T, Value, 0));
// The qualified name keeps this AttributeData apart from the pet-equipment type of the same short
// name, which has other members.
CLIENT_ITEM_RECORD(ItemData::EquipBaseData::AttributeData, CLIENT_MEMBER(T, Attribute, 0), CLIENT_MEMBER(T, Rate, 0));
// The field named Type does not clash with the macro's parameter Type, because argument text is
// not searched again for parameters.
CLIENT_ITEM_RECORD(ItemData::EquipBaseData, CLIENT_MEMBER(T, Type, 0), CLIENT_MEMBER(T, EquipPoint, 0),
                   CLIENT_MEMBER(T, VisualID, 0), CLIENT_MEMBER(T, BoundRule, 0), CLIENT_MEMBER(T, SetID, 0),
                   CLIENT_MEMBER(T, SetAttributeLine, 0), CLIENT_MEMBER(T, Level, 0), CLIENT_MEMBER(T, FactionID, 0),
                   CLIENT_MEMBER(T, Durability, 0), CLIENT_MEMBER(T, Identifiable, 0), CLIENT_MEMBER(T, Star, 0),
                   CLIENT_MEMBER(T, BaseAttributes, 0));
CLIENT_ITEM_RECORD(ItemData::ItemBaseData, CLIENT_MEMBER(T, ItemLevel, 0), CLIENT_MEMBER(T, RequireLevel, 0),
                   CLIENT_MEMBER(T, Throwable, 0), CLIENT_MEMBER(T, Sellable, 0), CLIENT_MEMBER(T, BoundMoney, 0),
                   CLIENT_MEMBER(T, Bound, 0), CLIENT_MEMBER(T, Stack, 0), CLIENT_MEMBER(T, MaxUsageTimes, 0),
                   CLIENT_MEMBER(T, TypeDesc, 0), CLIENT_MEMBER(T, ScriptID, 0));
CLIENT_ITEM_RECORD(ItemData::GemBaseData, CLIENT_MEMBER(T, Level, 0), CLIENT_MEMBER(T, Type, 0),
                   CLIENT_MEMBER(T, IsUniversal, 0), CLIENT_MEMBER(T, Attributes, 0));
CLIENT_ITEM_RECORD(ItemData::MedicineBaseData, CLIENT_MEMBER(T, TargetType, 0), CLIENT_MEMBER(T, TypeDesc, 0),
                   CLIENT_MEMBER(T, ItemLevel, 0), CLIENT_MEMBER(T, RequireLevel, 0), CLIENT_MEMBER(T, Throwable, 0),
                   CLIENT_MEMBER(T, Sellable, 0), CLIENT_MEMBER(T, Bound, 0), CLIENT_MEMBER(T, Stack, 0),
                   CLIENT_MEMBER(T, MaxUsageTimes, 0), CLIENT_MEMBER(T, ProgressTime, 0),
                   CLIENT_MEMBER(T, ProgressTick, 0), CLIENT_MEMBER(T, Properties, 0));
CLIENT_ITEM_RECORD(ItemData::PetEquipBaseData::AttributeData, CLIENT_MEMBER(T, Attribute, 0),
                   CLIENT_MEMBER(T, Value, 0), CLIENT_MEMBER(T, MinStar, 0));
CLIENT_ITEM_RECORD(ItemData::PetEquipBaseData, CLIENT_MEMBER(T, Type, 0), CLIENT_MEMBER(T, SetID, 0),
                   CLIENT_MEMBER(T, Level, 0), CLIENT_MEMBER(T, BoundRule, 0), CLIENT_MEMBER(T, Identifiable, 0),
                   CLIENT_MEMBER(T, MinIdentifiedRate, 0), CLIENT_MEMBER(T, BaseAttributes, 0),
                   CLIENT_MEMBER(T, Attributes, 0));
// The five kind parts are listed as the optionals they are; their contents are described by the
// entries of the part records above.
CLIENT_ITEM_RECORD(ItemData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, Name, 0), CLIENT_MEMBER(T, Description, 0),
                   CLIENT_MEMBER(T, Icon, 0), CLIENT_MEMBER(T, BasePrice, 0), CLIENT_MEMBER(T, SellPrice, 0),
                   CLIENT_MEMBER(T, DurationHour, 0), CLIENT_MEMBER(T, ExtraHint, 0), CLIENT_MEMBER(T, EquipData, 0),
                   CLIENT_MEMBER(T, CommonItemData, 0), CLIENT_MEMBER(T, GemData, 0), CLIENT_MEMBER(T, MedicineData, 0),
                   CLIENT_MEMBER(T, PetEquipData, 0));
// Equips is listed although Parse does not read it, so the entry covers the members gathered
// during the load as well.
CLIENT_ITEM_RECORD(EquipSetData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, Name, 0), CLIENT_MEMBER(T, Lines, 0),
                   CLIENT_MEMBER(T, Equips, 0));
CLIENT_ITEM_RECORD(PetEquipSetData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, Name, 0), CLIENT_MEMBER(T, Attributes, 0),
                   CLIENT_MEMBER(T, Equips, 0));

#undef CLIENT_ITEM_RECORD

} // namespace Brannock::Engine::Reflection
