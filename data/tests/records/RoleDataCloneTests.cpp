/*
 * Checks that ObjectExtensions::Clone makes a deep copy: equal in its values, yet sharing no
 * record with the original. SampleRole builds a role that holds one item under two keys, and
 * CollectShared gathers the addresses of the shared records on each side so that the two sets can
 * be compared. The role test compares first and changes the copy last, because its comparisons
 * need both sides still equal. A second test looks at a skill and the table it points to.
 */
#include "data/protocol/ProtocolCodec.h"
#include "data/records/RoleData.h"
#include "data/skills/SkillData.h"
#include "foundation/reflection/ObjectExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <type_traits>

namespace
{

using Brannock::Engine::Utilities::Extensions::ObjectExtensions;
using namespace Brannock::Game::Network::Data;

// Every shared record reachable from a value, by address.
template <class T> void CollectShared(const T& value, std::set<const void*>& found)
{
    // The branch is chosen at compile time by what the type offers: a smart pointer, an optional,
    // a map or a described record. A value that fits none of them, such as a number or a string,
    // ends the walk.
    if constexpr (requires {
                      value.get();
                      typename T::element_type;
                  })
    {
        // Null is skipped, and a record is entered only when its address is new. One reached by
        // two paths is therefore counted once, and a cycle would not recurse without end.
        if (value && found.insert(value.get()).second)
        {
            CollectShared(*value, found);
        }
    }
    else if constexpr (requires { value.has_value(); })
    {
        if (value)
        {
            CollectShared(*value, found);
        }
    }
    else if constexpr (requires { typename T::mapped_type; })
    {
        for (const auto& [key, element] : value)
        {
            CollectShared(element, found);
        }
    }
    else if constexpr (Brannock::Engine::Reflection::DescribedRecord<T>)
    {
        Brannock::Engine::Reflection::ForEachMember<T>(
            [&](const auto& member)
            {
                using M = std::remove_cvref_t<decltype(member)>;
                // The argument serves only for its type; the member is read from `value` through
                // the static Get.
                CollectShared(M::Get(value), found);
            });
    }
}

// Items, Pets and Buffs hold five pointers to four records, since the sword stands under keys 1
// and 3. The sword's Quantity is left alone, and the clone test relies on it being 0.
RoleData SampleRole()
{
    RoleData role;
    role.RoleID = 1001;
    role.RoleName = "NhânVật1";
    role.Level = 10;
    role.Exp = 1234567890123;
    role.IsRiding = true;
    role.HairColor = "#3A2A1A";
    role.Titles = std::vector<int32_t>{3, 1, 2};
    role.SkillIDs = std::set<int32_t>{1001, 1002};
    role.Reputes = std::map<int32_t, int32_t>{{1, 50}};
    role.Wings = std::map<int32_t, bool>{{2, true}};
    auto sword = std::make_shared<DBItemData>();
    sword->ID = 1;
    sword->ItemID = 101;
    sword->Creator = "Thợ rèn";
    sword->CreateTime = Brannock::Engine::Utilities::DateTime::FromCivil(2026, 12, 1, 8, 30);
    sword->Properties = std::map<int32_t, int32_t>{{113, 5}};
    auto hat = std::make_shared<DBItemData>();
    hat->ID = 2;
    hat->ItemID = 102;
    // One item record under two keys.
    role.Items = std::map<int32_t, std::shared_ptr<DBItemData>>{{1, sword}, {2, hat}, {3, sword}};
    auto pet = std::make_shared<GC_DBPetData>();
    role.Pets = std::map<int32_t, std::shared_ptr<GC_DBPetData>>{{7, pet}};
    auto buff = std::make_shared<DBBuffData>();
    role.Buffs = std::map<int32_t, std::shared_ptr<DBBuffData>>{{4, buff}};
    return role;
}

TEST(RoleDataClone, EqualsTheOriginalFieldByFieldAndSharesNothing)
{
    const RoleData role = SampleRole();
    RoleData copy = ObjectExtensions::Clone(role);

    // Field by field: the encoded forms are equal, and so are the members read back.
    EXPECT_EQ(ProtocolCodec::Encode(copy), ProtocolCodec::Encode(role));
    EXPECT_EQ(copy.RoleName, role.RoleName);
    EXPECT_EQ(copy.Exp, role.Exp);
    EXPECT_EQ(copy.Titles, role.Titles);
    EXPECT_EQ(copy.SkillIDs, role.SkillIDs);
    ASSERT_TRUE(copy.Items);
    EXPECT_EQ(copy.Items->at(1)->Creator, "Thợ rèn");
    EXPECT_EQ(copy.Items->at(1)->CreateTime, role.Items->at(1)->CreateTime);

    // No record of the copy is one of the original's.
    std::set<const void*> originalRecords;
    std::set<const void*> copiedRecords;
    CollectShared(role, originalRecords);
    CollectShared(copy, copiedRecords);
    // A clone that copied the sword once per key would give more addresses than the original, and
    // one that left a record out would give fewer.
    EXPECT_EQ(copiedRecords.size(), originalRecords.size());
    for (const void* record : copiedRecords)
    {
        EXPECT_EQ(originalRecords.count(record), 0u);
    }

    // A record under two keys is one record in the copy.
    EXPECT_EQ(copy.Items->at(1), copy.Items->at(3));
    // Records that are separate in the original must stay separate, so sharing follows identity.
    EXPECT_NE(copy.Items->at(1), copy.Items->at(2));

    // The previewer's changes reach only the copy.
    copy.Items->erase(2);
    (*copy.Items)[9] = std::make_shared<DBItemData>();
    // This is the telling change. If the copy had its own map but the same pointers, the original
    // would still have three entries, yet its Quantity would read 99.
    copy.Items->at(1)->Quantity = 99;
    copy.IsRiding = false;
    EXPECT_EQ(role.Items->size(), 3u);
    EXPECT_EQ(role.Items->at(1)->Quantity, 0);
    EXPECT_TRUE(role.IsRiding);
}

// A skill's copy carries its own attribute table, which the scripts never see.
TEST(RoleDataClone, ASkillsCopyHasItsOwnAttributeTable)
{
    Brannock::Engine::Templates::SkillData skill;
    skill.ID = 7;
    skill.Property = "Sét";
    auto table = std::make_shared<Brannock::Engine::Templates::SkillPropertyData>();
    table->Name = "Sét";
    table->PropertyByLevels.resize(15);
    skill.PropertyData = table;

    const auto copy = ObjectExtensions::Clone(skill);
    EXPECT_EQ(copy.ID, 7);
    // Must come before the address comparison, which a null pointer would also pass.
    ASSERT_NE(copy.PropertyData, nullptr);
    EXPECT_NE(copy.PropertyData, skill.PropertyData);
    EXPECT_EQ(copy.PropertyData->Name, "Sét");
    EXPECT_EQ(copy.PropertyData->PropertyByLevels.size(), 15u);
}

} // namespace
