/*
 * Defines plain structs whose nesting follows that of the XML: a table type holds maps of record
 * types, and each type has a static Parse that builds it from a node. Records keep their own key
 * as a member, so a row is complete when it is handed on without its map. The second half
 * describes the enums and the enhancement row to the reflection code, which has to be kept in step
 * with the structs by hand.
 */
#pragma once

#include "foundation/attributes/MagicAttribute.h"
#include "foundation/reflection/EnumInfo.h"
#include "foundation/reflection/Member.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace pugi
{
// A forward declaration is enough because the node is only taken by reference; files that include
// this header need not include pugixml, while the source file with the Parse bodies does.
class xml_node;
}

namespace Brannock::Engine::Templates
{

// The per-level tables of equipment enhancement, identification, souls, darts and dragon tattoos, each
// read whole from one document of the Config bundle. Every container is the first child of that name of
// the document's root; an absent container fails the read.

struct EquipIdentifyValuesData
{
    struct IdentifyData
    {
        // Keep Rate before Value, since Parse fills this struct by position.
        std::int32_t Rate = 0;
        std::int32_t Value = 0;
        static IdentifyData Parse(const pugi::xml_node& element);
    };

    std::map<std::int32_t, IdentifyData> Data; // by Rate

    static EquipIdentifyValuesData Parse(const pugi::xml_node& root);
};

struct EquipEnhanceData
{
    // Scripts get this row through RecordTraits, so a new member has to be added there and in
    // Parse; otherwise it stays hidden from them or at 0.
    struct EnhanceData
    {
        std::int32_t Level = 0;
        std::int32_t Value = 0;
        std::int32_t StrikeThroughAttack = 0;
        std::int32_t StrikeThroughDefense = 0;
        std::int32_t Rate = 0;
        std::int32_t Fallback = 0;
        std::int32_t MoneyCost = 0;
        static EnhanceData Parse(const pugi::xml_node& element);
    };

    std::map<std::int32_t, EnhanceData> Data; // by Level

    static EquipEnhanceData Parse(const pugi::xml_node& root);
};

struct SoulConfigData
{
    enum class SoulGrowthRate : std::int32_t
    {
        Normal = 0,
        Good = 1,
        Excellent = 2,
        Eminent = 3,
        Perfect = 4,
    };
    // Attack is 0 and ResistanceNeglect 2 here, while DragonTattooProperties has them as 2 and 1.
    // Convert between the two by name, not by number.
    enum class SoulProperty : std::int32_t
    {
        Attack = 0,
        Resistance = 1,
        ResistanceNeglect = 2,
        ResistanceBreak = 3,
    };
    enum class SoulSeries : std::int32_t
    {
        Ice = 0,
        Fire = 1,
        Lightning = 2,
        Poison = 3,
    };
    enum class SoulType : std::int32_t
    {
        Physical = 0,
        Magical = 1,
    };

    struct BaseData
    {
        // The order of these two members matters, because Parse fills them by position.
        std::int32_t MaxLevelToOwner = 0;
        std::int32_t MaxLevel = 0;
        static BaseData Parse(const pugi::xml_node& element);
    };
    struct GrowthRateData
    {
        SoulGrowthRate Type = SoulGrowthRate::Normal;
        std::int32_t NormalRate = 0;
        std::int32_t GoodRate = 0;
        std::int32_t MinAttributeGainPerLevel = 0;
        std::int32_t MaxAttributeGainPerLevel = 0;
        static GrowthRateData Parse(const pugi::xml_node& element);
    };
    struct LevelUpExpData
    {
        // Level before Exp, as Parse relies on that order.
        std::int32_t Level = 0;
        std::int32_t Exp = 0;
        static LevelUpExpData Parse(const pugi::xml_node& element);
    };
    struct PropertyData
    {
        SoulProperty Type = SoulProperty::Attack;
        std::vector<std::int32_t> ValueByLevels; // level 1 first
        static PropertyData Parse(const pugi::xml_node& element);
    };
    struct SkillGroupData
    {
        std::int32_t ID = 0;
        std::vector<std::int32_t> SkillIDs;
        static SkillGroupData Parse(const pugi::xml_node& element);
    };
    struct GenerationData
    {
        struct SeriesData
        {
            SoulSeries Series = SoulSeries::Ice;
            // The fusion level that GetSoulModelID compares with, not the experience level of
            // LevelUpExpData.
            std::int32_t Level = 0;
            std::int32_t ResID = 0;
            static SeriesData Parse(const pugi::xml_node& element);
        };
        std::int32_t VisualID = 0;
        SoulType Type = SoulType::Physical;
        // A vector and not a map because one model can have several entries per series, one for
        // each level, and the first match counts.
        std::vector<SeriesData> Series; // document order
        static GenerationData Parse(const pugi::xml_node& element);
    };

    BaseData Base;
    // Keyed by the record's Type, so there is at most one entry per growth rate, and a rate the
    // document leaves out has no entry at all. Use find or at to read it, since operator[] would
    // add a zeroed record.
    std::map<SoulGrowthRate, GrowthRateData> GrowthRates;
    std::map<std::int32_t, LevelUpExpData> LevelUpExps;
    std::map<SoulProperty, PropertyData> Properties;
    // Keyed by the ID of the group and not by the IDs of the skills in it.
    std::map<std::int32_t, SkillGroupData> Skills;
    std::map<std::int32_t, GenerationData> Generations; // by VisualID

    static SoulConfigData Parse(const pugi::xml_node& root);
};

struct DartConfigData
{
    // Same shape as the soul record but a separate type, so the two level tables cannot be
    // assigned to each other by mistake.
    struct LevelUpExpData
    {
        std::int32_t Level = 0;
        std::int32_t Exp = 0;
        static LevelUpExpData Parse(const pugi::xml_node& element);
    };

    std::map<std::int32_t, LevelUpExpData> LevelUpExps;

    static DartConfigData Parse(const pugi::xml_node& root);
};

struct DragonTattooConfigData
{
    enum class DragonTattooProperties : std::int32_t
    {
        MaxHPPercent = 0,
        ResistanceNeglect = 1,
        Attack = 2,
    };
    // Has the same names and numbers as SoulSeries but is a type of its own, so going from one to
    // the other takes an explicit cast.
    enum class DragonTattooPropertySeries : std::int32_t
    {
        Ice = 0,
        Fire = 1,
        Lightning = 2,
        Poison = 3,
    };

    struct StarAttributesData
    {
        std::int32_t Star = 0;
        std::int32_t BaseAttributeMultiply = 0;
        std::vector<std::vector<Utilities::MagicAttribute>> Attributes; // groups of symbols
        static StarAttributesData Parse(const pugi::xml_node& element);
    };
    struct PropertiesData
    {
        DragonTattooProperties Type = DragonTattooProperties::MaxHPPercent;
        std::vector<std::int32_t> Values; // level 1 first
        static PropertiesData Parse(const pugi::xml_node& element);
    };

    // Keyed by Star; the properties below are keyed by their Type. In both maps a repeated key
    // keeps the last element of the document.
    std::map<std::int32_t, StarAttributesData> StarAttributes;
    std::map<DragonTattooProperties, PropertiesData> Properties;

    static DragonTattooConfigData Parse(const pugi::xml_node& root);
};

} // namespace Brannock::Engine::Templates

namespace Brannock::Engine::Reflection
{

// Names and numbers repeat the enum by hand. A new growth rate needs an entry here and a larger
// array size.
template <> struct EnumTraits<Templates::SoulConfigData::SoulGrowthRate>
{
    static constexpr std::string_view Name = "SoulGrowthRate";
    static constexpr std::array<EnumValue, 5> Values{
        {{"Normal", 0}, {"Good", 1}, {"Excellent", 2}, {"Eminent", 3}, {"Perfect", 4}}};
};
template <> struct EnumTraits<Templates::SoulConfigData::SoulProperty>
{
    static constexpr std::string_view Name = "SoulProperty";
    static constexpr std::array<EnumValue, 4> Values{
        {{"Attack", 0}, {"Resistance", 1}, {"ResistanceNeglect", 2}, {"ResistanceBreak", 3}}};
};
template <> struct EnumTraits<Templates::SoulConfigData::SoulSeries>
{
    static constexpr std::string_view Name = "SoulSeries";
    static constexpr std::array<EnumValue, 4> Values{{{"Ice", 0}, {"Fire", 1}, {"Lightning", 2}, {"Poison", 3}}};
};
template <> struct EnumTraits<Templates::SoulConfigData::SoulType>
{
    static constexpr std::string_view Name = "SoulType";
    static constexpr std::array<EnumValue, 2> Values{{{"Physical", 0}, {"Magical", 1}}};
};
template <> struct EnumTraits<Templates::DragonTattooConfigData::DragonTattooProperties>
{
    static constexpr std::string_view Name = "DragonTattooProperties";
    // The order follows the numbers of this enum, in which ResistanceNeglect (1) comes before
    // Attack (2).
    static constexpr std::array<EnumValue, 3> Values{{{"MaxHPPercent", 0}, {"ResistanceNeglect", 1}, {"Attack", 2}}};
};
template <> struct EnumTraits<Templates::DragonTattooConfigData::DragonTattooPropertySeries>
{
    static constexpr std::string_view Name = "DragonTattooPropertySeries";
    static constexpr std::array<EnumValue, 4> Values{{{"Ice", 0}, {"Fire", 1}, {"Lightning", 2}, {"Poison", 3}}};
};

// The enhancement row the scripts receive as a table.
template <> struct RecordTraits<Templates::EquipEnhanceData::EnhanceData>
{
    using T = Templates::EquipEnhanceData::EnhanceData;
    static constexpr std::string_view Name = "EnhanceData";
    // Lists all seven members of EnhanceData in the order of their declaration. A member missing
    // from this list still compiles and is still read from the document, but the reflection code
    // does not know of it.
    static constexpr auto Members =
        MakeMembers(CLIENT_MEMBER(T, Level, 0), CLIENT_MEMBER(T, Value, 0), CLIENT_MEMBER(T, StrikeThroughAttack, 0),
                    CLIENT_MEMBER(T, StrikeThroughDefense, 0), CLIENT_MEMBER(T, Rate, 0), CLIENT_MEMBER(T, Fallback, 0),
                    CLIENT_MEMBER(T, MoneyCost, 0));
};

} // namespace Brannock::Engine::Reflection
