/*
 * Checks the table that ties attribute numbers to symbols, from several sides. Hand-picked pairs
 * and the full list of runs pin the numbers, and the reflection descriptions are compared with the
 * same table. The remaining tests cover the edges: numbered extension names, numbers in the gaps
 * between runs, and names that are almost right. The tests share no mutable state, so their order
 * does not matter.
 */
#include "foundation/attributes/MagicAttribute.h"
#include "foundation/attributes/MagicAttributeTraits.h"

#include "foundation/reflection/TypeInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{

using namespace Brannock::Engine::Utilities;

struct NamedValue
{
    std::int32_t Value;
    const char* Name;
};

// First and last symbol of every run, plus a few from the middle of the long ones.
const NamedValue SpotChecks[] = {
    {0, "magic_undefined"},
    {52, "magic_weapon_damage_p_2"},
    {63, "magic_replenish_hp"},
    {79, "magic_directdamage_strike"},
    {113, "magic_all_res"},
    {500, "magic_pet_sacrify_hp_for_owner_hp"},
    {509, "magic_pet_enemy_rage_break"},
    {1000, "magic_appendstate_immune_damage"},
    {1012, "magic_appendstate_immune_sleep"},
    {1100, "magic_removestate_all"},
    {1111, "magic_removestate_sleep"},
    {1200, "magic_appendstate_immobile"},
    {1209, "magic_appendstate_sleep"},
    {10000, "magic_cooldown"},
    {10002, "magic_state_time"},
    {10103, "magic_hp_cost"},
    {10108, "magic_rage_cost_p"},
    {10111, "magic_cost_all_strike"},
    {10200, "magic_total_targets"},
    {10231, "magic_triple_strikes"},
    {10300, "magic_force_monster_attack_self"},
    {10309, "magic_revive_death"},
    {10322, "magic_see_invisibility_high"},
    {14000, "magic_skill_start_event"},
    {14023, "magic_call_skill_random_20"},
    {14043, "magic_call_skill_base_on_buff_20"},
    {15000, "magic_skill_conflict"},
    {15023, "magic_activate_at_puppet"},
    {16000, "magic_skill_eighthbook_diff"},
    {20000, "magic_exp_multiple"},
    {20002, "magic_changemap"},
    {30000, "magic_ext_prop_1"},
    {30009, "magic_ext_prop_10"},
    {30999, "magic_ext_prop_1000"},
};

TEST(MagicAttributeTest, NamesAndValuesMatchBothWays)
{
    for (const NamedValue& check : SpotChecks)
    {
        // Adds the symbol to any failure message, since the expectations below are the same for
        // every row.
        SCOPED_TRACE(check.Name);
        const auto value = static_cast<MagicAttribute>(check.Value);
        EXPECT_EQ(MagicAttributeName(value), check.Name);
        EXPECT_EQ(ToString(value), check.Name);
        EXPECT_EQ(MagicAttributeFromName(check.Name), value);
    }
    // Checks the enumerators themselves, whereas the loop above reaches the values only by casting
    // numbers.
    EXPECT_EQ(static_cast<std::int32_t>(MagicAttribute::magic_activate_at_puppet), 15023);
    EXPECT_EQ(static_cast<std::int32_t>(MagicAttribute::magic_ext_prop_1000), 30999);
}

TEST(MagicAttributeTest, RunsAreConsecutiveFromTheirBasesWithUniqueNames)
{
    const std::int32_t bases[] = {0,     500,   1000,  1100,  1200,  10000, 10103,
                                  10200, 10300, 14000, 15000, 16000, 20000, 30000};
    // Pairs with bases by index. A run ends at base + size - 1, so the run at 10200 with 32 names
    // ends at 10231, which agrees with the spot check for magic_triple_strikes.
    const std::size_t sizes[] = {114, 10, 13, 12, 10, 3, 9, 32, 23, 44, 24, 1, 3, 1000};
    // Must be an ASSERT: the loop indexes the runs by the length of bases and would read past the
    // end if there were fewer.
    ASSERT_EQ(MagicAttributeRuns().size(), std::size(bases));
    std::set<std::string_view> names;
    for (std::size_t r = 0; r < std::size(bases); ++r)
    {
        const MagicAttributeRun& run = MagicAttributeRuns()[r];
        EXPECT_EQ(run.Base, bases[r]);
        EXPECT_EQ(run.Names.size(), sizes[r]) << "run at " << bases[r];
        for (std::size_t i = 0; i < run.Names.size(); ++i)
        {
            names.insert(run.Names[i]);
            // The number follows from the position in the run, so inserting a name in the middle
            // would shift every later one in that run.
            EXPECT_EQ(MagicAttributeFromName(run.Names[i]),
                      static_cast<MagicAttribute>(run.Base + static_cast<int>(i)));
        }
    }
    // 1298 is the sum of the sizes above. A name used twice would be stored once in the set and
    // make this count fall short.
    EXPECT_EQ(names.size(), 1298u);
    EXPECT_EQ(MagicAttributeCount(), 1298);

    // The reflection layer's description holds the same symbols.
    const auto& info = Brannock::Engine::Reflection::EnumInfoOf<MagicAttribute>();
    ASSERT_EQ(info.Values.size(), names.size());
    for (const auto& value : info.Values)
    {
        EXPECT_EQ(MagicAttributeName(static_cast<MagicAttribute>(value.Value)), value.Name);
    }
}

// Entries and definitions reach the scripts through their member descriptions.
TEST(MagicAttributeTest, EntriesAndDefinitionsAreDescribedForConversion)
{
    using Brannock::Engine::Reflection::RecordInfoOf;
    using Brannock::Engine::Reflection::ValueKind;

    // Three different values, with a zero and a negative, so that a swapped, lost or unsigned
    // element shows up in the comparison below.
    const MagicAttributeData entry(MagicAttribute::magic_ext_prop_10, 5, 0, -2);
    const auto& info = RecordInfoOf<MagicAttributeData>();
    ASSERT_EQ(info.Members.size(), 2u);
    const auto& type = info.Members[0];
    EXPECT_EQ(type.Name, "Type");
    ASSERT_EQ(type.Type->Kind, ValueKind::Enum);
    // Reads the member the way a converter would: address from the entry, integer through the type
    // description, then the symbol from the enum description.
    EXPECT_EQ(type.Type->Enum->NameOf(type.Type->GetInteger(type.ConstAddress(&entry))), "magic_ext_prop_10");
    const auto& values = info.Members[1];
    EXPECT_EQ(values.Name, "Values");
    ASSERT_EQ(values.Type->Kind, ValueKind::List);
    EXPECT_EQ(values.Type->FixedSize, 3u);
    std::vector<std::int64_t> seen;
    // Visit works on the inner list address, not on the member's own, and passes type-erased
    // elements that the element description turns back into integers.
    values.Type->Visit(values.Type->Inner(values.ConstAddress(&entry)), [&](const void*, const void* element)
                       { seen.push_back(values.Type->Element->GetInteger(element)); });
    EXPECT_EQ(seen, (std::vector<std::int64_t>{5, 0, -2}));

    const auto& definition = RecordInfoOf<PropertyDefine::AttributeData>();
    ASSERT_EQ(definition.Members.size(), 3u);
    EXPECT_EQ(definition.Members[0].Name, "Attribute");
    EXPECT_EQ(definition.Members[0].Type->Kind, ValueKind::Enum);
    EXPECT_EQ(definition.Members[1].Name, "Description");
    EXPECT_EQ(definition.Members[1].Type->Kind, ValueKind::String);
    EXPECT_EQ(definition.Members[2].Name, "IncludeSign");
    EXPECT_EQ(definition.Members[2].Type->Kind, ValueKind::Bool);
}

TEST(MagicAttributeTest, ExtensionPropertiesFollowTheirNumber)
{
    for (int n : {1, 2, 99, 500, 1000})
    {
        const std::string name = "magic_ext_prop_" + std::to_string(n);
        // Numbers count from 1 but the run starts at 30000, hence n - 1: 99 gives 30098 and 1000
        // gives 30999.
        EXPECT_EQ(MagicAttributeFromName(name), static_cast<MagicAttribute>(30000 + n - 1)) << name;
    }
    // Just outside the run on both sides, then a leading zero and a missing number. A lookup that
    // merely parsed the digits would take "01" for 1.
    for (const char* name : {"magic_ext_prop_0", "magic_ext_prop_1001", "magic_ext_prop_01", "magic_ext_prop_"})
    {
        EXPECT_FALSE(MagicAttributeFromName(name).has_value()) << name;
    }
}

TEST(MagicAttributeTest, ValuesWithoutSymbolReadAsNumbers)
{
    // Mostly the neighbours of runs: 114 follows the first run (0 to 113), 499 and 510 enclose the
    // run 500 to 509, and 10102 precedes 10103. 777 lies deep inside a gap.
    for (const std::int32_t value : {-1, 114, 499, 510, 1013, 10003, 10102, 16001, 31000, 777})
    {
        const auto attribute = static_cast<MagicAttribute>(value);
        EXPECT_FALSE(IsMagicAttributeDefined(attribute)) << value;
        EXPECT_EQ(ToString(attribute), std::to_string(value));
    }
    // Zero has a symbol of its own, so it counts as defined in spite of its name.
    EXPECT_TRUE(IsMagicAttributeDefined(MagicAttribute::magic_undefined));
}

TEST(MagicAttributeTest, NameLookupIsExactAndCaseSensitive)
{
    // Wrong case, stray spaces, a missing prefix, an empty text and a bare number. The last shows
    // that the decimal text ToString gives for a value without a symbol is not read back as a
    // name.
    for (const char* name : {"magic_maxHP", "MAGIC_MAXHP", " magic_maxhp", "magic_maxhp ", "maxhp", "", "1"})
    {
        EXPECT_FALSE(MagicAttributeFromName(name).has_value()) << '"' << name << '"';
    }
}

} // namespace
