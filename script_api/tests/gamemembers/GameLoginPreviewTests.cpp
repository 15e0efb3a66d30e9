// The Game table's login-preview members driving the login scenery over the sample content.
#include "script_api/api/game/GameLookMembers.h"
#include "script_api/tests/gamemembers/GameMembersFixture.h"
#include "stage/scene/Transform.h"
#include "world/login/LoginMap.h"
#include "world/tests/login/LoginScenery.h"

namespace
{
using Brannock::Game::Components::LoginMap;

// Runs the login scenery beside the script host, so a test can call a Game member from Lua and
// then look the role up on the LoginMap itself.
class GameLoginPreviewTest : public GameMembersTesting::GameMembersTest
{
protected:
    void SetUp() override
    {
        GameMembersTest::SetUp();
        m_Login = &WorldTesting::StartLoginScenery();
        Start({[](auto& table) { Brannock::LuaSystem::API::GameTable::AddLookMembers(table); }});
    }
    // The role need not be there when the script call returns 'ok', so this polls by name with a
    // limit of 30. False means it did not appear within that limit; the ASSERT on it keeps a test
    // from dereferencing a null PreviewRole.
    bool Shown(const std::string& name)
    {
        return StepUntil([&] { return m_Login->PreviewRole(name) != nullptr; }, 30);
    }

    // Borrowed: the address of the map that StartLoginScenery returns by reference, set before
    // Start installs the Game table.
    LoginMap* m_Login = nullptr;
};

TEST_F(GameLoginPreviewTest, PreviewsFromLooksOrFromARoleListEntry)
{
    ASSERT_EQ(Run("Game.LoadLoginRolePreviewModel('Lan', 1, 1, 1, '#402010', -1, 2001, 1002, 1003, "
                  "Math.Vector3(3, 0, 4))"),
              "ok");
    ASSERT_TRUE(Shown("Lan"));
    EXPECT_EQ(m_Login->PreviewRole("Lan")->GetTransform().LocalPosition(), (Stage::Vector3{3, 0, 4}));

    // A table in the role list's record form; no position places it at the origin.
    ASSERT_EQ(Run("Game.LoadLoginRolePreviewModel('Mai', {Sex = 1, FaceID = 1, HairID = 1, HairColor = '#402010', "
                  "NewbieClothID = 2001, NewbieCuffID = 1003, NewbieShoesID = 1002, EquipVisualData = '', "
                  "WingsData = ''}, nil)"),
              "ok");
    ASSERT_TRUE(Shown("Mai"));
    EXPECT_EQ(m_Login->PreviewRole("Mai")->GetTransform().LocalPosition(), (Stage::Vector3{0, 0, 0}));

    ASSERT_EQ(Run("Game.DestroyLoginRolePreviewModel('Lan')"), "ok");
    // The removal is looked for one frame after the request, not straight after the call.
    StepFrames(1);
    EXPECT_EQ(m_Login->PreviewRole("Lan"), nullptr);
}
} // namespace
