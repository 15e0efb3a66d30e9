// The local world's roles: the given ones dressed in the sample's faces and hairs, a created one as the
// create command made it, of the no-sect faction.
#include "tools/localworld/LocalWorldState.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace
{

// The tests read the sample's source folder, a path fixed at build time by the
// CLIENT_SAMPLE_SOURCE_DIR macro.
const std::filesystem::path Sample = CLIENT_SAMPLE_SOURCE_DIR;

// True when the document lists the id for that sex.
bool Lists(const char* file, const char* element, int id, int sex)
{
    // An ASSERT cannot leave a function that returns a value, so a failed load is recorded by
    // EXPECT and the code goes on. The document is then empty, the loop finds nothing and the
    // caller gets false.
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file((Sample / "Config/Roles" / file).c_str())) << file;
    for (const auto entry : document.document_element().children(element))
    {
        if (entry.attribute("ID").as_int() == id && entry.attribute("Sex").as_int() == sex)
        {
            return true;
        }
    }
    return false;
}

// The third argument asks for two given roles. Their sexes must differ, so the loop below checks
// the lists for both sexes and not twice for one.
TEST(LocalWorldStateTest, GivenRolesOfBothSexesWearAFaceAndHairOfTheirSex)
{
    LocalWorld::LocalWorldState world;
    const auto account = world.AddAccount("lan", "matkhau1", 2);
    ASSERT_EQ(account.Roles.size(), 2u);
    EXPECT_NE(account.Roles[0].Sex, account.Roles[1].Sex);
    for (const auto& role : account.Roles)
    {
        SCOPED_TRACE(*role.RoleName);
        EXPECT_TRUE(Lists("CharFaces.xml", "Face", role.FaceID, role.Sex)) << role.FaceID;
        EXPECT_TRUE(Lists("CharHairs.xml", "Hair", role.HairID, role.Sex)) << role.HairID;
    }
}

// The account starts with no given roles, so the list must hold exactly the one created here. The
// three clothing ids differ from each other, so a mix-up among them would show. Map and faction
// are not set in the request: both come from the world.
TEST(LocalWorldStateTest, ACreatedRoleKeepsWhatTheCommandCarriedAndJoinsNoSect)
{
    LocalWorld::LocalWorldState world;
    (void)world.AddAccount("lan", "matkhau1", 0);
    Brannock::Game::Network::Data::RoleDataPortable asked;
    asked.RoleName = "AnhHùng";
    asked.Sex = 1;
    asked.AvartaID = 3;
    asked.FaceID = 1;
    asked.HairID = 2;
    asked.NewbieClothID = 11;
    asked.NewbieShoesID = 12;
    asked.NewbieCuffID = 13;
    const int id = world.CreateRole("lan", asked);
    ASSERT_GT(id, 0);
    const auto roles = world.Roles("lan");
    ASSERT_EQ(roles.size(), 1u);
    const auto& made = roles[0];
    EXPECT_EQ(made.RoleID, id);
    EXPECT_EQ(made.RoleName, asked.RoleName);
    EXPECT_EQ(made.Sex, 1);
    EXPECT_EQ(made.AvartaID, 3);
    EXPECT_EQ(made.FaceID, 1);
    EXPECT_EQ(made.HairID, 2);
    EXPECT_EQ(made.NewbieClothID, 11);
    EXPECT_EQ(made.NewbieShoesID, 12);
    EXPECT_EQ(made.NewbieCuffID, 13);
    EXPECT_EQ(made.FactionID, LocalWorld::LocalWorldState::NoSectFactionID);
    EXPECT_EQ(made.MapID, 1);
}

} // namespace
