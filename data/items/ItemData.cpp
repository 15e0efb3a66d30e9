/*
 * Turns pugixml elements of the item documents into plain records. Each Parse starts from a
 * default-built record, overwrites fields from the element's attributes and returns the record by
 * value. Repeated child elements become vectors through one shared helper that calls the record
 * type's own Parse. ItemData::Parse reads the attributes common to all kinds, then hands the same
 * element to the one parser picked by the caller's item type. Symbols follow two rules: the item
 * rule maps unknown text to magic_undefined, while medicine properties use a stricter one.
 */
#include "data/items/ItemData.h"

#include "data/templates/TemplateEnums.h"
#include "data/templates/TemplateReader.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::TemplateReader;

// Applies the item rule to the element's Symbol attribute, so an unknown symbol name does not stop
// the rest of the record from being read.
MagicAttribute Symbol(const pugi::xml_node& element)
{
    return ParseItemSymbol(TemplateReader::Text(element, "Symbol"));
}

// Builds one record per direct child of the given name, in document order. Children with other
// names are passed over, and no match gives an empty vector. An exception from Record::Parse
// leaves the loop, so the caller gets no partial list.
template <class Record> std::vector<Record> Children(const pugi::xml_node& element, const char* name)
{
    std::vector<Record> records;
    for (const pugi::xml_node& child : element.children(name))
    {
        records.push_back(Record::Parse(child));
    }
    return records;
}

// T appears only in the return type, so callers must spell it out. It should match the field's
// type: Integer<std::int16_t> for SetID yields that width directly, without a narrowing assignment
// afterwards.
template <class T> T Integer(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Integer<T>(element, name);
}

} // namespace

MagicAttribute ParseItemSymbol(std::string_view text)
{
    // value_or turns a failed name look-up into an ordinary value. Callers that must tell a bad
    // name apart have to test for magic_undefined.
    return Utilities::MagicAttributeFromName(text).value_or(MagicAttribute::magic_undefined);
}

AttributeValueData AttributeValueData::Parse(const pugi::xml_node& element)
{
    AttributeValueData data;
    data.Value = TemplateReader::Int(element, "Value");
    data.Attribute = Symbol(element);
    return data;
}

ItemData::EquipBaseData::AttributeData ItemData::EquipBaseData::AttributeData::Parse(const pugi::xml_node& element)
{
    AttributeData data;
    data.Attribute = Symbol(element);
    data.Rate = TemplateReader::Int(element, "Rate");
    return data;
}

ItemData::EquipBaseData ItemData::EquipBaseData::Parse(const pugi::xml_node& element)
{
    EquipBaseData data;
    data.Type = Integer<std::uint8_t>(element, "Type");
    data.EquipPoint = Integer<std::uint8_t>(element, "EquipPoint");
    data.VisualID = TemplateReader::Int(element, "VisualID");
    data.BoundRule = Integer<std::uint8_t>(element, "BoundRule");
    data.SetID = Integer<std::int16_t>(element, "SetID");
    data.SetAttributeLine = Integer<std::int8_t>(element, "SetAttributeLine");
    data.Level = Integer<std::uint8_t>(element, "Level");
    data.FactionID = Integer<std::int8_t>(element, "FactionID");
    data.Durability = Integer<std::int16_t>(element, "Durability");
    data.Identifiable = TemplateReader::Boolean(element, "Identifiable");
    data.Star = Integer<std::uint8_t>(element, "Star");
    // These children sit directly under the equipment element; an item without them keeps an empty
    // list.
    data.BaseAttributes = Children<BaseAttributeData>(element, "BaseAttribute");
    return data;
}

ItemData::ItemBaseData ItemData::ItemBaseData::Parse(const pugi::xml_node& element)
{
    ItemBaseData data;
    data.ItemLevel = TemplateReader::Int(element, "ItemLevel");
    data.RequireLevel = Integer<std::int16_t>(element, "RequireLevel");
    data.Throwable = TemplateReader::Boolean(element, "Throwable");
    data.Sellable = TemplateReader::Boolean(element, "Sellable");
    data.BoundMoney = TemplateReader::Boolean(element, "BoundMoney");
    data.Bound = TemplateReader::Boolean(element, "Bound");
    data.Stack = Integer<std::uint16_t>(element, "Stack");
    data.MaxUsageTimes = Integer<std::int16_t>(element, "MaxUsageTimes");
    data.TypeDesc = TemplateReader::Text(element, "TypeDesc");
    data.ScriptID = TemplateReader::Int(element, "ScriptID");
    return data;
}

ItemData::GemBaseData ItemData::GemBaseData::Parse(const pugi::xml_node& element)
{
    GemBaseData data;
    data.Level = TemplateReader::Int(element, "Level");
    data.Type = Integer<std::uint8_t>(element, "Type");
    data.IsUniversal = TemplateReader::Boolean(element, "IsUniversal");
    // Gem attributes use the item symbol rule, so an entry with an unknown name stays in the list
    // as magic_undefined instead of being dropped.
    data.Attributes = Children<AttributeData>(element, "Attribute");
    return data;
}

ItemData::MedicineBaseData ItemData::MedicineBaseData::Parse(const pugi::xml_node& element)
{
    MedicineBaseData data;
    data.TargetType = Utilities::ReadTemplateEnum<MedicineTargetType>(element, "TargetType");
    data.TypeDesc = TemplateReader::Text(element, "TypeDesc");
    data.ItemLevel = TemplateReader::Int(element, "ItemLevel");
    data.RequireLevel = Integer<std::uint8_t>(element, "RequireLevel");
    data.Throwable = TemplateReader::Boolean(element, "Throwable");
    data.Sellable = TemplateReader::Boolean(element, "Sellable");
    data.Bound = TemplateReader::Boolean(element, "Bound");
    data.Stack = Integer<std::int16_t>(element, "Stack");
    data.MaxUsageTimes = Integer<std::int16_t>(element, "MaxUsageTimes");
    data.ProgressTime = TemplateReader::Int(element, "ProgressTime");
    data.ProgressTick = TemplateReader::Int(element, "ProgressTick");
    for (const pugi::xml_node& property : element.children("Property"))
    {
        // The symbol by the enumeration rule: an unknown name fails.
        const MagicAttribute symbol = TemplateReader::Read(property, "Symbol", &TemplateReader::ParseMagicAttribute);
        const std::vector<std::int32_t> values = TemplateReader::Read(
            property, "Values",
            [](std::string_view text)
            {
                const auto pieces = TemplateReader::Split(text, ',');
                // The size test protects the indexes 0 to 2 below. Pieces after the third are
                // ignored: "4,10,6,7" gives 4, 10 and 6, while "4,10" throws.
                if (pieces.size() < 3)
                {
                    throw Utilities::TemplateException("Fewer than three values: '" + std::string(text) + "'");
                }
                std::vector<std::int32_t> numbers;
                for (std::size_t i = 0; i < 3; ++i)
                {
                    numbers.push_back(TemplateReader::ParseInteger<std::int32_t>(pieces[i]));
                }
                return numbers;
            });
        // The lambda returns exactly three numbers or throws, so these indexes are in range. The
        // symbol serves both as the map key and as part of the stored value.
        data.Properties[symbol] = Utilities::MagicAttributeData(symbol, values[0], values[1], values[2]);
    }
    return data;
}

ItemData::PetEquipBaseData::AttributeData
ItemData::PetEquipBaseData::AttributeData::Parse(const pugi::xml_node& element)
{
    AttributeData data;
    data.Value = TemplateReader::Int(element, "Value");
    data.MinStar = TemplateReader::Int(element, "MinStar");
    data.Attribute = Symbol(element);
    return data;
}

ItemData::PetEquipBaseData ItemData::PetEquipBaseData::Parse(const pugi::xml_node& element)
{
    PetEquipBaseData data;
    data.Type = TemplateReader::Int(element, "Type");
    data.SetID = TemplateReader::Int(element, "SetID");
    data.Level = TemplateReader::Int(element, "Level");
    data.BoundRule = TemplateReader::Int(element, "BoundRule");
    data.Identifiable = TemplateReader::Boolean(element, "Identifiable");
    data.MinIdentifiedRate = TemplateReader::Int(element, "MinIdentifiedRate");
    // The two lists come from differently named children: BaseAttribute gives a plain symbol and
    // value, Attribute adds a MinStar.
    data.BaseAttributes = Children<BaseAttributeData>(element, "BaseAttribute");
    data.Attributes = Children<AttributeData>(element, "Attribute");
    return data;
}

// The kind is not read from the element, so the caller must pass the type that fits the document.
// The kind's attributes stand on the same element as the common ones, not on a child.
ItemData ItemData::Parse(const pugi::xml_node& element, ItemType type)
{
    ItemData data;
    data.ID = TemplateReader::Int(element, "ID");
    data.Name = TemplateReader::Text(element, "Name");
    // Description, DurationHour and ExtraHint hand the reader a fallback value; the other reads of
    // this function do not.
    data.Description = TemplateReader::Text(element, "Description", "");
    data.Icon = TemplateReader::Text(element, "Icon");
    data.BasePrice = TemplateReader::Int(element, "BasePrice");
    data.SellPrice = TemplateReader::Int(element, "SellPrice");
    data.DurationHour = TemplateReader::Int(element, "DurationHour", -1);
    data.ExtraHint = TemplateReader::Text(element, "ExtraHint", "");
    // There is no default branch. A value outside the enumeration leaves all five kind parts
    // empty, and so would a new enumerator until it gets a case.
    switch (type)
    {
    case ItemType::Equip:
        data.EquipData = EquipBaseData::Parse(element);
        break;
    case ItemType::CommonItem:
        data.CommonItemData = ItemBaseData::Parse(element);
        break;
    case ItemType::Gem:
        data.GemData = GemBaseData::Parse(element);
        break;
    case ItemType::Medicine:
        data.MedicineData = MedicineBaseData::Parse(element);
        break;
    case ItemType::PetEquip:
        data.PetEquipData = PetEquipBaseData::Parse(element);
        break;
    }
    return data;
}

EquipSetData EquipSetData::Parse(const pugi::xml_node& element)
{
    EquipSetData data;
    data.ID = TemplateReader::Int(element, "ID");
    data.Name = TemplateReader::Text(element, "Name");
    // Equips is left alone, because membership is not written in the set element: it comes from
    // the SetID of the items read later.
    data.Lines = Children<LineData>(element, "Line");
    return data;
}

PetEquipSetData PetEquipSetData::Parse(const pugi::xml_node& element)
{
    PetEquipSetData data;
    data.ID = TemplateReader::Int(element, "ID");
    data.Name = TemplateReader::Text(element, "Name");
    data.Attributes = Children<AttributeData>(element, "Attribute");
    return data;
}

} // namespace Brannock::Engine::Templates
